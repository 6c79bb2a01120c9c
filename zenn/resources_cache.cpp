#include "zenn/resources_cache.h"

#include "platform/core/debug.h"

namespace Zenn {

platform::GameObject* ResourcesCache::Instantiate(const std::string& path) { return Instantiate(path, nullptr, false); }

platform::GameObject* ResourcesCache::Instantiate(const std::string& path, platform::Transform* parent,
                                                  bool worldPositionStays) {
  auto prefab = LoadGameObject(path);
  if (!prefab) {
    platform::Debug::LogError("Error - ResourcesCache - cannot instantiate \"" + path + "\": no such template");
    return nullptr;
  }
  platform::GameObject* g = prefab->Instantiate(parent, worldPositionStays);
  if (!g) platform::Debug::LogError("Error - ResourcesCache - the template \"" + path + "\" built nothing");
  return g;
}

}  // namespace Zenn
