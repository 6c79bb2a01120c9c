// Renders level sections to a PNG so that roads can be looked at: one section, or a whole
// layout joined as the level builder joins it (each section at the end of the one before,
// the first at (-13, 0, 0)).
//
//   render_section IDS OUT.png [--seconds S] [--panels N] [--zoom Z]
//     IDS        one id, or several comma separated ("s0,c3,ce")
//     --seconds  let the props run this long first (traffic moving, cranes swinging)
//     --panels   how many three-quarter views along the road (default one per 30 units)
//     --zoom     their orthographic size (default 7, the ride's own)
//
// The picture holds the side view of the road in strips of 60 units (the road line and
// the start of each section marked above it), then the game's three-quarter view from
// the camera rig's offset (-16, 19.4, -28.6), orthographic, at points spread along the road.
// Draws offscreen (SDL_VIDEODRIVER=offscreen is set when no driver is chosen). Prints one
// JSON line of figures about the road: length, height range, steepest slopes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/ride/road/level_builder.h"
#include "game/ride/road/section_template.h"
#include "game/ride/traffic/traffic_props.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/window.h"
#include "tools/offscreen_gl.h"
#include "platform/services/bezier_path.h"

using namespace platform;  // NOLINT

namespace {

constexpr int kWidth = 1440;
constexpr int kSideRowHeight = 300;
constexpr float kSideRowUnits = 60.0f;
constexpr int kGamePanelWidth = 480, kGamePanelHeight = 720;
const glm::vec3 kRigOffset{-16.0f, 19.4f, -28.6f};
// The side view's section markers sit on a layer of their own that the game views leave out.
constexpr int kMarkerLayer = 30;

Camera* MakeCamera(const glm::vec3& position, const glm::vec3& direction, float size, Rect rect, glm::vec4 background) {
  GameObject* go = GameObject::Create("Camera");
  go->transform().SetPosition(position);
  go->transform().SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
  auto* cam = go->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = size;
  cam->farClipPlane = 400;
  cam->rect = rect;
  cam->backgroundColor = background;
  return cam;
}

}  // namespace

