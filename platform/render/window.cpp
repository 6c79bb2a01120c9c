/*
 * Opens the SDL window with its GL context and turns SDL events into the engine's input, focus and
 * quit calls. Create registers a PreFrame hook that runs PollEvents, so events are handled before
 * the frame's work. Impl holds the SDL handles and the conversions between window points, drawable
 * pixels and the area the game is shown in. Whatever changes the size or fullscreen state goes
 * through ApplyScreenSize, which tells Screen the new size, and RememberPlacement keeps the
 * windowed position for the way back from fullscreen.
 */
#include "platform/render/window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/input/sdl_input.h"
#include "platform/render/portrait_area.h"

namespace platform {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool gles = false;
  int hook = 0;
  SDL_FingerID primaryFinger = 0;
  bool fingerDown = false;
  bool fullscreen = false;
  float minAspect = 0.46153846f, maxAspect = 0.75f;
  // The window's own placement (points), kept up to date while it is not fullscreen.
  WindowGeometry windowed;
  std::function<void()> screenshotHandler;

  // The order matters: the hook goes first because it calls into this window, then the context,
  // then the window it was made for, and SDL video last. The checks let a half-built Impl from a
  // failed Create be torn down the same way.
  ~Impl() {
    if (hook) Engine::RemoveHook(hook);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  glm::ivec2 Drawable() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
  }
  glm::ivec2 Points() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
  }
  // Drawable pixels per window point: 2880 pixels across 1440 points give 2. A width of zero gives
  // 1 instead of a division by zero.
  float Scale() const {
    glm::ivec2 d = Drawable(), p = Points();
    return p.x > 0 ? static_cast<float>(d.x) / static_cast<float>(p.x) : 1.0f;
  }
  // A window uses its whole drawable area; fullscreen uses the part that PortraitArea picks for
  // the aspect limits. Pointer positions are converted with the same rectangle, so input matches
  // the picture.
  glm::ivec4 PresentRect() const {
    glm::ivec2 d = Drawable();
    return fullscreen ? PortraitArea(d, minAspect, maxAspect) : glm::ivec4(0, 0, d.x, d.y);
  }
  // An empty area is skipped, so Screen keeps its last usable size.
  void ApplyScreenSize() {
    glm::ivec4 r = PresentRect();
    // Density of a phone-like 160 dpi per point, times the high-DPI factor.
    if (r.z > 0 && r.w > 0) Screen::SetSize(r.z, r.w, 160.0f * Scale());
  }
  // Fullscreen, maximized and minimized states leave the stored values alone, so they keep
  // describing the ordinary window to return to.
  void RememberPlacement() {
    Uint32 flags = SDL_GetWindowFlags(window);
    if (fullscreen || (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) return;
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.width, &windowed.height);
  }
  void SetFullscreen(bool on) {
    if (on == fullscreen) return;
    // Must happen before the switch, while SDL still reports the windowed position and size.
    if (on) RememberPlacement();
    // The offscreen driver has no screen (its "desktop" is a fixed 1024x768): there the
    // window's own size stands for the screen, so tests can show any screen's fullscreen.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool offscreen = driver && std::string(driver) == "offscreen";
    // When SDL refuses, the function returns before the flag changes, so `fullscreen` keeps
    // matching the real state.
    if (!offscreen && SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      Debug::LogError(std::string("Error - cannot switch fullscreen ") + (on ? "on" : "off") + ": " + SDL_GetError());
      return;
    }
    fullscreen = on;
    // Puts the window back explicitly at the placement remembered before fullscreen.
    if (!on && !offscreen) {
      SDL_SetWindowSize(window, windowed.width, windowed.height);
      SDL_SetWindowPosition(window, windowed.x, windowed.y);
    }
    // Needed for the offscreen driver too: its window keeps its size, but PresentRect now gives
    // another area.
    ApplyScreenSize();
  }
  // F11 and F12 belong to the window; true when the event was one of them.
  bool HandleWindowKeys(const SDL_Event& e) {
    // Returning true makes PollEvents skip the event, so these key presses never reach the game's
    // input.
    if (e.type != SDL_KEYDOWN || !IsWindowKey(e.key.keysym.sym)) return false;
    if (e.key.repeat) return true;  // a held key acts once
    if (e.key.keysym.sym == SDLK_F11) {
      SetFullscreen(!fullscreen);
      return true;
    }
    if (e.key.keysym.sym == SDLK_F12) {
      if (screenshotHandler) screenshotHandler();
      return true;
    }
    return false;
  }
  static bool IsWindowKey(SDL_Keycode k) { return k == SDLK_F11 || k == SDLK_F12; }
  // Window points (origin top left) to pixels of the game's area (origin bottom left).
  glm::vec2 FromPoints(int x, int y) const {
    // Scales to pixels, flips y and takes off the area's corner. At scale 2 with a drawable height
    // of 1000 and the area at the bottom, y = 100 becomes 1000 - 200 = 800.
    float s = Scale();
    glm::ivec4 r = PresentRect();
    return {static_cast<float>(x) * s - static_cast<float>(r.x),
            static_cast<float>(Drawable().y) - static_cast<float>(y) * s - static_cast<float>(r.y)};
  }
  // SDL gives finger positions as 0 to 1 across the window with y downwards, so no point scale is
  // needed. In a drawable 1000 pixels high, y = 0.25 becomes 750 before the area's corner is taken
  // off.
  glm::vec2 FromNormalised(float x, float y) const {
    glm::ivec2 d = Drawable();
    glm::ivec4 r = PresentRect();
    return {x * static_cast<float>(d.x) - static_cast<float>(r.x),
            (1.0f - y) * static_cast<float>(d.y) - static_cast<float>(r.y)};
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

// Starts SDL, picks a placement, tries the two context kinds and hooks the window into the engine.
// Failures after SDL has started also clean up, because leaving the function destroys `impl`. The
// caller gets nullptr and, if it passed `error`, the reason.
std::unique_ptr<Window> Window::Create(const WindowOptions& o, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
    if (error) *error = why;
    return nullptr;
  };
  // Touch comes in as finger events; SDL's synthetic mouse copies would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Set before SDL video starts, since that is when this hint is read.
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, o.highDpi ? "0" : "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("cannot start SDL video: ") + SDL_GetError());

  auto impl = std::make_unique<Impl>();
  impl->minAspect = o.minAspect;
  impl->maxAspect = o.maxAspect;
  // Where it opens: the remembered placement, made to fit the displays there are now.
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  // At least one point each way. A remembered placement, if given, replaces these sizes below.
  impl->windowed.width = std::max(1, o.width);
  impl->windowed.height = std::max(1, o.height);
  if (o.remembered) {
    WindowGeometry::Displays displays;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
      SDL_Rect r;
      // A display whose usable area cannot be read is left out of the list for fitting.
      if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    WindowGeometry g = WindowGeometry::FitToDisplays(*o.remembered, displays);
    x = g.x, y = g.y;
    impl->windowed = g;
  }
  // The live state is Impl::fullscreen; geometry() fills this field in for callers. A remembered
  // fullscreen is applied further down, once the window exists.
  impl->windowed.fullscreen = false;
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;

  // First choice desktop GL 3.3 core; then GLES 3.0 (the same shaders, other header).
  struct Attempt {
    int profile, major, minor;
    bool gles;
  } attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
  std::string lastError;
  for (const Attempt& a : attempts) {
    // Clears what the previous attempt asked for. The attributes have to be set before the window
    // is created, because SDL chooses its pixel format from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene is drawn into our own targets; the window's buffer only receives the result.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    if (!impl->window) {
      impl->window = SDL_CreateWindow(o.title.c_str(), x, y, impl->windowed.width, impl->windowed.height, flags);
      if (!impl->window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context) {
      impl->gles = a.gles;
      break;
    }
    // Kept now, because later SDL calls can replace the message.
    lastError = SDL_GetError();
    // A window made for one context kind may refuse another; start it afresh.
    SDL_DestroyWindow(impl->window);
    impl->window = nullptr;
  }
  if (!impl->context) return fail("cannot create an OpenGL 3.3 or OpenGL ES 3.0 context: " + lastError);
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // -1 asks for adaptive sync, which lets a late frame through without waiting. Drivers without it
  // return an error, and plain sync is used instead.
  if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  // Reads back what the system really granted, which can differ from the request, and gives
  // fullscreen a placement to return to.
  impl->RememberPlacement();
  if (o.remembered && o.remembered->fullscreen) impl->SetFullscreen(true);
  // Covers a windowed start, where SetFullscreen has not announced a size yet.
  impl->ApplyScreenSize();

  std::unique_ptr<Window> w(new Window(std::move(impl)));
  Window* raw = w.get();
  // The hook captures a bare pointer. The Window lives on the heap, so its address holds when the
  // unique_ptr moves, and ~Impl removes the hook before the rest goes.
  w->impl_->hook = Engine::AddHook(Engine::Hook::PreFrame, [raw] { raw->PollEvents(); });
  return w;
}

