#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 as a second
// choice), portrait 540x960 by default, resizable and high-DPI aware. Everything is in
// drawable pixels (the real framebuffer, which is larger than the window's points on a
// high-DPI screen); Screen follows the drawable size.
//
// While it exists the window pumps its events at the start of every frame (a PreFrame
// hook): mouse and touch become Input pointer events (origin bottom left), key presses
// Input key events, resizes Screen::SetSize, closing the window Engine::Quit().
//
// With SDL_VIDEODRIVER=offscreen there is no display at all: the same GL renderer draws into
// an EGL surface (Mesa's llvmpipe does it in software), which the screenshot tests use.
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace platform {

struct WindowOptions {
  std::string title = "Pizza";
  int width = 540;   // in window points
  int height = 960;
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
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
  bool isOffscreen() const;
  std::string videoDriver() const;
  bool isGles() const;  // the context is OpenGL ES (shaders then use "#version 300 es")

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
