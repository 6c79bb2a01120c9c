#pragma once
// A window and GL renderer shared by the screenshot tests (SDL_VIDEODRIVER=offscreen under
// CTest), plus picture helpers. Tests skip with a message when GL cannot be had.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <set>
#include <string>

#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/window.h"
#include "support/frame_driver.h"
#include "support/offscreen_window.h"

namespace render_test {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // bottom row first
  glm::ivec3 At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  glm::ivec3 At(glm::vec3 screen) const { return At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
  // Pixels in a region (fractions of the picture, from the bottom left) that pass a test.
  int Count(float x0, float y0, float x1, float y1, const std::function<bool(glm::ivec3)>& test) const {
    int n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) n += test(At(x, y));
    return n;
  }
  // Colours quantised to 16 levels per channel, counted once each.
  int DistinctColours() const {
    std::set<int> seen;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) seen.insert((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | rgba[i + 2] >> 4);
    return static_cast<int>(seen.size());
  }
};

// A PNG file as a Picture, bottom row first (empty when it cannot be read).
inline Picture LoadPng(const std::string& path) {
  Picture p;
  int n = 0;
  stbi_set_flip_vertically_on_load(1);
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
  if (!data) return p;
  p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
  stbi_image_free(data);
  return p;
}

// A screenshot a test wrote under <build>/screenshots/.
inline Picture LoadShot(const std::string& name) {
  return LoadPng(std::string(PIZZA_BUILD_DIR) + "/screenshots/" + name + ".png");
}

inline int Luma(glm::ivec3 c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

class GlScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    window_ = test_support::OpenOffscreenWindow("render test", &error_).release();
    if (!window_) return;
    auto r = platform::GlRenderer::Create(window_, &error_);
    renderer_ = r.release();
  }
  static void TearDownTestSuite() {
    delete renderer_;
    renderer_ = nullptr;
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no GL here: " << error_;
    driver_ = std::make_unique<testing_support::FrameDriver>();
    platform::Screen::SetSize(540, 960);
    platform::RenderSettings::Reset();
    renderer_->SetOverlayProvider(nullptr);
  }
  void TearDown() override {
    if (renderer_) renderer_->SetOverlayProvider(nullptr);
    driver_.reset();
  }

  // Draws one frame through the engine loop and saves it under the build folder; the
  // assertions then read the PNG back, so they check exactly what people look at.
  void Shoot(const std::string& name) {
    driver_->Frame();
    std::string path = std::string(PIZZA_BUILD_DIR) + "/screenshots/" + name + ".png";
    EXPECT_TRUE(renderer_->Screenshot(path)) << path;
  }

  static platform::Camera* MakeCamera(const glm::vec3& position, const glm::vec3& lookAt, bool ortho, float size) {
    platform::GameObject* go = platform::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform().SetPosition(position);
    go->transform().SetRotation(glm::quatLookAtLH(glm::normalize(lookAt - position), glm::vec3(0, 1, 0)));
    auto* cam = go->AddComponent<platform::Camera>();
    cam->orthographic = ortho;
    cam->orthographicSize = size;
    cam->fieldOfView = 40;
    cam->farClipPlane = 300;
    return cam;
  }

  static platform::Window* window_;
  static platform::GlRenderer* renderer_;
  static std::string error_;
  std::unique_ptr<testing_support::FrameDriver> driver_;
};

}  // namespace render_test
