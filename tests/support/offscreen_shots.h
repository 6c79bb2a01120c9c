#pragma once
// Picture tests through the GL renderer: one offscreen window for the whole suite, and a
// renderer made only for each shot, so that the frames between shots run as fast as headless
// ones. A machine without a window skips the suite's tests with the reason.
//
//   class RideShots : public test_support::OffscreenShots<RideTest> { ... };
//   Picture p = ShootAfter("ride_start", [&] { ride.Frame(); ride.Frame(); });
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/render_gl_fixture.h"
#include "platform/ui/ui_system.h"
#include "support/offscreen_window.h"

namespace test_support {

template <class Base = ::testing::Test>
class OffscreenShots : public Base {
 protected:
  static void SetUpTestSuite() {
    window_ = test_support::OpenOffscreenWindow("screenshots", &error_).release();
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  // The base fixture is set up only when there is a window to draw in; a fixture that tears
  // the base down checks window_ in the same way.
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no window here: " << error_;
    Base::SetUp();
  }

  // Runs `frames` with a renderer present (the UI drawn over the world when `overlay`), saves
  // the last of them as <build>/screenshots/<name>.png and reads it back.
  render_test::Picture ShootAfter(const std::string& name, const std::function<void()>& frames, bool overlay = true) {
    auto renderer = platform::GlRenderer::Create(window_, &error_);
    if (!renderer) {
      ADD_FAILURE() << "no GL: " << error_;
      return {};
    }
    if (overlay)
      renderer->SetOverlayProvider([](platform::DrawList2D& list) { platform::UiSystem::BuildDrawList(list); });
    frames();
    std::string path = std::string(PIZZA_BUILD_DIR) + "/screenshots/" + name + ".png";
    EXPECT_TRUE(renderer->Screenshot(path)) << path;
    renderer.reset();
    return render_test::LoadPng(path);
  }

  static inline platform::Window* window_ = nullptr;
  static inline std::string error_;
};

}  // namespace test_support
