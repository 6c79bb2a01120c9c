#include "platform/core/world.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/core/debug.h"

namespace platform {
namespace {

// The components one pass visits, in dispatch order: by object creation, then attach order.
// Entries join when their component is awoken and leave when it is freed (or, for Start,
// once started). A pass may run into changes it causes itself: entries are nulled rather
// than erased while it runs, and one inserted behind its cursor moves the cursor on.
struct HookList {
  struct Key {
    uint64_t object = 0, component = 0;
    bool operator<(const Key& o) const { return object != o.object ? object < o.object : component < o.component; }
  };
  static Key KeyOf(const Component* c) { return {c->gameObject()->order_, c->order_}; }

  std::vector<Component*> items;
  size_t cursor = 0;    // the entry being called while a pass runs
  Key current;          // its key (it may be freed during its own call)
  bool running = false;
  bool holes = false;   // nulled entries to drop when the pass ends

  // Position of c, or items.size() when it is not listed.
  size_t Find(const Component* c) const {
    if (holes) {
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == c) return i;
      return items.size();
    }
    Key k = KeyOf(c);
    auto it = std::lower_bound(items.begin(), items.end(), k,
                               [](const Component* x, const Key& y) { return KeyOf(x) < y; });
    return it != items.end() && *it == c ? static_cast<size_t>(it - items.begin()) : items.size();
  }

  void Insert(Component* c) {
    Key k = KeyOf(c);
    size_t at = items.size();
    if (holes) {
      // Holes keep their places, so the listed entries stay in order around them.
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i] && k < KeyOf(items[i])) {
          at = i;
          break;
        }
    } else {
      at = static_cast<size_t>(std::upper_bound(items.begin(), items.end(), k,
                                                [](const Key& x, const Component* y) { return x < KeyOf(y); }) -
                               items.begin());
    }
    if (running && k < current) at = std::min(at, cursor);  // only holes lie between
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), c);
    if (running && at <= cursor) ++cursor;
  }

  void Remove(size_t i) {
    if (running) {
      items[i] = nullptr;
      holes = true;
    } else {
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  void Forget(const Component* c) {
    size_t i = Find(c);
    if (i < items.size()) Remove(i);
  }

  // Whether a pass is calling a component of g now.
  bool Visiting(const GameObject* g) const { return running && current.object == g->order_; }

  // Calls fn(c) on each live, active, enabled, awoken entry in order; fn returns false to
  // take the entry off the list. Objects made during the pass wait for the next one.
  template <typename Fn>
  void Pass(uint64_t lastObject, Fn fn) {
    if (running) return;  // not from inside itself
    running = true;
    for (cursor = 0; cursor < items.size(); ++cursor) {
      Component* c = items[cursor];
      if (!c) continue;
      GameObject* g = c->gameObject();
      if (g->order_ > lastObject) break;
      if (g->destroyRequested_ || !g->activeInHierarchy()) continue;
      if (c->destroyRequested_ || !c->enabled() || !c->awoken_) continue;
      current = KeyOf(c);
      if (!fn(c)) Remove(cursor);
    }
    running = false;
    if (holes) {
      items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
      holes = false;
    }
  }
};

struct WorldState {
  std::vector<std::unique_ptr<GameObject>> objects;
  bool componentsToRemove = false;
  bool objectsToRemove = false;  // some object was marked since the last flush looked
  uint64_t nextObject = 1, nextComponent = 1;
  uint64_t startPass = 0;
  HookList starts, fixedUpdates, updates, lateUpdates;
};

WorldState& W() {
  static WorldState w;
  return w;
}

}  // namespace

GameObject* World::Add(std::unique_ptr<GameObject> obj) {
  obj->order_ = W().nextObject++;
  W().objects.push_back(std::move(obj));
  return W().objects.back().get();
}

const std::vector<std::unique_ptr<GameObject>>& World::objects() { return W().objects; }
int World::objectCount() { return static_cast<int>(W().objects.size()); }

void World::Failed(Component* c, const char* hook, const char* what) {
  if (what)
    Debug::LogError(std::string("Error - ") + hook + " of " + (c->gameObject() ? c->gameObject()->name : "?") +
                    " failed: " + what);
  else
    Debug::LogError(std::string("Error - ") + hook + " failed with an unknown error");
  if (std::string(hook) != "OnDestroy" && std::string(hook) != "OnDisable") c->SetEnabled(false);
}

uint64_t World::NextComponentOrder() { return W().nextComponent++; }

void World::NoteAwoken(Component* c) {
  auto& w = W();
  uint16_t h = c->hooks_;
  if (h & Component::kFrameHooks) {
    // Joining the running Start pass: the pass reaches it unless its object is the one being
    // visited (whose components were counted when the pass got there).
    if (w.starts.Visiting(c->gameObject())) c->skipPass_ = w.startPass;
    w.starts.Insert(c);
  }
  if (h & Component::kFixedUpdateHook) w.fixedUpdates.Insert(c);
  if (h & Component::kUpdateHook) w.updates.Insert(c);
  if (h & Component::kLateUpdateHook) w.lateUpdates.Insert(c);
}

void World::Forget(Component* c) {
  if (!c->awoken_) return;
  auto& w = W();
  uint16_t h = c->hooks_;
  if ((h & Component::kFrameHooks) && !c->started_) w.starts.Forget(c);
  if (h & Component::kFixedUpdateHook) w.fixedUpdates.Forget(c);
  if (h & Component::kUpdateHook) w.updates.Forget(c);
  if (h & Component::kLateUpdateHook) w.lateUpdates.Forget(c);
}

void World::RunStarts() {
  auto& w = W();
  if (w.starts.items.empty()) return;
  uint64_t pass = ++w.startPass;
  w.starts.Pass(w.nextObject - 1, [pass](Component* c) {
    if (c->skipPass_ == pass) return true;
    c->started_ = true;
    if (c->hooks_ & Component::kStartHook) SafeCall(c, "Start", [c] { c->Start(); });
    return false;
  });
}

void World::RunFixedUpdate() {
  W().fixedUpdates.Pass(W().nextObject - 1, [](Component* c) {
    if (c->started_) SafeCall(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    return true;
  });
}

void World::RunUpdate() {
  W().updates.Pass(W().nextObject - 1, [](Component* c) {
    if (c->started_) SafeCall(c, "Update", [c] { c->Update(); });
    return true;
  });
}

void World::RunLateUpdate() {
  W().lateUpdates.Pass(W().nextObject - 1, [](Component* c) {
    if (c->started_) SafeCall(c, "LateUpdate", [c] { c->LateUpdate(); });
    return true;
  });
}

void World::NoteComponentDestroyed(GameObject*) { W().componentsToRemove = true; }
void World::NoteObjectDestroyed() { W().objectsToRemove = true; }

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
    // Most frames destroy nothing: then there is no need to look through every object.
    if (!W().objectsToRemove && !W().componentsToRemove) return;
    W().objectsToRemove = false;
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
    // Off the passes, unhook from surviving parents, then free.
    for (GameObject* g : doomed) {
      for (auto& c : g->components()) Forget(c.get());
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
