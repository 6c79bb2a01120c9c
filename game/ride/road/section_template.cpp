/*
 * Turns a section's JSON into a checked template, and a template into game objects. Load reads the
 * file, FromJson validates it and samples the road curve, and BuildMeshes makes the look from the
 * result; Instantiate only reads the template, so one template can be placed repeatedly. The
 * registered loader puts Load behind a mutex-guarded cache that shares each template as const.
 * Validation stops at the first problem, which comes back as text with a null result.
 */
#include "game/ride/road/section_template.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <sstream>

#include "game/data/level_info.h"
#include "game/ride/road/collider_from_curve.h"
#include "game/ride/road/level_section.h"
#include "game/ride/road/section_look.h"
#include "game/ride/road/section_props.h"
#include "platform/assets/addressables.h"
#include "platform/assets/bounded_json.h"
#include "platform/assets/resources.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/bezier_path.h"

namespace game {
namespace {

bool IsTheme(char c) { return c == 'c' || c == 'g' || c == 'w'; }
// A theme letter followed by 'e', as in "ce"; FromJson demands a customer spot for such ids.
bool IsEndId(const std::string& id) { return id.size() == 2 && IsTheme(id[0]) && id[1] == 'e'; }

std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// A JSON array of 2 (or, with allow3, 3) numbers, each inside the coordinate box.
bool ReadVec(const nlohmann::json& j, bool allow3, glm::vec3* out) {
  if (!j.is_array() || j.size() < 2 || j.size() > (allow3 ? 3u : 2u)) return false;
  // A missing third number leaves z at 0, and out is written only once all the numbers have
  // passed.
  float v[3] = {0.0f, 0.0f, 0.0f};
  for (size_t i = 0; i < j.size(); ++i)
    if (!platform::BoundedJson::ToFloat(j[i], &v[i]) || std::fabs(v[i]) > SectionTemplate::kMaxCoordinate) return false;
  *out = glm::vec3(v[0], v[1], v[2]);
  return true;
}

// A number within [lo, hi] (checked as the float it becomes).
bool ReadNumber(const nlohmann::json& j, float lo, float hi, float* out) {
  float v;
  // Written as a negated in-range test so that a NaN, which fails both comparisons, is refused
  // too.
  if (!platform::BoundedJson::ToFloat(j, &v) || !(v >= lo && v <= hi)) return false;
  *out = v;
  return true;
}

}  // namespace

const char* SectionTemplate::RoadStyleName(RoadStyle style) {
  switch (style) {
    case RoadStyle::asphalt: return "asphalt";
    case RoadStyle::lane: return "lane";
    case RoadStyle::boardwalk: return "boardwalk";
  }
  return "asphalt";
}

std::optional<SectionTemplate::RoadStyle> SectionTemplate::ParseRoadStyle(const std::string& name) {
  if (name == "asphalt") return RoadStyle::asphalt;
  if (name == "lane") return RoadStyle::lane;
  if (name == "boardwalk") return RoadStyle::boardwalk;
  return std::nullopt;
}

SectionTemplate::RoadStyle SectionTemplate::DefaultRoad(char theme) {
  return theme == 'g' ? RoadStyle::lane : theme == 'w' ? RoadStyle::boardwalk : RoadStyle::asphalt;
}

// Extent in x, not arc length: a road from x 0 to 40 measures 40 however much it climbs. FromJson
// holds this against the section's distance.
float SectionTemplate::PathLength() const {
  if (vertices.empty()) return 0.0f;
  return vertices.back().x - vertices.front().x;
}

// Interpolates linearly between sampled vertices and holds the end heights beyond either end. The
// binary search needs x to rise along the vertices, which FromJson enforces.
float SectionTemplate::HeightAt(float x) const {
  if (vertices.empty()) return 0.0f;
  if (x <= vertices.front().x) return vertices.front().y;
  if (x >= vertices.back().x) return vertices.back().y;
  // The early returns leave x strictly between the first and last vertex, so the search never
  // yields begin() and it - 1 is valid. Between (2, 1) and (4, 3), x = 2.5 gives f = 0.25 and a
  // height of 1.5.
  auto it = std::lower_bound(vertices.begin(), vertices.end(), x,
                             [](const glm::vec3& v, float px) { return v.x < px; });
  const glm::vec3& b = *it;
  const glm::vec3& a = *(it - 1);
  float f = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0.0f;
  return a.y + (b.y - a.y) * f;
}

std::vector<glm::vec2> SectionTemplate::ColliderPoints() const {
  std::vector<glm::vec2> local;
  local.reserve(vertices.size());
  for (const auto& v : vertices) local.emplace_back(v.x, v.y);
  return ColliderFromCurve::Outline(local, kColliderDepth);
}

// The order of the checks matters: the id decides which theme is allowed, the theme supplies the
// default road styles, the control points must be sound before sampling, and the distance must
// match the road before it serves as the limit for positions along it. An empty expectedId skips
// the id comparison. Meshes are not built here.
std::shared_ptr<SectionTemplate> SectionTemplate::FromJson(const nlohmann::json& file, std::string* error,
                                                           const std::string& expectedId) {
  std::string who = expectedId.empty() ? std::string("section") : "section \"" + expectedId + "\"";
  // Captures who by reference, so messages switch to the record's own id as soon as it has been
  // read below.
  auto fail = [&](const std::string& why) -> std::shared_ptr<SectionTemplate> {
    if (error) *error = who + ": " + why;
    return nullptr;
  };
  std::string recordError;
  auto info = LevelInfo::FromJson(file, &recordError);
  if (!info) return fail(recordError);
  who = "section \"" + info->id + "\"";
  if (!expectedId.empty() && info->id != expectedId)
    return fail("the file's id is \"" + info->id + "\", expected \"" + expectedId + "\"");

  auto t = std::make_shared<SectionTemplate>();
  t->id = info->id;
  t->distance = info->distance;
  auto tj = file.find("template");
  if (tj == file.end()) return fail("has no \"template\" object (the road path and its look)");
  if (!tj->is_object()) return fail("\"template\" must be an object");

  // Theme: one letter, or a transition "x2y". "s0" is the start of a city street.
  auto th = tj->find("theme");
  if (th == tj->end() || !th->is_string()) return fail("template.theme must be a string (c, g, w or e.g. c2w)");
  std::string theme = th->get<std::string>();
  if (theme.size() == 1 && IsTheme(theme[0])) {
    t->theme = theme[0];
  } else if (theme.size() == 3 && IsTheme(theme[0]) && theme[1] == '2' && IsTheme(theme[2]) && theme[0] != theme[2]) {
    t->theme = theme[0];
    t->blendTo = theme[2];
  } else {
    return fail("unknown template.theme \"" + theme + "\" (c, g, w, or two themes such as c2w)");
  }
  // "s0" does not begin with a theme letter, so it counts as city. Ids shaped like "c2w" skip the
  // comparison; for other ids only the first theme counts, so an id starting with 'g' accepts
  // "g2w" but not "c2g".
  char idTheme = t->id == "s0" ? 'c' : t->id[0];
  if (t->theme != idTheme && !(t->id.size() == 3 && t->id[1] == '2'))
    return fail("template.theme \"" + theme + "\" does not match the id's theme '" + std::string(1, idTheme) + "'");

  t->road = DefaultRoad(t->theme);
  // A zero blendTo means no transition, and both ends then share one style. Theme "c2w" starts out
  // as asphalt turning into boardwalk.
  t->roadTo = t->blendTo ? DefaultRoad(t->blendTo) : t->road;
  if (auto r = tj->find("road"); r != tj->end()) {
    std::vector<std::string> names;
    if (r->is_string()) {
      names.push_back(r->get<std::string>());
    } else if (r->is_array() && r->size() == 2 && (*r)[0].is_string() && (*r)[1].is_string()) {
      names = {(*r)[0].get<std::string>(), (*r)[1].get<std::string>()};
    } else {
      return fail("template.road must be a road style or a list of two (asphalt, lane, boardwalk)");
    }
    // The first name sets both ends and a second one replaces the far end. A single style
    // therefore covers the whole section even in a transition: "c2w" with "lane" is lane
    // throughout.
    for (size_t i = 0; i < names.size(); ++i) {
      auto s = ParseRoadStyle(names[i]);
      if (!s) return fail("unknown road style \"" + names[i] + "\" (asphalt, lane or boardwalk)");
      if (i == 0) t->road = t->roadTo = *s;
      else t->roadTo = *s;
    }
    if (names.size() == 2 && !t->blendTo) return fail("template.road lists two styles but the theme is not a transition");
  }

  if (auto vs = tj->find("vertexSpacing"); vs != tj->end()) {
    // The lower limit keeps a file from driving the division in the sample estimate below towards
    // infinity.
    if (!ReadNumber(*vs, 0.01f, 2.0f, &t->vertexSpacing)) return fail("template.vertexSpacing must be a number from 0.01 to 2");
  }

  auto path = tj->find("path");
  if (path == tj->end() || !path->is_array()) return fail("template.path must be a list of [x, y] control points");
  for (size_t i = 0; i < path->size(); ++i) {
    glm::vec3 p;
    if (!ReadVec((*path)[i], false, &p))
      return fail("template.path point " + std::to_string(i) + " is not [x, y] with x and y from -" + Num(kMaxCoordinate) +
                  " to " + Num(kMaxCoordinate));
    t->controlPoints.emplace_back(p.x, p.y);
  }
  size_t n = t->controlPoints.size();
  // The first cubic segment takes four points and each further one adds three, sharing an anchor
  // with its neighbour: 7 points make two segments, while 6 are refused.
  if (n < 4 || (n - 1) % 3 != 0)
    return fail("template.path has " + std::to_string(n) + " control points; a bezier path needs 3n + 1 (4, 7, 10...)");
  if (glm::length(t->controlPoints.front()) > 1e-4f)
    return fail("template.path must begin at (0, 0), begins at (" + Num(t->controlPoints[0].x) + ", " +
                Num(t->controlPoints[0].y) + ")");
  // Every third point is an anchor the curve passes through. This is only an early test: the
  // handles in between can still bend the curve backwards, which shows up after sampling.
  for (size_t i = 3; i < n; i += 3)
    if (!(t->controlPoints[i].x > t->controlPoints[i - 3].x))
      return fail("template.path anchor " + std::to_string(i) + " is not to the right of the one before");

  // The curve is no longer than its control polygon; bound what sampling it would make.
  double polygon = 0.0;
  for (size_t i = 1; i < n; ++i) polygon += glm::length(glm::dvec2(t->controlPoints[i] - t->controlPoints[i - 1]));
  // Estimated before any sampling, so an oversized path costs no more than the loop above. A
  // polygon 100 long at spacing 0.5 with 4 points gives 200 + 4 = 204.
  double samples = polygon / t->vertexSpacing + static_cast<double>(n);
  if (samples > kMaxVertices)
    return fail("template.path is too long to sample: about " + Num(static_cast<float>(samples)) + " vertices at spacing " +
                Num(t->vertexSpacing) + ", more than " + Num(static_cast<float>(kMaxVertices)));

  platform::BezierPath bp;
  bp.vertexSpacing = t->vertexSpacing;
  // Cleared so that the path holds exactly the file's points, whatever it was constructed with.
  bp.controlPoints.clear();
  for (auto& c : t->controlPoints) bp.controlPoints.emplace_back(c.x, c.y, 0.0f);
  t->vertices = bp.path().localPoints;
  // Strictly rising x gives the road a single height at each x, which HeightAt depends on.
  for (size_t i = 1; i < t->vertices.size(); ++i)
    if (!(t->vertices[i].x > t->vertices[i - 1].x))
      return fail("the road turns back or stands vertical near x = " + Num(t->vertices[i].x) +
                  " (x must rise all along the path)");
  float extent = t->PathLength();
  if (std::fabs(extent - t->distance) > kDistanceTolerance)
    return fail("the road is " + Num(extent) + " long in x but the section's distance is " + Num(t->distance));

  // Half way along unless the file says otherwise; a section of distance 60 changes over at x =
  // 30.
  t->blendAt = t->distance * 0.5f;
  if (auto b = tj->find("blendAt"); b != tj->end()) {
    if (!t->blendTo) return fail("template.blendAt is only for transitions");
    if (!ReadNumber(*b, 0.0f, t->distance, &t->blendAt)) return fail("template.blendAt must be a number from 0 to the distance");
  }

  if (auto s = tj->find("startLine"); s != tj->end()) {
    float x;
    if (!ReadNumber(*s, 0.0f, t->distance, &x)) return fail("template.startLine must be an x from 0 to the distance");
    t->startLine = x;
  }
  if (t->id == "s0" && !t->startLine) return fail("the start section needs template.startLine");

  if (auto c = tj->find("customerSpot"); c != tj->end()) {
    glm::vec3 p;
    if (!ReadVec(*c, false, &p)) return fail("template.customerSpot must be [x, y]");
    // Only x is tied to the section; y may be anything inside the coordinate box, on the road or
    // off it.
    if (p.x < 0.0f || p.x > t->distance) return fail("template.customerSpot must lie within the section (x 0 to distance)");
    t->customerSpot = glm::vec2(p);
  }
  if (IsEndId(t->id) && !t->customerSpot) return fail("an end section needs template.customerSpot");

  if (auto props = tj->find("props"); props != tj->end()) {
    if (!props->is_array()) return fail("template.props must be a list");
    // Tested before the loop so that an oversized list is turned down without copying any of its
    // props.
    if (props->size() > kMaxProps)
      return fail("template.props has " + std::to_string(props->size()) + " props, more than " + std::to_string(kMaxProps));
    for (size_t i = 0; i < props->size(); ++i) {
      const auto& pj = (*props)[i];
      std::string at = "template.props[" + std::to_string(i) + "]";
      if (!pj.is_object()) return fail(at + " must be an object");
      auto type = pj.find("type");
      if (type == pj.end() || !type->is_string() || type->get<std::string>().empty())
        return fail(at + ".type must be a non-empty string");
      Prop prop;
      prop.type = type->get<std::string>();
      auto pos = pj.find("position");
      if (pos == pj.end() || !ReadVec(*pos, true, &prop.position))
        return fail(at + ".position must be [x, y] or [x, y, z], each from -" + Num(kMaxCoordinate) + " to " + Num(kMaxCoordinate));
      if (auto f = pj.find("fields"); f != pj.end()) {
        if (!f->is_object()) return fail(at + ".fields must be an object");
        // Copied unread: the fields mean something only to the type's builder, which sees them at
        // instantiation. An unregistered type passes here as well and is reported then.
        prop.fields = *f;
      }
      t->props.push_back(std::move(prop));
    }
  }
  return t;
}

// Passes the id on as the expected one, so a file stored under the wrong name is refused. Meshes
// are built before returning because the cache hands templates out as const, and BuildMeshes could
// not be called on them afterwards.
std::shared_ptr<SectionTemplate> SectionTemplate::Load(const std::string& id, std::string* error) {
  std::string path = "sections/" + id + ".json";
  if (!platform::Resources::Exists(path)) {
    if (error) *error = "section \"" + id + "\": no file " + path;
    return nullptr;
  }
  std::string why;
  auto j = platform::Resources::LoadJson(path, &why);
  if (!j) {
    if (error) *error = "section \"" + id + "\": " + path + " is not readable JSON: " + why;
    return nullptr;
  }
  auto t = FromJson(*j, error, id);
  if (t) t->BuildMeshes();
  return t;
}

void SectionTemplate::BuildMeshes() { meshes = SectionLook::Build(*this); }

// Builds the object tree under a root named after the section and returns that root. Children take
// positions local to the root, so the whole section can be moved afterwards. Meshes missing from
// the template are simply left out.
platform::GameObject* SectionTemplate::Instantiate() const {
  using namespace platform;
  GameObject* root = GameObject::Create(id);
  auto* section = root->AddComponent<LevelSection>();
  section->source = id;
  section->distance = distance;

  // The road line; the level builder joins the next section to its end.
  auto* bezier = root->AddComponent<BezierPath>();
  bezier->vertexSpacing = vertexSpacing;
  bezier->controlPoints.clear();
  for (auto& c : controlPoints) bezier->controlPoints.emplace_back(c.x, c.y, 0.0f);

  GameObject* road = GameObject::Create("Road", &root->transform());
  int roadLayer = LayerMask::NameToLayer("Road");
  // A negative result means the project has no layer called "Road"; the object then goes on layer
  // 0.
  road->layer = roadLayer >= 0 ? roadLayer : 0;
  auto* fromCurve = road->AddComponent<ColliderFromCurve>();
  // The path has to be filled and assigned before Generate, which derives the collider from it.
  fromCurve->path = bezier;
  fromCurve->Generate();
  if (meshes.road) road->AddComponent<MeshRenderer>(meshes.road);

  if (meshes.ground) GameObject::Create("Ground", &root->transform())->AddComponent<MeshRenderer>(meshes.ground);
  if (meshes.scenery) GameObject::Create("Scenery", &root->transform())->AddComponent<MeshRenderer>(meshes.scenery);

  if (startLine) {
    GameObject* line = GameObject::Create("StartLine", &root->transform());
    line->transform().SetLocalPosition({*startLine, HeightAt(*startLine), 0.0f});
    line->AddComponent<MeshRenderer>(SectionLook::StartLineMesh());
    section->startLine = line;
  }
  if (customerSpot) {
    GameObject* spot = GameObject::Create("Customer", &root->transform());
    spot->transform().SetLocalPosition({customerSpot->x, customerSpot->y, 0.0f});
    section->customerSpot = spot;
    // The spot is not listed among the props, so one is made up here to reach the "Customer"
    // builder. The result is ignored on purpose: the spot object stays as a position marker even
    // when no builder is registered.
    Prop customer;
    customer.type = "Customer";
    customer.position = glm::vec3(*customerSpot, 0.0f);
    SectionProps::Build(*spot, customer, *this, /*warnIfUnknown=*/false);
  }
  for (const auto& prop : props) {
    GameObject* g = GameObject::Create(prop.type, &root->transform());
    g->transform().SetLocalPosition(prop.position);
    // False covers a filtered prop, an unknown type and a builder that threw; in each case the
    // object is removed at once, so no empty or half-filled child stays in the section.
    if (!SectionProps::Build(*g, prop, *this, /*warnIfUnknown=*/true)) GameObject::DestroyImmediate(g);
  }
  return root;
}

namespace {

// The mutex guards both the map and the registered flag. Entries are const because several callers
// may hold the same template at once.
struct Cache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const SectionTemplate>> byId;
  bool registered = false;
};
Cache& C() {
  static Cache c;
  return c;
}

}  // namespace

