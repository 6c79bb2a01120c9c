/*
 * Runs the life cycle of game objects and their components: creation, activation down the
 * transform tree, and destruction in two steps. Destroy only sets flags and notifies World;
 * flagged components are let go later, in RemoveDestroyedComponents. Several paths can deliver
 * Awake, OnEnable and OnDisable, and they share awoken_ and enableNotified_ so that Awake comes
 * once and the other two alternate. The active state and the hook mask are cached, so whatever
 * changes them must also invalidate the cache.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/world.h"

namespace platform {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() { RoutineScheduler::StopAll(this); }

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  GameObject* g = World::Add(std::make_unique<GameObject>(name));
  if (parent) g->transform().SetParent(parent, false);
  return g;
}

GameObject* GameObject::Find(const std::string& name) {
  for (auto& o : World::objects())
    if (o->name == name && !o->destroyRequested_ && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (auto& o : World::objects())
    if (o->tag == tag && !o->destroyRequested_ && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// Flags the whole subtree, so the searches above skip the children at once as well.
static void MarkDestroyed(GameObject* g) {
  g->destroyRequested_ = true;
  for (Transform* c : g->transform().children()) MarkDestroyed(c->gameObject());
}

void GameObject::Destroy(GameObject* obj) {
  if (!obj || obj->destroyRequested_) return;
  MarkDestroyed(obj);
  World::NoteObjectDestroyed();
}

void GameObject::Destroy(Component* c) {
  if (!c || c->destroyRequested_) return;
  c->destroyRequested_ = true;
  // The hook mask leaves out flagged components, so it has to be worked out again.
  if (c->gameObject()) c->gameObject()->InvalidateComponentCache();
  World::NoteComponentDestroyed(c->gameObject());
}

void GameObject::DestroyImmediate(GameObject* obj) {
  if (!obj) return;
  Destroy(obj);
  World::FlushDestroyed();
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  // The flag is kept on the root alone and dontDestroyOnLoad() reads it there, so a whole tree
  // shares one answer, and an object moved under another root takes that root's.
  if (obj) obj->transform().root()->gameObject()->persistent_ = true;
}

bool GameObject::dontDestroyOnLoad() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->persistent_;
}

bool GameObject::activeInHierarchy() const {
  // A negative value means not known yet. Working it out asks the parent, which fills the caches
  // of the ancestors on the way up.
  if (activeCache_ < 0) {
    const Transform* p = transform_.parent();
    activeCache_ = activeSelf_ && (!p || p->gameObject()->activeInHierarchy()) ? 1 : 0;
  }
  return activeCache_ == 1;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag changes, and the cache dropped before the second read. Under an
  // inactive parent both reads are false, so only the flag changes and no hook runs.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  InvalidateActiveCache();
  bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

// The caller has to take wasActive before it moves the object, as the old state cannot be
// recovered here.
void GameObject::OnHierarchyChanged(bool wasActive) {
  bool now = activeInHierarchy();
  if (wasActive != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  // Routines end before any OnDisable runs, and activating the object again does not bring them
  // back.
  if (!nowActive) StopAllCoroutines();
  // Index loops: hooks may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyRequested_) continue;
    if (nowActive) {
      if (!c->awoken_) {
        c->awoken_ = true;
        World::NoteAwoken(c);
        World::SafeCall(c, "Awake", [c] { c->Awake(); });
      }
      // Checked again after Awake, which may have disabled the component or deactivated the
      // object. A disabled component still gets its Awake above.
      if (c->enabled() && !c->enableNotified_ && activeInHierarchy()) {
        c->enableNotified_ = true;
        World::SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
      }
    } else if (c->enableNotified_) {
      // Cleared before the call, so a hook that disables the component again does not get a second
      // OnDisable.
      c->enableNotified_ = false;
      World::SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
    }
  }
  // A copy, because hooks may reparent children. A child switched off itself was inactive before
  // and remains so, hence its branch is skipped.
  auto kids = transform_.children();
  for (Transform* child : kids)
    if (child->gameObject()->activeSelf_) child->gameObject()->PropagateActivation(nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner and order are set before Awake, which may already use them. On an inactive object
  // Awake waits for PropagateActivation.
  raw->gameObject_ = this;
  raw->order_ = World::NextComponentOrder();
  components_.push_back(std::move(c));
  InvalidateComponentCache();
  if (activeInHierarchy()) {
    raw->awoken_ = true;
    World::NoteAwoken(raw);
    World::SafeCall(raw, "Awake", [raw] { raw->Awake(); });
    if (raw->enabled() && !raw->enableNotified_ && !raw->destroyRequested_ && activeInHierarchy()) {
      raw->enableNotified_ = true;
      World::SafeCall(raw, "OnEnable", [raw] { raw->OnEnable(); });
    }
  }
}

void GameObject::RemoveDestroyedComponents() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroyRequested_) continue;
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      World::SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // A component that never woke gets no OnDestroy. Deletion waits for the separate pass below,
    // so these hooks can still reach the sibling components.
    if (c->awoken_) World::SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
  }
  // World has to drop its pointers while the components still exist.
  for (auto& c : components_)
    if (c->destroyRequested_) World::Forget(c.get());
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [](auto& c) { return c->destroyRequested_; }),
                    components_.end());
  InvalidateComponentCache();
}

uint16_t GameObject::componentHooks() const {
  // Negative means stale. The mask joins the bits of the components: one with Update (4) and one
  // with LateUpdate (8) give 12.
  if (hooksCache_ < 0) {
    uint16_t m = 0;
    for (auto& c : components_)
      if (!c->destroyRequested_) m |= c->hooks_;
    hooksCache_ = m;
  }
  return static_cast<uint16_t>(hooksCache_);
}

void GameObject::StartCoroutine(Routine routine) { RoutineScheduler::Start(this, std::move(routine)); }
void GameObject::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // On an inactive object only the flag changes; OnEnable then comes with the activation.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyRequested_) return;
  if (e) {
    if (!awoken_) {
      awoken_ = true;
      World::NoteAwoken(this);
      World::SafeCall(this, "Awake", [this] { Awake(); });
    }
    if (!enableNotified_) {
      enableNotified_ = true;
      World::SafeCall(this, "OnEnable", [this] { OnEnable(); });
    }
  } else if (enableNotified_) {
    enableNotified_ = false;
    World::SafeCall(this, "OnDisable", [this] { OnDisable(); });
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::StartCoroutine(Routine routine) { gameObject_->StartCoroutine(std::move(routine)); }
void Component::StopAllCoroutines() { gameObject_->StopAllCoroutines(); }

}  // namespace platform
