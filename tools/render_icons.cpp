// Renders the game's application icon from the ride's own bike-and-trailer model: the rider
// on the yellow bicycle towing a loaded red trailer, seen from the side and a little above,
// on a warm rounded tile. One PNG per size, laid out as an icon theme expects:
//
//   render_icons OUT_DIR [SIZE...]      (default sizes 64 128 256 512)
//     writes OUT_DIR/<S>x<S>/apps/pizza.png
//
// Each size is drawn at four times its size and averaged down, so the small icons stay
// smooth; the tile's corners are transparent. Draws offscreen (SDL_VIDEODRIVER=offscreen is
// set when no driver is chosen). Prints one JSON line with the files written.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/ride_lab.h"
#include "platform/assets/safe_file.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/window.h"
#include "tools/offscreen_gl.h"

using namespace platform;  // NOLINT

namespace {

constexpr int kSupersample = 4;
// The tile: a warm cream-to-orange gradient, rounded like the game's panels.
const glm::vec3 kTileTop{1.0f, 0.86f, 0.55f};
const glm::vec3 kTileBottom{0.98f, 0.6f, 0.3f};
constexpr float kCornerRadius = 0.2f;  // of the tile's side
constexpr float kMargin = 0.03f;       // transparent border, of the side

// A straight average of each kSupersample x kSupersample block (premultiplied by alpha, so
// transparent corners do not darken the edge).
std::vector<uint8_t> Downsample(const std::vector<float>& rgba, int big, int small) {
  std::vector<uint8_t> out(static_cast<size_t>(small) * small * 4);
  const int k = big / small;
  for (int y = 0; y < small; ++y)
    for (int x = 0; x < small; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < k; ++dy)
        for (int dx = 0; dx < k; ++dx) {
          const float* p = &rgba[(static_cast<size_t>(y * k + dy) * big + static_cast<size_t>(x * k + dx)) * 4];
          for (int c = 0; c < 3; ++c) acc[c] += p[c] * p[3];
          acc[3] += p[3];
        }
      uint8_t* o = &out[(static_cast<size_t>(y) * small + static_cast<size_t>(x)) * 4];
      float a = acc[3] / static_cast<float>(k * k);
      for (int c = 0; c < 3; ++c) {
        float v = acc[3] > 0 ? acc[c] / acc[3] : 0.0f;
        o[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
      }
      o[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
  return out;
}

// Inside the rounded tile (coordinates 0..1 from the top left)?
bool InTile(float u, float v) {
  float lo = kMargin, hi = 1.0f - kMargin, r = kCornerRadius;
  if (u < lo || u > hi || v < lo || v > hi) return false;
  float cx = std::clamp(u, lo + r, hi - r), cy = std::clamp(v, lo + r, hi - r);
  return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}

bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int size, std::string* why) {
  std::string png;
  auto append = [](void* context, void* data, int n) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(n));
  };
  if (!stbi_write_png_to_func(append, &png, size, size, 4, rgba.data(), size * 4)) {
    *why = "could not encode the picture";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return SafeFile::WriteAtomically(path.string(), png, why);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) == "--help") {
    std::cerr << "usage: render_icons OUT_DIR [SIZE...]   (sizes 16..1024, default 64 128 256 512)\n";
    return argc == 2 ? 0 : 2;
  }
  std::filesystem::path outDir = argv[1];
  std::vector<int> sizes;
  for (int a = 2; a < argc; ++a) {
    char* end = nullptr;
    long v = std::strtol(argv[a], &end, 10);
    if (!end || *end || v < 16 || v > 1024) {
      std::cerr << "render_icons: a size is a whole number of pixels from 16 to 1024, not " << argv[a] << "\n";
      return 2;
    }
    sizes.push_back(static_cast<int>(v));
  }
  if (sizes.empty()) sizes = {64, 128, 256, 512};

  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // The tool never touches the player's save.
  game::RideLab::UseScratchSave();

  std::string error;
  tools::OffscreenGl gl = tools::OpenOffscreenGl("render_icons", 64, 64, &error);
  if (!gl) {
    std::cerr << "render_icons: " << error << "\n";
    return 1;
  }
  auto& renderer = gl.renderer;

  // The real vehicle on a flat road (no road model): one small trailer of pizzas behind.
  game::RideLab::Ride ride;
  ride.pizzas = 3;
  ride.trailerItems = 0;
  ride.name = "Icon";
  game::Bike* bike = game::RideLab::StartRide(ride, game::RideLab::Flat(-20, 40), false);
  RenderSettings::Reset();
  // Let it settle on its wheels.
  for (int f = 0; f < 90; ++f) Engine::Frame(1.0f / 60.0f);
  glm::vec3 rider = bike->transform().position();

  nlohmann::ordered_json written = nlohmann::json::array();
  for (int size : sizes) {
    const int big = size * kSupersample;
    auto target = std::make_shared<RenderTexture>(big, big);
    GameObject* go = GameObject::Create("Icon camera");
    // From the side, a little in front and above, looking at the gap between bike and trailer.
    glm::vec3 look = rider + glm::vec3(-0.38f, 0.68f, 0.0f);
    glm::vec3 from = look + glm::vec3(3.0f, 3.2f, -14.0f);
    go->transform().SetPosition(from);
    go->transform().SetRotation(glm::quatLookAtLH(glm::normalize(look - from), glm::vec3(0, 1, 0)));
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 1.26f;
    cam->farClipPlane = 100;
    cam->targetTexture = target;
    cam->postProcessing = PostProcessSettings{};

    // Drawn twice, over black and over white: where the two differ the model (or its soft
    // shadow) lets the background through, which gives each pixel its coverage.
    std::vector<uint8_t> overBlack, overWhite;
    for (auto* pass : {&overBlack, &overWhite}) {
      float b = pass == &overBlack ? 0.0f : 1.0f;
      cam->backgroundColor = {b, b, b, 1.0f};
      Engine::Frame(0.0f);
      if (!renderer->ReadRenderTexture(*target, *pass) || pass->size() != static_cast<size_t>(big) * big * 4) {
        std::cerr << "render_icons: could not read the picture back (" << size << " px)\n";
        return 1;
      }
    }
    // Compose at the large size: the model over the tile's gradient, transparent outside
    // the rounded tile. GL rows run bottom up.
    std::vector<float> rgba(static_cast<size_t>(big) * big * 4);
    for (int y = 0; y < big; ++y)
      for (int x = 0; x < big; ++x) {
        size_t src = (static_cast<size_t>(big - 1 - y) * big + static_cast<size_t>(x)) * 4;
        float* q = &rgba[(static_cast<size_t>(y) * big + static_cast<size_t>(x)) * 4];
        float u = (x + 0.5f) / big, v = (y + 0.5f) / big;
        if (!InTile(u, v)) continue;  // stays transparent
        glm::vec3 black(overBlack[src], overBlack[src + 1], overBlack[src + 2]);
        glm::vec3 white(overWhite[src], overWhite[src + 1], overWhite[src + 2]);
        black /= 255.0f, white /= 255.0f;
        float alpha = std::clamp(1.0f - (white.g - black.g), 0.0f, 1.0f);
        glm::vec3 tile = glm::mix(kTileTop, kTileBottom, v);
        // Over black the pixel is model x alpha, so model over tile is that plus the rest.
        glm::vec3 c = black + tile * (1.0f - alpha);
        q[0] = c.r, q[1] = c.g, q[2] = c.b, q[3] = 1.0f;
      }
    std::vector<uint8_t> icon = Downsample(rgba, big, size);
    auto path = outDir / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / "pizza.png";
    std::string why;
    if (!WritePng(path, icon, size, &why)) {
      std::cerr << "render_icons: cannot write " << path.string() << ": " << why << "\n";
      return 1;
    }
    written.push_back(path.string());
    GameObject::Destroy(go);
  }
  std::cout << nlohmann::ordered_json{{"icons", written}}.dump() << "\n";
  gl.renderer.reset();
  gl.window.reset();
  Engine::Reset();
  return 0;
}
