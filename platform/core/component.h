#pragma once
// A behaviour attached to a game object, with the usual engine hooks.
//
// Awake runs once when the component first finds its object active (at AddComponent,
// or at the object's activation); OnEnable/OnDisable whenever it becomes (in)active;
// Start once before its first FixedUpdate or Update; OnDestroy when it is destroyed at
// the end of the frame. The physics hooks are delivered to every component of the
// collider's object after the physics step.
#include <string>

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

  // Engine bookkeeping; not for game code.
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyRequested_ = false;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
};

}  // namespace platform
