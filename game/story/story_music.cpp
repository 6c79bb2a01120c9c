/*
 * Loads a scene's tune through the resource cache and plays it on an object of its own, with a
 * routine that waits for the next scene load, fades the volume and destroys the object.
 */
#include "game/story/story_music.h"

#include "game/data/save_data.h"
#include "game/menus/menu_controller.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "zenn/co.h"
#include "zenn/resources_cache.h"

namespace game {

std::shared_ptr<platform::AudioClip> StoryMusic::Clip(const std::string& recipe) {
  platform::RegisterAudioClipLoader();
  return Zenn::ResourcesCache::Load<platform::AudioClip>(platform::AudioClipPathForAddress(recipe));
}

platform::Ref<platform::AudioSource> StoryMusic::Start(std::shared_ptr<platform::AudioClip> clip, const std::string& scene) {
  // A null clip, sound switched off or menu music still playing gives an empty reference, so
  // callers must test the result.
  if (!clip || !SaveData::profile().soundEnabled || MenuController::playingMenuMusic) return {};
  platform::GameObject* go = platform::GameObject::Create(scene + " Music");
  platform::GameObject::DontDestroyOnLoad(go);
  auto* source = go->AddComponent<platform::AudioSource>();
  source->clip = std::move(clip);
  source->loop = true;
  source->volume = kVolume;
  source->Play();
  platform::Ref<platform::AudioSource> ref(source);
  platform::Ref<platform::GameObject> object(go);
  // The scene is left when the next one loads (even should it be the same scene again).
  const int load = platform::SceneManager::loadCount();
  // Comparing load counts, not scene names, also catches a reload.
  Zenn::Co::WaitUntil([load] { return platform::SceneManager::loadCount() != load; })
      ->Animate(kFadeTime,
                [ref](float f) {
                  // At 0.25 the volume is 0.3 × 0.75 = 0.225; the check covers a source destroyed
                  // before the fade ends.
                  if (ref) ref->volume = kVolume * (1.0f - f);
                })
      ->Then([object] {
        if (object) platform::GameObject::Destroy(object.get());
      })
      ->Unscaled();
  return ref;
}

}  // namespace game