// Safe to call repeatedly: the flag is tested and set under the lock, so only the first call
// registers the loader.
void RegisterSectionTemplateLoader() {
  {
    std::lock_guard lock(C().mutex);
    if (C().registered) return;
    C().registered = true;
  }
  platform::Addressables::RegisterLoader<SectionTemplateLoad>([](const std::string& id) {
    auto out = std::make_shared<SectionTemplateLoad>();
    {
      // The lock covers just the lookup and is released before Load, so slow file and mesh work
      // for one section does not hold up requests for others.
      std::lock_guard lock(C().mutex);
      auto it = C().byId.find(id);
      if (it != C().byId.end()) {
        out->section = it->second;
        return out;
      }
    }
    std::string error;
    auto t = SectionTemplate::Load(id, &error);
    if (!t) {
      // Failures are not cached, so a later run of this loader for the same id tries the file
      // again.
      out->error = error.empty() ? "section \"" + id + "\": could not be loaded" : error;
      return out;
    }
    std::lock_guard lock(C().mutex);
    // Two threads may have loaded the same id meanwhile. emplace keeps the entry that got there
    // first and drops the other, so both callers end up sharing one template.
    out->section = C().byId.emplace(id, std::move(t)).first->second;
    return out;
  });
}

// Templates already handed out live on through their shared pointers; only later lookups go back
// to the files. The loader stays registered.
void ClearSectionTemplateCache() {
  std::lock_guard lock(C().mutex);
  C().byId.clear();
}

}  // namespace game
