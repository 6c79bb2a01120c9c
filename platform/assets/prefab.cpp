/*
 * Keeps templates in a map by name behind a mutex and lets the resource system find them there
 * instead of in files. Register fills the map, Find hands out shared ownership, and Instantiate
 * runs the build function without taking the lock.
 */
#include "platform/assets/prefab.h"

#include <map>
#include <mutex>

#include "platform/assets/resources.h"

namespace platform {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<Prefab>> byName;
};

Registry& R() {
  static Registry r;
  return r;
}

// Resources::Load<Prefab>("Avatar") and ("prefabs/Avatar") both find the template.
const bool g_loaderRegistered = [] {
  Resources::RegisterLoader<Prefab>([](const std::string& path) {
    // prefabs/Avatar.json loses its folder and then its extension, leaving Avatar; .json is cut at
    // the end of the name alone.
    std::string name = path;
    if (name.rfind("prefabs/", 0) == 0) name = name.substr(8);
    if (auto dot = name.rfind(".json"); dot != std::string::npos && dot + 5 == name.size()) name.resize(dot);
    return Prefab::Find(name);
  });
  return true;
}();

}  // namespace

GameObject* Prefab::Instantiate(Transform* parent, bool worldPositionStays) const {
  GameObject* g = build_ ? build_() : nullptr;
  if (g && parent) g->transform().SetParent(parent, worldPositionStays);
  return g;
}

void Prefab::Register(const std::string& name, Build build) {
  (void)g_loaderRegistered;
  std::lock_guard lock(R().mutex);
  // Holders of a replaced template keep it alive through their shared_ptr; Find returns the new
  // one from here on.
  R().byName[name] = std::make_shared<Prefab>(name, std::move(build));
}

std::shared_ptr<Prefab> Prefab::Find(const std::string& name) {
  std::lock_guard lock(R().mutex);
  auto it = R().byName.find(name);
  return it == R().byName.end() ? nullptr : it->second;
}

std::vector<std::string> Prefab::Names() {
  std::lock_guard lock(R().mutex);
  std::vector<std::string> out;
  for (auto& [n, p] : R().byName) out.push_back(n);
  return out;
}

}  // namespace platform