// Empties the whole SDL queue on each call, so input does not lag behind by frames.
void Window::PollEvents() {
  Impl& m = *impl_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (m.HandleWindowKeys(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        Engine::Quit();
        break;
      case SDL_WINDOWEVENT:
        // SDL can report one resize with both events. Handling it twice does no harm, as both
        // calls just read the current state again.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
          m.ApplyScreenSize();
          m.RememberPlacement();
        } else if (e.window.event == SDL_WINDOWEVENT_MOVED)
          m.RememberPlacement();
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
          Engine::Quit();
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          Application::SetFocused(false);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          Application::SetFocused(true);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // A second guard beside the hint set in Create: mouse events made from touches are
        // dropped, since the finger cases below already handle them.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // Left is 0, right is 1, and the middle and any further buttons share 2.
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        glm::vec2 p = m.FromPoints(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN) Input::FeedPointerDown(p, b);
        else Input::FeedPointerUp(p, b);
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::FeedPointerMove(m.FromPoints(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
        // The game is one-finger: the first finger down is the pointer until it lifts.
        if (!m.fingerDown) {
          m.fingerDown = true;
          m.primaryFinger = e.tfinger.fingerId;
          Input::FeedPointerDown(m.FromNormalised(e.tfinger.x, e.tfinger.y), 0);
        }
        break;
      case SDL_FINGERMOTION:
        // Other fingers are ignored. If A goes down, then B, and A lifts, B's movement still does
        // nothing; the next finger to go down becomes the pointer.
        if (m.fingerDown && e.tfinger.fingerId == m.primaryFinger)
          Input::FeedPointerMove(m.FromNormalised(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        // Lifting a secondary finger must not release the pointer that the first one holds.
        if (m.fingerDown && e.tfinger.fingerId == m.primaryFinger) {
          m.fingerDown = false;
          Input::FeedPointerUp(m.FromNormalised(e.tfinger.x, e.tfinger.y), 0);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
      case SDL_CONTROLLERAXISMOTION:
        SdlInput::Handle(e);
        break;
      default:
        break;
    }
  }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }
void Window::MakeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }
glm::ivec2 Window::drawableSize() const { return impl_->Drawable(); }
glm::ivec2 Window::windowSize() const { return impl_->Points(); }
float Window::pixelScale() const { return impl_->Scale(); }

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(impl_->window, std::max(1, width), std::max(1, height));
  // Applied at once, so code that reads Screen right after this call sees the new size without
  // waiting for the resize event.
  impl_->ApplyScreenSize();
  impl_->RememberPlacement();
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

void Window::SetFullscreen(bool fullscreen) { impl_->SetFullscreen(fullscreen); }
bool Window::isFullscreen() const { return impl_->fullscreen; }
glm::ivec4 Window::presentRect() const { return impl_->PresentRect(); }

// In fullscreen the refresh does nothing, so the result pairs the last windowed position and size
// with fullscreen = true. That is the form Create accepts as `remembered`.
WindowGeometry Window::geometry() const {
  impl_->RememberPlacement();
  WindowGeometry g = impl_->windowed;
  g.fullscreen = impl_->fullscreen;
  return g;
}

void Window::SetPosition(int x, int y) {
  SDL_SetWindowPosition(impl_->window, x, y);
  impl_->RememberPlacement();
}

void Window::SetScreenshotHandler(std::function<void()> handler) { impl_->screenshotHandler = std::move(handler); }

std::string Window::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  // SDL returns null when no video driver is running, and a std::string cannot be built from null.
  return d ? d : "";
}

bool Window::isOffscreen() const { return videoDriver() == "offscreen"; }
// True when the desktop GL 3.3 attempt failed and the ES 3.0 one made the context, so shaders need
// the ES header.
bool Window::isGles() const { return impl_->gles; }

}  // namespace platform
