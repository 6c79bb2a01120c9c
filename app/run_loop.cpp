#include "app/run_loop.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/assets/addressables.h"
#include "platform/assets/player_prefs.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/render/desktop_screenshot.h"
#include "platform/render/null_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"
#include "zenn/aspect.h"
#include "zenn/cached_sound_effects.h"
#include "zenn/co.h"
#include "zenn/popup_manager.h"

namespace app {

RunLoop::RunLoop(const Options& options) : opt_(options) {}

RunLoop::~RunLoop() {
  renderer_.reset();
  window_.reset();
}

bool RunLoop::LimitReached() const {
  if (platform::Engine::quitRequested()) return true;
  if (opt_.frames && platform::Time::frameCount() >= *opt_.frames) return true;
  if (opt_.seconds && platform::Time::unscaledTime() >= *opt_.seconds - 1e-6) return true;
  return false;
}

bool RunLoop::CreateBackends() {
  using namespace platform;
  if (!opt_.headless) {
    std::string error;
    WindowOptions o;
    // The shapes the game is laid out for bound the portrait area of fullscreen.
    o.minAspect = Zenn::Aspect::k9195;
    o.maxAspect = Zenn::Aspect::k34;
    o.remembered = WindowGeometry::Load();
    window_ = Window::Create(o, &error);
    if (window_) {
      renderer_ = CreateRenderer(RendererKind::Gl, window_.get(), &error);
      if (!renderer_) window_.reset();
    }
    if (window_) {
      Renderer* renderer = renderer_.get();
      window_->SetScreenshotHandler([renderer] { DesktopScreenshot::Take(*renderer, PlayerPrefs::Directory()); });
    }
    if (!renderer_) {
      // With a frame or time limit (scripts, demos) the run still makes sense without a
      // picture; a player's open-ended session does not.
      if (!opt_.frames && !opt_.seconds) {
        std::fprintf(stderr, "pizza: cannot open a window (%s); try --headless, or SDL_VIDEODRIVER=offscreen\n",
                     error.c_str());
        return false;
      }
      Debug::LogError("Error - no window or OpenGL (" + error + "); running without a picture");
    }
  }
  if (!renderer_) {
    Screen::SetSize(540, 960);
    renderer_ = CreateRenderer(RendererKind::Null, nullptr);
    // With no picture to make, building draw lists every frame is wasted work.
    if (auto* null = dynamic_cast<NullRenderer*>(renderer_.get())) null->buildDrawLists = false;
  }
  renderer_->SetOverlayProvider([](DrawList2D& list) { UiSystem::BuildDrawList(list); });
  UiSystem::Install();
  return true;
}

int RunLoop::Run(const std::string& firstScene) {
  if (!CreateBackends()) return 1;
  platform::SceneManager::LoadSceneNow(firstScene);
  // The user-interface sounds are loaded once, after the first scene is up and what it asked
  // for has arrived (its first frame does not wait for them); the popup manager lives from
  // then on across every scene.
  Zenn::Co::WaitUntil([] { return platform::Addressables::pendingCount() == 0; })
      ->Then([] { Zenn::CachedSoundEffects::LoadClips(); })
      ->Unscaled();
  Zenn::PopupManager::Initialise();
  if (opt_.headless) RunHeadless();
  else RunRealTime();
  // A real desktop window opens where the player left it next time (offscreen runs are
  // tests and tools, which leave the store alone).
  if (window_ && !window_->isOffscreen()) platform::WindowGeometry::Save(window_->geometry());
  if (opt_.screenshot && !renderer_->Screenshot(*opt_.screenshot)) return 1;
  return 0;
}

void RunLoop::RunHeadless() {
  // Headless runs repeat exactly: fixed dt and loads delivered in request order.
  platform::Addressables::SetDeterministic(true);
  float dt = opt_.dt.value_or(1.0f / 60.0f);
  while (!LimitReached()) platform::Engine::Frame(dt);
}

void RunLoop::RunRealTime() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!LimitReached()) {
    auto frameStart = clock::now();
    float dt = opt_.dt ? *opt_.dt : std::chrono::duration<float>(frameStart - last).count();
    last = frameStart;
    platform::Engine::Frame(dt);
    // Vsync paces a real window; offscreen (or without vsync) keep to the target rate.
    int fps = platform::Time::targetFrameRate();
    if (fps > 0) {
      auto budget = std::chrono::duration<double>(1.0 / fps);
      auto spent = clock::now() - frameStart;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
}

nlohmann::ordered_json RunLoop::Summary() const {
  nlohmann::ordered_json s;
  s["scene"] = platform::SceneManager::activeSceneName();
  s["frames"] = platform::Time::frameCount();
  s["gameTime"] = platform::Time::time();
  s["unscaledTime"] = platform::Time::unscaledTime();
  s["seed"] = platform::Random::seed();
  s["renderer"] = renderer_ ? renderer_->deviceDescription() : "none";
  s["content"] = platform::Resources::ContentRoot().string();
  return s;
}

}  // namespace app
