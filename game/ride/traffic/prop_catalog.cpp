/*
 * Holds the table of prop types and checks section content against it. A PropReader rejects an
 * unknown type or field name when it is built; its getters then go through FieldOf and ValueOf,
 * which take the table's default or test the given value with Problem. Check runs the same Problem
 * over a whole section, gathering messages instead of throwing, and adds the placement rules.
 * CheckCoverage looks at all the sections together, and Clearings turns the table's clearing
 * widths into x ranges.
 */
#include "game/ride/traffic/prop_catalog.h"

#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "game/ride/traffic/vehicle_models.h"

namespace game {
namespace {

using Kind = PropCatalog::Field::Kind;

// This and the helpers below fill Field by position (name, kind, min, max, fallback, choices), so
// a change to the order of its members must be followed here.
PropCatalog::Field Num(const char* name, float min, float max, float fallback) {
  return {name, Kind::Number, min, max, fallback, {}};
}
PropCatalog::Field Int(const char* name, int min, int max, int fallback) {
  return {name, Kind::Integer, static_cast<float>(min), static_cast<float>(max), fallback, {}};
}
PropCatalog::Field Flag(const char* name, bool fallback) { return {name, Kind::Bool, 0, 0, fallback, {}}; }
// The first choice is the default, so the order of the list matters: a Smashable without "kind" is
// a "crate". The list must not be empty, and the first entry is copied before the list is moved
// away.
PropCatalog::Field Pick(const char* name, std::vector<std::string> choices) {
  std::string first = choices.front();
  return {name, Kind::Choice, 0, 0, first, std::move(choices)};
}
// min and max bound both parts alike; w and d are the default pair.
PropCatalog::Field Dims(const char* name, float min, float max, float w, float d) {
  return {name, Kind::Size, min, max, nlohmann::json::array({w, d}), {}};
}
// A null fallback is stored as JSON null, which PropReader::Vehicle turns into 0.
PropCatalog::Field Ride(const char* name, const char* fallback) {
  return {name, Kind::Vehicle, 0, 0, fallback ? nlohmann::json(fallback) : nlohmann::json(), {}};
}

// Stream formatting drops trailing zeros, so 5.0f reads "5" in a message where std::to_string
// would give "5.000000".
std::string Num2(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Gives 0 for whatever is not a vehicle address. Only 'v' and one or two digits get as far as
// stoi, so it can neither throw nor overflow: "v12" gives 12, while "v", "12", "v1a" and "v123"
// give 0. A number whose model name is empty gives 0 too.
int VehicleId(const std::string& address) {
  if (address.size() < 2 || address[0] != 'v') return 0;
  for (size_t i = 1; i < address.size(); ++i)
    if (address[i] < '0' || address[i] > '9') return 0;
  if (address.size() > 3) return 0;
  int id = std::stoi(address.substr(1));
  return VehicleModels::Name(id)[0] ? id : 0;
}

}  // namespace

// Built on the first call and not changed afterwards, so the pointers Find hands out, one of which
// each PropReader keeps, stay valid.
const std::vector<PropCatalog::Type>& PropCatalog::Types() {
  static const std::vector<Type> types = [] {
    std::vector<Type> t;
    auto add = [&](Type type) { t.push_back(std::move(type)); };
    {
      // The values after the field list are hazard, onRoad, flatHalfWidth, clearing and
      // pieceOfRoad. A Car can end a ride, stands on the road, needs it level within 1.6, keeps
      // scenery 3 away and may stand off z 0.
      Type c{"Car", "a crossing with traffic", {}, true, true, 1.6f, 3.0f, false};
      c.fields = {Num("startTime", 0, 1, 0), Num("loopDuration", 2, 20, 5), Num("loopDistance", 10, 40, 25),
                  Ride("vehicle", nullptr)};
      add(c);
    }
    {
      Type c{"Train", "a level crossing with a train", {}, true, true, 2.0f, 4.5f, false};
      c.fields = {Num("speed", 0.02f, 0.5f, 0.08f), Num("delay", 0, 60, 4), Num("start", -5, 1, 0.5f)};
      add(c);
    }
    {
      Type c{"CarRoundabout", "a roundabout with a circling car", {}, true, true, 4.6f, 5.5f, false};
      c.fields = {Num("speed", 0.05f, 1, 0.25f), Num("radius", 2.5f, 5, 3.4f), Ride("vehicle", "v12")};
      add(c);
    }
    {
      Type c{"Crane", "a crane lowering a girder over the road", {}, true, true, 1.6f, 3.5f, false};
      c.fields = {Num("speed", 0.03f, 0.5f, 0.12f), Num("low", 0.6f, 1.6f, 0.9f), Num("phase", 0, 1, 0)};
      add(c);
    }
    {
      // With no fields listed, PropReader refuses any field on a Boost. The two zeros switch off
      // the level-road check and the clearing.
      Type c{"Boost", "a boost pad", {}, false, true, 0.0f, 0.0f, true};
      add(c);
    }
    {
      Type c{"Loop", "a loop-the-loop", {}, true, true, 2.3f, 3.0f, true};
      c.fields = {Num("radius", 1.3f, 1.8f, 1.5f), Num("entrySpeed", 4, 20, 7)};
      add(c);
    }
    {
      Type c{"CameraArea", "a stretch the camera frames as a whole", {}, false, true, 0.0f, 0.0f, false};
      c.fields = {Num("size", 4, 14, 8), Dims("area", 0.2f, 30, 12, 8)};
      add(c);
    }
    {
      Type c{"Smashable", "something breakable in the lane", {}, true, true, 0.0f, 0.0f, true};
      c.fields = {Pick("kind", {"crate", "crates", "fence", "stall", "barrels"})};
      add(c);
    }
    {
      Type c{"Bird", "a bird that flies off as the rider comes", {}, false, true, 0.0f, 0.0f, false};
      c.fields = {Num("chanceToAppear", 0, 1, 1), Flag("move", true), Flag("raycastGround", false),
                  Dims("roam", 0.2f, 10, 2.5f, 1.6f), Pick("species", {"auto", "pigeon", "sparrow", "gull"})};
      add(c);
    }
    {
      Type c{"Windmill", "a windmill whose sails sweep the lane", {}, true, true, 1.0f, 4.5f, false};
      c.fields = {Num("speed", 0.03f, 0.5f, 0.1f), Num("phase", 0, 1, 0)};
      add(c);
    }
    {
      Type c{"WindTurbine", "a wind turbine that catches trailers", {}, false, true, 0.0f, 3.0f, false};
      c.fields = {Num("turnSpeed", 20, 300, 100), Flag("randomiseSpeed", true)};
      add(c);
    }
    {
      Type c{"WaterWheel", "a water wheel turning under the boardwalk", {}, false, true, 1.0f, 2.0f, true};
      c.fields = {Num("rotationSpeed", -90, 90, -30), Num("radius", 0.8f, 2.5f, 1.4f)};
      add(c);
    }
    {
      Type c{"GrassPatch", "a patch of grass tufts", {}, false, true, 0.0f, 0.0f, false};
      c.fields = {Int("density", 1, 16, 6), Num("randomisation", 0, 0.3f, 0.05f), Dims("size", 0.2f, 12, 2, 1.5f)};
      add(c);
    }
    return t;
  }();
  return types;
}

const PropCatalog::Type* PropCatalog::Find(const std::string& type) {
  for (const auto& t : Types())
    if (t.name == type) return &t;
  return nullptr;
}

// The returned text begins with a verb because the callers put the field's name in front: field
// "speed" must be a number from 0.02 to 0.5.
std::optional<std::string> PropReader::Problem(const PropCatalog::Field& f, const nlohmann::json& v) {
  auto range = [&] { return " from " + Num2(f.min) + " to " + Num2(f.max); };
  switch (f.kind) {
    case Kind::Number:
      // The type is tested before any get, which would throw on a string or an object.
      if (!v.is_number() || !std::isfinite(v.get<double>())) return "must be a number" + range();
      if (v.get<float>() < f.min || v.get<float>() > f.max) return "must be" + range() + " (is " + Num2(v.get<float>()) + ")";
      return std::nullopt;
    case Kind::Integer:
      // JSON 6.0 is held as a floating-point value and is refused here; 6 passes.
      if (!v.is_number_integer()) return "must be a whole number" + range();
      if (v.get<int>() < f.min || v.get<int>() > f.max) return "must be" + range() + " (is " + std::to_string(v.get<int>()) + ")";
      return std::nullopt;
    case Kind::Bool:
      if (!v.is_boolean()) return std::string("must be true or false");
      return std::nullopt;
    case Kind::Choice: {
      std::string list;
      for (const auto& c : f.choices) list += (list.empty() ? "" : ", ") + c;
      if (!v.is_string()) return "must be one of " + list;
      for (const auto& c : f.choices)
        if (v.get<std::string>() == c) return std::nullopt;
      return "must be one of " + list + " (is \"" + v.get<std::string>() + "\")";
    }
    case Kind::Size:
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        return "must be [width, depth], each" + range();
      for (const auto& e : v)
        if (e.get<float>() < f.min || e.get<float>() > f.max) return "must be [width, depth], each" + range();
      return std::nullopt;
    case Kind::Vehicle:
      if (!v.is_string()) return std::string("must be a vehicle address \"v1\" to \"v18\"");
      if (!VehicleId(v.get<std::string>())) return "names no vehicle: \"" + v.get<std::string>() + "\" (v1 to v18)";
      return std::nullopt;
  }
  return std::nullopt;
}

// Keeps a reference to the prop, which must outlive the reader. Only names are checked here; a
// value is checked when a getter asks for it.
PropReader::PropReader(const SectionTemplate::Prop& prop) : prop_(prop), type_(PropCatalog::Find(prop.type)) {
  if (!type_) throw std::invalid_argument("unknown prop type");
  if (!prop.fields.is_object()) throw std::invalid_argument("fields must be an object");
  for (auto it = prop.fields.begin(); it != prop.fields.end(); ++it) {
    bool known = false;
    for (const auto& f : type_->fields) known |= f.name == it.key();
    if (!known) throw std::invalid_argument("unknown field \"" + it.key() + "\"");
  }
}

const PropCatalog::Field& PropReader::FieldOf(const std::string& name) const {
  for (const auto& f : type_->fields)
    if (f.name == name) return f;
  // The name comes from the calling code, not from the section file, hence logic_error instead of
  // the invalid_argument used for bad content.
  throw std::logic_error("prop " + type_->name + " has no field " + name);
}

// The result refers into the prop's own JSON or into the table, so nothing is copied.
const nlohmann::json& PropReader::ValueOf(const PropCatalog::Field& f) const {
  auto it = prop_.fields.find(f.name);
  const nlohmann::json& v = it == prop_.fields.end() ? f.fallback : *it;
  // Only a value given in the file is checked. A default may lie outside the rules for content:
  // Car's "vehicle" defaults to null, which Problem would refuse.
  if (it != prop_.fields.end())
    if (auto problem = Problem(f, v)) throw std::invalid_argument("field \"" + f.name + "\" " + *problem);
  return v;
}

// The caller must pick the getter that suits the field's kind in the table; the kind is not
// compared here.
float PropReader::Number(const std::string& name) const { return ValueOf(FieldOf(name)).get<float>(); }
int PropReader::Integer(const std::string& name) const { return ValueOf(FieldOf(name)).get<int>(); }
bool PropReader::Bool(const std::string& name) const { return ValueOf(FieldOf(name)).get<bool>(); }
std::string PropReader::Choice(const std::string& name) const { return ValueOf(FieldOf(name)).get<std::string>(); }
glm::vec2 PropReader::Size(const std::string& name) const {
  const auto& v = ValueOf(FieldOf(name));
  return {v[0].get<float>(), v[1].get<float>()};
}
// A Car without "vehicle" yields null and so 0; a CarRoundabout without it goes by its default
// "v12".
int PropReader::Vehicle(const std::string& name) const {
  const auto& v = ValueOf(FieldOf(name));
  return v.is_string() ? VehicleId(v.get<std::string>()) : 0;
}

// Goes on after a problem, so one run can report several for the same prop. An unknown type ends
// that prop's checks, as the rest need its table entry.
std::vector<std::string> PropCatalog::Check(const SectionTemplate& t, LevelInfo::Difficulty difficulty) {
  std::vector<std::string> problems;
  for (size_t i = 0; i < t.props.size(); ++i) {
    const auto& p = t.props[i];
    std::string who = "section \"" + t.id + "\": prop " + std::to_string(i) + " \"" + p.type + "\" at x " +
                      Num2(p.position.x) + ": ";
    const Type* type = Find(p.type);
    if (!type) {
      problems.push_back(who + "unknown prop type");
      continue;
    }
    try {
      // Built for its constructor's checks. If that throws, the field values of this prop are not
      // looked at, but the placement checks below still run.
      PropReader r(p);
      for (const auto& f : type->fields) {
        auto it = p.fields.find(f.name);
        // A field left out takes its default, which is not held to Problem.
        if (it == p.fields.end()) continue;
        if (auto problem = PropReader::Problem(f, *it)) problems.push_back(who + "field \"" + f.name + "\" " + *problem);
      }
    } catch (const std::exception& e) {
      problems.push_back(who + e.what());
    }
    if (type->hazard && difficulty == LevelInfo::Difficulty::noFail)
      problems.push_back(who + type->purpose + " can end a ride, and this is a noFail section");
    if (p.position.x < 0.0f || p.position.x > t.distance)
      problems.push_back(who + "lies outside the section (x 0 to " + Num2(t.distance) + ")");
    if (type->onRoad) {
      float road = t.HeightAt(p.position.x);
      if (std::fabs(p.position.y - road) > 0.02f)
        problems.push_back(who + "floats or sinks: its y is " + Num2(p.position.y) + " but the road is at " + Num2(road));
    }
    if (type->pieceOfRoad && std::fabs(p.position.z) > 1e-4f) problems.push_back(who + "must stand in the lane (z 0)");
    if (type->flatHalfWidth > 0.0f) {
      float h = t.HeightAt(p.position.x), w = type->flatHalfWidth;
      // Compares the road at four points with its height at the prop: a Loop at x 10 is tested at
      // 7.7, 8.85, 11.15 and 12.3. The break keeps it to one message per prop.
      for (float dx : {-w, -w * 0.5f, w * 0.5f, w})
        if (std::fabs(t.HeightAt(p.position.x + dx) - h) > 0.06f) {
          problems.push_back(who + "needs level road within " + Num2(w) + " of it");
          break;
        }
    }
    if (p.type == "Loop" || p.type == "WaterWheel") {  // in the lane: the road must go on under it
      // In a section 40 long, a Loop (half-width 2.3) must stand between x 2.3 and 37.7.
      if (p.position.x < type->flatHalfWidth || p.position.x > t.distance - type->flatHalfWidth)
        problems.push_back(who + "is too near the end of the section");
    }
  }
  return problems;
}

std::vector<std::string> PropCatalog::CheckCoverage(const std::vector<Entry>& sections) {
  using D = LevelInfo::Difficulty;
  std::vector<std::string> problems;
  // Section ids are kept in a set, so three Cars in one section count as one road.
  std::map<std::string, std::set<std::string>> roadsWith;
  std::map<char, int> playable;
  for (const auto& e : sections) {
    if (!e.section) continue;
    for (const auto& p : e.section->props) roadsWith[p.type].insert(e.section->id);
    // Transitions ("c2w") and ends carry no playable difficulty of their own.
    const std::string& id = e.section->id;
    // "c2w" matches, while "c21" does not, because its last character is a digit.
    bool transition = id.size() == 3 && id[1] == '2' && std::isalpha(static_cast<unsigned char>(id[2]));
    // Counted under the first letter of the id: "c7" goes to theme 'c'.
    if (e.difficulty != D::none && !transition) ++playable[id[0]];
  }
  // Looking up a type that no section uses creates an empty set, so it is reported as being on 0
  // roads.
  for (const auto& t : Types())
    if (t.hazard && static_cast<int>(roadsWith[t.name].size()) < kMinRoadsPerHazard)
      problems.push_back("props: " + t.purpose + " (" + t.name + ") is on " + std::to_string(roadsWith[t.name].size()) +
                         " road(s); every hazard should come up on at least " + std::to_string(kMinRoadsPerHazard));
  for (char theme : {'c', 'g', 'w'})
    if (playable[theme] < kMinPlayablePerTheme)
      problems.push_back(std::string("sections: theme '") + theme + "' has " + std::to_string(playable[theme]) +
                         " playable sections; it needs at least " + std::to_string(kMinPlayablePerTheme));
  return problems;
}

// Ranges come in prop order, neither merged nor cut at the section's ends: a Train at x 3
// (clearing 4.5) gives -1.5 to 7.5. Unknown types are passed over.
std::vector<std::pair<float, float>> PropCatalog::Clearings(const SectionTemplate& t) {
  std::vector<std::pair<float, float>> out;
  for (const auto& p : t.props)
    if (const Type* type = Find(p.type); type && type->clearing > 0.0f)
      out.emplace_back(p.position.x - type->clearing, p.position.x + type->clearing);
  return out;
}

}  // namespace game
