#include "game/menus/menu_controller.h"

#include <algorithm>

#include "game/data/save_data.h"
#include "game/menus/menu.h"
#include "game/menus/settings_menu.h"
#include "game/menus/sign_text.h"
#include "game/story/story_popups.h"
#include "platform/assets/addressables.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/core/debug.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/services/haptics.h"
#include "zenn/co.h"
#include "zenn/popup_manager.h"
#include "zenn/transition.h"

namespace game {
namespace {

std::shared_ptr<platform::AudioClip>& MusicSlot() {
  static std::shared_ptr<platform::AudioClip> clip;
  return clip;
}
bool g_musicRequested = false;
bool g_musicFailed = false;

}  // namespace

int MenuController::VisibleStars(int distanceItemsPurchased) {
  return std::clamp(distanceItemsPurchased, 0, 2) + 3;
}

float MenuController::StarRowX(int visible) {
  float t = static_cast<float>(visible - 3) / 2.0f;
  return kStarSpacing * (1.0f - t);
}

bool MenuController::Play() {
  if (SaveData::profile().nextOrderId == 1) {
    Zenn::Transition::ToScene("Tutorial");
    return true;
  }
  StoryPopups::QueueOrderBoard();
  Zenn::PopupManager::Close(false);
  return false;
}

std::shared_ptr<platform::AudioClip> MenuController::MusicClip() {
  if (!g_musicRequested) {
    g_musicRequested = true;
    platform::RegisterAudioClipLoader();
    // Rendering the tune takes a moment: it is made on a worker while the first frames run.
    platform::Addressables::LoadAssetAsync<platform::AudioClip>("MenuMusic", [](platform::AsyncHandle<platform::AudioClip>& h) {
      MusicSlot() = h.result;
      g_musicFailed = !h.result;
      if (!h.result) platform::Debug::LogError("Error - MenuController - the menu music could not be made");
    });
  }
  return MusicSlot();
}

void MenuController::Awake() {
  instance = this;
  SettingsMenu::play = [] { Play(); };
}

void MenuController::OnDestroy() {
  if (instance == this) instance.reset();
}

void MenuController::Start() {
  if (platform::Camera* cam = platform::Camera::main()) cam->postProcessing.enabled = false;
  StartMusic();
  Zenn::PopupManager::AddToQueue(std::make_shared<Menu>());
  auto& p = SaveData::profile();
  if (p.nextOrderId > 1) {
    if (nowHiring) nowHiring->SetActive(false);
  } else if (platform::Haptics::IsSupported()) {
    p.hapticsEnabled = true;
  }
  ShowRating();
}

void MenuController::ShowRating() {
  const int d = SaveData::profile().distanceItemsPurchased;
  if (d > 2 && nowHiring) {
    nowHiring->SetActive(true);
    if (auto* sign = nowHiring->GetComponentInChildren<SignText>(true)) sign->SetText(kTvText);
  }
  if (!starContainer) return;
  const int visible = VisibleStars(d);
  int i = 0;
  for (platform::Transform* star : starContainer->transform().children()) star->gameObject()->SetActive(i++ < visible);
  glm::vec3 at = starContainer->transform().localPosition();
  at.x = StarRowX(visible);
  starContainer->transform().SetLocalPosition(at);
}

void MenuController::StartMusic() {
  // The source exists even with sound off, so that switching sound on in the settings finds
  // it and starts it.
  platform::GameObject* go = platform::GameObject::Create("Menu Music");
  platform::GameObject::DontDestroyOnLoad(go);
  auto* source = go->AddComponent<platform::AudioSource>();
  source->loop = true;
  source->volume = kMusicVolume;
  source->playOnAwake = false;
  music = source;
  playingMenuMusic = SaveData::profile().soundEnabled;
  platform::Ref<platform::AudioSource> ref(source);
  platform::Ref<platform::GameObject> object(go);
  // Starts as soon as the tune is there (at once when the splash asked for it in time).
  Zenn::Co::WaitUntil([] { return MusicClip() != nullptr || g_musicFailed; })
      ->Then([ref] {
        if (!ref || ref->clip || !MusicClip()) return;
        ref->clip = MusicClip();
        // A tune that arrives late still plays on into the tutorial, as it would have.
        const std::string& scene = platform::SceneManager::activeSceneName();
        if (SaveData::profile().soundEnabled && (scene == "Menu" || scene == "Tutorial")) ref->Play();
      })
      ->Unscaled();
  // Leaving the menu: quieter into the tutorial and out after it, otherwise out at once.
  auto fade = [ref](float from, float to) {
    return [ref, from, to](float f) {
      if (ref) ref->volume = from + (to - from) * f;
    };
  };
  auto leftMenu = [] { return platform::SceneManager::activeSceneName() != "Menu"; };
  Zenn::Co::WaitUntil(leftMenu)
      ->Then([object, fade] {
    // Decided once the next scene is known.
    const bool tutorial = platform::SceneManager::activeSceneName() == "Tutorial";
    auto next = tutorial ? Zenn::Co::Animate(kMusicFadeTime, fade(kMusicVolume, kTutorialMusicVolume))
                               ->WaitUntil([] { return platform::SceneManager::activeSceneName() != "Tutorial"; })
                               ->Animate(kMusicFadeTime, fade(kTutorialMusicVolume, 0.0f))
                         : Zenn::Co::Animate(kMusicFadeTime, fade(kMusicVolume, 0.0f));
    next->Then([object] {
          if (object) platform::GameObject::Destroy(object.get());
          playingMenuMusic = false;
        })
        ->Unscaled();
      })
      ->Unscaled();
}

void MenuController::Update() {
  if (!reportedInteractive_) {
    Zenn::PopupManager* m = Zenn::PopupManager::instance();
    if (m && m->window && dynamic_cast<Menu*>(m->currentPopup.get())) {
      // The first frame whose play button takes a tap (the start-up benchmark waits for it).
      reportedInteractive_ = true;
      platform::Debug::Log("Menu: interactive " + std::to_string(static_cast<int>(platform::Time::realtimeSinceStartup() * 1000.0)) +
                           " ms after start");
    }
  }
  // The settings' sound switch plays and stops the source directly.
  if (music && music->clip) playingMenuMusic = music->isPlaying();
}

}  // namespace game
