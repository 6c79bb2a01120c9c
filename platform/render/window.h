#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 as a second
// choice), portrait 540x960 by default, resizable and high-DPI aware. Everything is in
// drawable pixels (the real framebuffer, which is larger than the window's points on a
// high-DPI screen); Screen follows the drawable size.
//
// While it exists the window pumps its events at the start of every frame (a PreFrame
// hook): mouse and touch become Input pointer events (origin bottom left), key presses
// Input key events, resizes Screen::SetSize, closing the window Engine::Quit(), focus changes
// Application::SetFocused; F11 toggles fullscreen and F12 calls the screenshot handler.
//
// With SDL_VIDEODRIVER=offscreen there is no display at all: the same GL renderer draws into
// an EGL surface (Mesa's llvmpipe does it in software), which the screenshot tests use.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/window_geometry.h"

namespace platform {

struct WindowOptions {
  std::string title = "Pizza";
  int width = 540;   // in window points
  int height = 960;
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  // Where the player left the window last time (fitted to the displays attached now);
  // unset: centred at width x height.
  std::optional<WindowGeometry> remembered;
  // Fullscreen shows the game in a centred portrait area whose width / height stays in
  // this range (the shapes the game is laid out for); see PortraitArea.
  float minAspect = 0.46153846f;
  float maxAspect = 0.75f;
};

class Window {
 public:
  // nullptr with the reason in *error when SDL video or a GL context cannot be had.
  static std::unique_ptr<Window> Create(const WindowOptions& options = {}, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Reads every pending event and feeds Input/Screen/Engine (the PreFrame hook calls it).
  void PollEvents();
  void SwapBuffers();
  void MakeCurrent();

  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;
  float pixelScale() const;  // drawable pixels per window point
  void SetSize(int width, int height);
  void SetTitle(const std::string& title);

  // Desktop fullscreen (the window covers its display): the game is drawn in presentRect,
  // a centred portrait area, with dark bars beside it. F11 toggles it.
  void SetFullscreen(bool fullscreen);
  bool isFullscreen() const;
  // Where the game's frame is shown, in drawable pixels (x, y from the bottom left, width,
  // height): the whole drawable in a window, the portrait area in fullscreen. Screen has
  // its size; pointer positions are relative to it.
  glm::ivec4 presentRect() const;
  // The placement to remember: the window's position and size in points, or, while
  // fullscreen, those it had before, with the fullscreen flag.
  WindowGeometry geometry() const;
  void SetPosition(int x, int y);
  // F12: what runs when the player asks for a screenshot (empty: nothing).
  void SetScreenshotHandler(std::function<void()> handler);
  bool isOffscreen() const;
  std::string videoDriver() const;
  bool isGles() const;  // the context is OpenGL ES (shaders then use "#version 300 es")

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