int main(int argc, char** argv) {
  auto usage = [] {
    std::cerr << "usage: render_section IDS OUT.png [--seconds S] [--panels N] [--zoom Z]"
                 "   (IDS: one section id or several, comma separated)\n";
  };
  if (argc < 3 || std::string(argv[1]) == "--help") {
    usage();
    return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
  }
  float seconds = 0.0f, zoom = 7.0f;
  int panelsWanted = 0;
  for (int a = 3; a < argc; ++a) {
    std::string flag = argv[a];
    if (a + 1 >= argc) {
      std::cerr << "render_section: " << flag << " needs a value\n";
      return 2;
    }
    char* end = nullptr;
    double v = std::strtod(argv[++a], &end);
    if (!end || *end || !std::isfinite(v) || v < 0) {
      std::cerr << "render_section: bad value for " << flag << ": " << argv[a] << "\n";
      return 2;
    }
    if (flag == "--seconds" && v <= 600) seconds = static_cast<float>(v);
    else if (flag == "--panels" && v >= 1 && v <= 30) panelsWanted = static_cast<int>(v);
    else if (flag == "--zoom" && v >= 1 && v <= 60) zoom = static_cast<float>(v);
    else {
      std::cerr << "render_section: unknown option or value out of range: " << flag << " " << argv[a] << "\n";
      usage();
      return 2;
    }
  }
  std::vector<std::string> ids;
  {
    std::stringstream ss(argv[1]);
    for (std::string id; std::getline(ss, id, ',');)
      if (!id.empty()) ids.push_back(id);
  }
  if (ids.empty()) {
    std::cerr << "render_section: no section ids given\n";
    return 2;
  }
  std::string out = argv[2];

  std::vector<std::shared_ptr<game::SectionTemplate>> templates;
  for (const auto& id : ids) {
    std::string error;
    auto t = game::SectionTemplate::Load(id, &error);
    if (!t) {
      std::cerr << "render_section: " << error << "\n";
      return 1;
    }
    templates.push_back(std::move(t));
  }

  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Engine::Reset();
  game::RegisterRideProps();
  SceneManager::Register("Render", [] {});
  SceneManager::LoadSceneNow("Render");

  // Join the sections as the builder does, and gather the road line in world space.
  std::vector<glm::vec3> road;
  std::vector<float> starts;
  glm::vec3 at = game::LevelBuilder::kFirstSectionPosition;
  for (const auto& t : templates) {
    GameObject* g = t->Instantiate();
    g->transform().SetPosition(at);
    starts.push_back(at.x);
    auto* path = g->GetComponent<BezierPath>();
    for (const auto& v : t->vertices) road.push_back(at + v);
    at = path->path().GetPointAtTime(1.0f, EndOfPathInstruction::Stop);
  }
  float x0 = road.front().x, x1 = road.back().x;
  auto heightAt = [&](float x) {
    auto it = std::lower_bound(road.begin(), road.end(), x, [](const glm::vec3& v, float px) { return v.x < px; });
    if (it == road.begin()) return road.front().y;
    if (it == road.end()) return road.back().y;
    return it->y;
  };

  // Figures.
  float minY = road.front().y, maxY = minY, steepUp = 0, steepDown = 0;
  for (size_t i = 1; i < road.size(); ++i) {
    minY = std::min(minY, road[i].y);
    maxY = std::max(maxY, road[i].y);
    float dx = road[i].x - road[i - 1].x;
    if (dx <= 0) continue;
    float s = (road[i].y - road[i - 1].y) / dx;
    steepUp = std::max(steepUp, s);
    steepDown = std::max(steepDown, -s);
  }

  // Markers for the side view: a post at the start of each section.
  for (float sx : starts) {
    GameObject* m = GameObject::Create("Section start");
    m->layer = kMarkerLayer;
    m->transform().SetPosition({sx, heightAt(sx + 0.01f) + 3.0f, -9.5f});
    m->AddComponent<MeshRenderer>(MeshBuilder::Box({0.25f, 6.0f, 0.25f}, {0.9f, 0.15f, 0.55f, 1}));
  }

  int sideRows = std::max(1, static_cast<int>(std::ceil((x1 - x0) / kSideRowUnits)));
  int panels = panelsWanted ? panelsWanted : std::max(3, static_cast<int>(std::ceil((x1 - x0) / 30.0f)));
  panels = (panels + 2) / 3 * 3;
  int gameRows = panels / 3;
  int height = sideRows * kSideRowHeight + gameRows * kGamePanelHeight;

  std::string error;
  tools::OffscreenGl gl = tools::OpenOffscreenGl("render_section", kWidth, height, &error);
  if (!gl) {
    std::cerr << "render_section: " << error << "\n";
    return 1;
  }
  auto& renderer = gl.renderer;
  Screen::SetSize(kWidth, height);
  RenderSettings::Reset();

  const float H = static_cast<float>(height);
  for (int r = 0; r < sideRows; ++r) {
    float a = x0 + r * kSideRowUnits, b = a + kSideRowUnits;
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : road)
      if (v.x >= a && v.x <= b) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
    if (lo > hi) lo = hi = road.back().y;
    float halfHeight = kSideRowUnits * kSideRowHeight / kWidth / 2.0f;
    float cy = (lo + hi) / 2 + halfHeight * 0.35f;
    Rect rect{0.0f, (H - (r + 1) * kSideRowHeight) / H, 1.0f, kSideRowHeight / H};
    MakeCamera({(a + b) / 2, cy, -150.0f}, {0, 0, 1}, halfHeight, rect, {0.80f, 0.90f, 0.97f, 1});
  }
  for (int p = 0; p < panels; ++p) {
    int row = p / 3, col = p % 3;
    float x = x0 + (x1 - x0) * (p + 0.5f) / panels;
    glm::vec3 target{x, heightAt(x), 0.0f};
    Rect rect{col * kGamePanelWidth / static_cast<float>(kWidth),
              (H - sideRows * kSideRowHeight - (row + 1) * kGamePanelHeight) / H,
              kGamePanelWidth / static_cast<float>(kWidth), kGamePanelHeight / H};
    // A bike stand-in so the scale of the road reads at a glance.
    GameObject* bike = GameObject::Create("Bike stand-in");
    bike->transform().SetPosition(target + glm::vec3(0, 0.55f, 0));
    bike->AddComponent<MeshRenderer>(MeshBuilder::Box({1.6f, 1.1f, 0.3f}, {0.95f, 0.55f, 0.1f, 1}));
    Camera* cam = MakeCamera(target + kRigOffset, -kRigOffset, zoom, rect, {1, 1, 1, 1});
    cam->cullingMask &= ~(1u << kMarkerLayer);
  }

  Engine::Frame(1.0f / 60.0f);
  for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) Engine::Frame(1.0f / 60.0f);
  Engine::Frame(1.0f / 60.0f);
  if (!renderer->Screenshot(out)) {
    std::cerr << "render_section: could not write " << out << "\n";
    return 1;
  }
  nlohmann::ordered_json fig;
  fig["sections"] = ids;
  fig["length"] = x1 - x0;
  fig["minY"] = minY;
  fig["maxY"] = maxY;
  fig["steepestUp"] = steepUp;
  fig["steepestDown"] = steepDown;
  fig["drawCalls"] = renderer->stats().drawCalls;
  fig["triangles"] = renderer->stats().triangles;
  fig["out"] = out;
  std::cout << fig.dump() << "\n";
  gl.renderer.reset();
  gl.window.reset();
  Engine::Reset();
  return 0;
}
