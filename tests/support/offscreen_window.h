#pragma once
// A window for tests that draw or read SDL's events: SDL's offscreen video driver unless the
// environment names another, and no vsync (frames are not paced to a display).
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/window.h"

namespace test_support {

// The window, or nullptr with *error saying why (the caller skips its test).
inline std::unique_ptr<platform::Window> OpenOffscreenWindow(platform::WindowOptions options, std::string* error) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  options.vsync = false;
  return platform::Window::Create(options, error);
}

// The same with the default size and the given title.
inline std::unique_ptr<platform::Window> OpenOffscreenWindow(const char* title, std::string* error) {
  platform::WindowOptions o;
  o.title = title;
  return OpenOffscreenWindow(o, error);
}

}  // namespace test_support
