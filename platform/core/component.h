#pragma once
// A behaviour attached to a game object, with the usual engine hooks.
//
// Awake runs once when the component first finds its object active (at AddComponent,
// or at the object's activation); OnEnable/OnDisable whenever it becomes (in)active;
// Start once before its first FixedUpdate or Update; OnDestroy when it is destroyed at
// the end of the frame. The physics hooks are delivered to every component of the
// collider's object after the physics step.
//
// The engine calls the per-frame, per-step and physics hooks only on components whose class
// overrides them (found from the type at AddComponent): a hook left as the empty one here
// costs nothing. Order and timing are the same as if every component were called.
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;

  // Routines run on this component's game object.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

  // The hooks a class overrides, as bits.
  enum HookBits : uint16_t {
    kStartHook = 1 << 0,
    kFixedUpdateHook = 1 << 1,
    kUpdateHook = 1 << 2,
    kLateUpdateHook = 1 << 3,
    kCollisionEnterHook = 1 << 4,
    kCollisionStayHook = 1 << 5,
    kCollisionExitHook = 1 << 6,
    kTriggerEnterHook = 1 << 7,
    kTriggerStayHook = 1 << 8,
    kTriggerExitHook = 1 << 9,
    kFrameHooks = kStartHook | kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
    kAllHooks = 0x3ff,
  };
  template <typename T>
  static constexpr uint16_t HooksOf();

  // Engine bookkeeping; not for game code.
  uint16_t hooks_ = kAllHooks;  // set by AddComponent from the component's type
  uint64_t order_ = 0;          // attach order, world-wide: the dispatch order within an object
  uint64_t skipPass_ = 0;       // the Start pass that must not call it (added during that pass)
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyRequested_ = false;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
};

// A hook counts as overridden when the name found in T is no longer Component's own.
template <typename T>
constexpr uint16_t Component::HooksOf() {
  static_assert(std::is_base_of_v<Component, T>);
  uint16_t m = 0;
  using Plain = void (Component::*)();
  using OnCollision = void (Component::*)(const Collision2D&);
  using OnTrigger = void (Component::*)(Collider2D&);
  if constexpr (!std::is_same_v<decltype(&T::Start), Plain>) m |= kStartHook;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) m |= kFixedUpdateHook;
  if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) m |= kUpdateHook;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) m |= kLateUpdateHook;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), OnCollision>) m |= kCollisionEnterHook;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay2D), OnCollision>) m |= kCollisionStayHook;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit2D), OnCollision>) m |= kCollisionExitHook;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), OnTrigger>) m |= kTriggerEnterHook;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), OnTrigger>) m |= kTriggerStayHook;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), OnTrigger>) m |= kTriggerExitHook;
  return m;
}

}  // namespace platform
