#pragma once
// Where the window was and how large, kept in the key-value store under keys of its own
// ("Window.x", "Window.y", "Window.width", "Window.height", "Window.fullscreen"), apart from
// the player's profile, so the game opens where the player left it. Sizes and positions
// are window points; a fullscreen window remembers the placement it had before.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace platform {

struct WindowGeometry {
  int x = 0, y = 0;
  int width = 540, height = 960;
  bool fullscreen = false;

  bool operator==(const WindowGeometry&) const = default;

  // The remembered geometry, or nullopt when none is stored or a value is not a number
  // (then the window opens centred at its default size).
  static std::optional<WindowGeometry> Load();
  // Stores it and saves the store; false (logged by the store) when it cannot be written.
  static bool Save(const WindowGeometry& geometry);

  // Usable areas of the attached displays, as x, y, width, height.
  using Displays = std::vector<glm::ivec4>;
  // A remembered placement made to fit the displays attached now: no larger than the
  // display it is mostly on (or the first, when it is on none), at least kMinWidth x
  // kMinHeight, and moved so that it lies wholly on that display (a monitor that was
  // unplugged never leaves the window out of reach).
  static WindowGeometry FitToDisplays(const WindowGeometry& geometry, const Displays& displays);
  static constexpr int kMinWidth = 180, kMinHeight = 320;

  static constexpr const char* kKeyX = "Window.x";
  static constexpr const char* kKeyY = "Window.y";
  static constexpr const char* kKeyWidth = "Window.width";
  static constexpr const char* kKeyHeight = "Window.height";
  static constexpr const char* kKeyFullscreen = "Window.fullscreen";
};

}  // namespace platform
