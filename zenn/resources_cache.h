#pragma once
// Built-in resources loaded once per run. Each kind has its own dictionary keyed by path;
// a path that names nothing is stored as none too, so a missing resource costs one lookup,
// not one per call. Entries are never evicted. Main thread only (no lock).
//
// A kind with no loader registered yet is not cached: the error is logged and the next
// call tries again, so a load made before start-up finished cannot poison the cache.
//
// Not yet:
//   sprites / LoadSprite(path) - needs the one platform Sprite type and its loader
//     (platform/ui and platform/render each have a sprite in the making); one line on Load<T>.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace Zenn {

class ResourcesCache {
 public:
  template <typename T>
  using Dictionary = std::unordered_map<std::string, std::shared_ptr<T>>;

  // The dictionary for one kind of resource.
  template <typename T>
  static Dictionary<T>& Entries() {
    static Dictionary<T> entries;
    return entries;
  }

  // The stored entry for path, loading it through platform::Resources the first time.
  // nullptr when the path names nothing (and it will not be looked up again).
  template <typename T>
  static std::shared_ptr<T> Load(const std::string& path) {
    auto& entries = Entries<T>();
    auto it = entries.find(path);
    if (it != entries.end()) return it->second;
    if (!platform::Resources::HasLoader<T>()) {
      NoLoader(path);
      return nullptr;
    }
    return entries.emplace(path, platform::Resources::Load<T>(path)).first->second;
  }

  static Dictionary<platform::Texture>& textures() { return Entries<platform::Texture>(); }
  static Dictionary<platform::Material>& materials() { return Entries<platform::Material>(); }
  static Dictionary<platform::Prefab>& gameObjects() { return Entries<platform::Prefab>(); }
  static Dictionary<platform::AudioClip>& audioClips() { return Entries<platform::AudioClip>(); }

  static std::shared_ptr<platform::Texture> LoadTexture(const std::string& path) {
    return Load<platform::Texture>(path);
  }
  static std::shared_ptr<platform::Material> LoadMaterial(const std::string& path) {
    return Load<platform::Material>(path);
  }
  // An object template ("Avatar", "Pizza Receipt Item", a popup's template name).
  static std::shared_ptr<platform::Prefab> LoadGameObject(const std::string& path) {
    return Load<platform::Prefab>(path);
  }

  // A sound by resource path ("sounds/Click.json") or name ("Click").
  static std::shared_ptr<platform::AudioClip> LoadAudioClip(const std::string& path);

  // A new copy of the template at path, at the scene root. nullptr, with an error in the
  // log, when the path names no template.
  static platform::GameObject* Instantiate(const std::string& path);
  // The same as a child of parent; worldPositionStays keeps the template's world placement,
  // otherwise its local placement.
  static platform::GameObject* Instantiate(const std::string& path, platform::Transform* parent,
                                           bool worldPositionStays);

 private:
  static void NoLoader(const std::string& path);
};

}  // namespace Zenn
