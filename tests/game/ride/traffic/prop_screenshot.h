#pragma once
// Pictures of the traffic and scenery for people to judge, drawn offscreen: a window per
// suite and a renderer per shot, so the frames between shots run as fast as headless ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "support/offscreen_shots.h"

namespace prop_test {

class PropScreenshot : public test_support::OffscreenShots<> {
 protected:
  // Runs `frame` twice more with a renderer present and saves the picture.
  render_test::Picture Shoot(const std::string& name, const std::function<void()>& frame, bool overlay = false) {
    return ShootAfter(name, [&] {
      frame();
      frame();
    }, overlay);
  }
};

}  // namespace prop_test
