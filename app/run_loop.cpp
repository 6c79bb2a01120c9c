#include "app/run_loop.h"

#include "platform/assets/addressables.h"
#include "platform/core/core.h"
#include "zenn/cached_sound_effects.h"

namespace app {

bool RunLoop::LimitReached() const {
  if (platform::Engine::quitRequested()) return true;
  if (opt_.frames && platform::Time::frameCount() >= *opt_.frames) return true;
  if (opt_.seconds && platform::Time::unscaledTime() >= *opt_.seconds - 1e-6) return true;
  return false;
}

int RunLoop::Run(const std::string& firstScene) {
  platform::SceneManager::LoadSceneNow(firstScene);
  // The user-interface sounds are loaded once, after the first scene is up.
  Zenn::CachedSoundEffects::LoadClips();
  return RunHeadless();
}

int RunLoop::RunHeadless() {
  // Headless runs repeat exactly: fixed dt and loads delivered in request order.
  platform::Addressables::SetDeterministic(true);
  platform::Screen::SetSize(540, 960);
  float dt = opt_.dt.value_or(1.0f / 60.0f);
  while (!LimitReached()) platform::Engine::Frame(dt);
  return 0;
}

nlohmann::ordered_json RunLoop::Summary() const {
  nlohmann::ordered_json s;
  s["scene"] = platform::SceneManager::activeSceneName();
  s["frames"] = platform::Time::frameCount();
  s["gameTime"] = platform::Time::time();
  s["unscaledTime"] = platform::Time::unscaledTime();
  s["seed"] = platform::Random::seed();
  return s;
}

}  // namespace app
