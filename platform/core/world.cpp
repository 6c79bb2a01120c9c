#include "platform/core/world.h"

#include <algorithm>
#include <string>

#include "platform/core/debug.h"

namespace platform {
namespace {

struct WorldState {
  std::vector<std::unique_ptr<GameObject>> objects;
  bool componentsToRemove = false;
};

WorldState& W() {
  static WorldState w;
  return w;
}

// Runs fn on each live, active, enabled component that existed when the pass began.
template <typename Fn>
void ForEachActive(Fn fn) {
  auto& objs = W().objects;
  size_t n = objs.size();
  for (size_t i = 0; i < n && i < objs.size(); ++i) {
    GameObject* g = objs[i].get();
    if (g->destroyRequested_ || !g->activeInHierarchy()) continue;
    size_t m = g->components().size();
    for (size_t j = 0; j < m && j < g->components().size(); ++j) {
      Component* c = g->components()[j].get();
      if (c->destroyRequested_ || !c->enabled() || !c->awoken_) continue;
      fn(c);
      if (g->destroyRequested_ || !g->activeInHierarchy()) break;
    }
  }
}

}  // namespace

GameObject* World::Add(std::unique_ptr<GameObject> obj) {
  W().objects.push_back(std::move(obj));
  return W().objects.back().get();
}

const std::vector<std::unique_ptr<GameObject>>& World::objects() { return W().objects; }
int World::objectCount() { return static_cast<int>(W().objects.size()); }

bool World::SafeCall(Component* c, const char* hook, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Error - ") + hook + " of " + (c->gameObject() ? c->gameObject()->name : "?") +
                    " failed: " + e.what());
  } catch (...) {
    Debug::LogError(std::string("Error - ") + hook + " failed with an unknown error");
  }
  if (std::string(hook) != "OnDestroy" && std::string(hook) != "OnDisable") c->SetEnabled(false);
  return false;
}

void World::RunStarts() {
  ForEachActive([](Component* c) {
    if (c->started_) return;
    c->started_ = true;
    SafeCall(c, "Start", [c] { c->Start(); });
  });
}

void World::RunFixedUpdate() {
  ForEachActive([](Component* c) {
    if (c->started_) SafeCall(c, "FixedUpdate", [c] { c->FixedUpdate(); });
  });
}

void World::RunUpdate() {
  ForEachActive([](Component* c) {
    if (c->started_) SafeCall(c, "Update", [c] { c->Update(); });
  });
}

void World::RunLateUpdate() {
  ForEachActive([](Component* c) {
    if (c->started_) SafeCall(c, "LateUpdate", [c] { c->LateUpdate(); });
  });
}

void World::NoteComponentDestroyed(GameObject*) { W().componentsToRemove = true; }

void World::FlushDestroyed() {
  auto& objs = W().objects;
  // Hooks may destroy more; go round until the frame is clean (bounded, just in case).
  for (int round = 0; round < 16; ++round) {
    bool any = false;
    if (W().componentsToRemove) {
      W().componentsToRemove = false;
      for (size_t i = 0; i < objs.size(); ++i)
        if (!objs[i]->destroyRequested_) objs[i]->RemoveDestroyedComponents();
    }
    std::vector<GameObject*> doomed;
    for (auto& o : objs)
      if (o->destroyRequested_) doomed.push_back(o.get());
    if (doomed.empty() && !W().componentsToRemove) return;
    for (GameObject* g : doomed) {
      any = true;
      g->StopAllCoroutines();
      for (size_t j = 0; j < g->components().size(); ++j) {
        Component* c = g->components()[j].get();
        if (c->enableNotified_) {
          c->enableNotified_ = false;
          SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
        }
      }
      for (size_t j = 0; j < g->components().size(); ++j) {
        Component* c = g->components()[j].get();
        if (c->awoken_) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
      }
    }
    // Unhook from surviving parents, then free.
    for (GameObject* g : doomed) {
      Transform& t = g->transform();
      if (t.parent() && !t.parent()->gameObject()->destroyRequested_) {
        auto& sib = const_cast<std::vector<Transform*>&>(t.parent()->children());
        sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
      }
    }
    std::vector<std::unique_ptr<GameObject>> dying;
    auto it = std::stable_partition(objs.begin(), objs.end(), [](auto& o) { return !o->destroyRequested_; });
    for (auto k = it; k != objs.end(); ++k) dying.push_back(std::move(*k));
    objs.erase(it, objs.end());
    dying.clear();
    if (!any && !W().componentsToRemove) return;
  }
}

void World::DestroySceneObjects() {
  for (auto& o : W().objects)
    if (!o->dontDestroyOnLoad()) GameObject::Destroy(o.get());
  FlushDestroyed();
}

void World::DestroyAll() {
  for (auto& o : W().objects) GameObject::Destroy(o.get());
  FlushDestroyed();
}

}  // namespace platform
