#pragma once
// Pictures of the traffic and scenery for people to judge, drawn offscreen: a window per
// suite and a renderer per shot, so the frames between shots run as fast as headless ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/render_gl_fixture.h"
#include "platform/ui/ui_system.h"

namespace prop_test {

class PropScreenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::WindowOptions o;
    o.title = "prop screenshots";
    o.vsync = false;
    window_ = platform::Window::Create(o, &error_).release();
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no window here: " << error_;
  }

  // Runs `frame` once more with a renderer present and saves the picture.
  render_test::Picture Shoot(const std::string& name, const std::function<void()>& frame, bool overlay = false) {
    auto renderer = platform::GlRenderer::Create(window_, &error_);
    if (!renderer) {
      ADD_FAILURE() << "no GL: " << error_;
      return {};
    }
    if (overlay)
      renderer->SetOverlayProvider([](platform::DrawList2D& list) { platform::UiSystem::BuildDrawList(list); });
    frame();
    frame();
    std::string path = std::string(PIZZA_BUILD_DIR) + "/screenshots/" + name + ".png";
    EXPECT_TRUE(renderer->Screenshot(path)) << path;
    renderer.reset();
    return render_test::LoadPng(path);
  }

  static platform::Window* window_;
  static std::string error_;
};

inline platform::Window* PropScreenshot::window_ = nullptr;
inline std::string PropScreenshot::error_;

}  // namespace prop_test
