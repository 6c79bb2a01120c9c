#pragma once
// A game object: name, tag, layer, active flag, a Transform and an ordered list of
// components it owns. The World (scene registry) owns the objects themselves.
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"

namespace platform {

class GameObject : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // Creates an object in the current scene, optionally under a parent (local placement zero).
  static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
  // First active object with this name, or nullptr.
  static GameObject* Find(const std::string& name);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  // Destruction is deferred to the end of the frame; children go with their parent.
  static void Destroy(GameObject* obj);
  static void Destroy(Component* component);
  static void DestroyImmediate(GameObject* obj);
  // The object (and its children) survives scene loads.
  static void DontDestroyOnLoad(GameObject* obj);

  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroyed() const { return destroyRequested_; }
  bool dontDestroyOnLoad() const;
  bool CompareTag(const std::string& t) const { return tag == t; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->hooks_ = Component::HooksOf<T>();
    Attach(std::move(c));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    const auto& found = Lookup<T>();
    return found.empty() ? nullptr : static_cast<T*>(found.front());
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    const auto& found = Lookup<T>();
    std::vector<T*> out;
    out.reserve(found.size());
    for (void* p : found) out.push_back(static_cast<T*>(p));
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Routines hosted here; they stop when the object is destroyed or deactivated.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  // Engine bookkeeping; not for game code.
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> c);
  void OnHierarchyChanged(bool wasActiveInHierarchy);
  void PropagateActivation(bool nowActive);
  void RemoveDestroyedComponents();
  void InvalidateComponentCache() {
    lookupCache_.clear();
    hooksCache_ = -1;
  }
  // activeInHierarchy is cached; like the transform's world values, an invalid cache means
  // every descendant's is invalid too.
  void InvalidateActiveCache() {
    if (activeCache_ < 0) return;
    activeCache_ = -1;
    for (Transform* c : transform_.children()) c->gameObject()->InvalidateActiveCache();
  }
  // Which hooks some live component here overrides (the physics ones: contact delivery asks).
  uint16_t componentHooks() const;
  Routine::promise_type* routinesHead_ = nullptr;
  uint64_t order_ = 0;  // creation order, world-wide: the dispatch order of objects
  bool destroyRequested_ = false;
  bool persistent_ = false;

 private:
  // Component lookups by type are cached per object (a failed dynamic_cast costs a string
  // compare of type names, and the UI and physics ask every frame). The cache holds the
  // already-cast pointers and is dropped whenever the component list changes.
  template <typename T>
  const std::vector<void*>& Lookup() const {
    const std::type_info* type = &typeid(T);
    for (auto& entry : lookupCache_)
      if (entry.first == type) return entry.second;
    std::vector<void*> found;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) found.push_back(t);
    lookupCache_.emplace_back(type, std::move(found));
    return lookupCache_.back().second;
  }
  mutable std::vector<std::pair<const std::type_info*, std::vector<void*>>> lookupCache_;

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform_.children())
      c->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Transform transform_{this};
  bool activeSelf_ = true;
  mutable int8_t activeCache_ = -1;
  mutable int32_t hooksCache_ = -1;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace platform
