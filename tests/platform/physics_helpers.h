/*
 * Creates bare physics objects for the tests and records which contact calls reach an object. A
 * recorder is attached to a ball, the ground or a child object, and turns each call into a string
 * such as "enter:Ground", made of the kind and the other object's name. Tests run frames, then
 * check the order and number of those strings.
 */
#pragma once
// Small builders shared by the physics tests.
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace physics_test {

using namespace platform;

inline GameObject* Ball(glm::vec2 at, float radius = 0.5f, const std::string& name = "Ball") {
  GameObject* g = GameObject::Create(name);
  g->transform().SetPosition(glm::vec3(at, 0.0f));
  g->AddComponent<Rigidbody2D>();
  g->AddComponent<CircleCollider2D>()->radius = radius;
  return g;
}

// y is the top surface, so the box, one unit thick, is centred half a unit lower. Without a
// Rigidbody2D it stays fixed.
inline GameObject* Ground(float y = 0.0f, float halfWidth = 50.0f, const std::string& name = "Ground") {
  GameObject* g = GameObject::Create(name);
  g->transform().SetPosition(glm::vec3(0.0f, y - 0.5f, 0.0f));
  g->AddComponent<BoxCollider2D>()->size = glm::vec2(2.0f * halfWidth, 1.0f);
  return g;
}

// Records the physics calls it receives, in order.
class ContactRecorder : public Component {
 public:
  std::vector<std::string> calls;
  std::vector<Collision2D> collisions;
  std::function<void(const Collision2D&)> onEnter;
  std::function<void(Collider2D&)> onTriggerEnter;
  std::vector<std::string>* sink = nullptr;  // also logs here, as "Object/call", to outlive the recorder
  void OnCollisionEnter2D(const Collision2D& c) override {
    // Noted before the handler runs, so the call is on record even if the handler destroys an
    // object.
    Note("enter:" + c.gameObject->name);
    collisions.push_back(c);
    if (onEnter) onEnter(c);
  }
  void OnCollisionStay2D(const Collision2D& c) override { Note("stay:" + c.gameObject->name); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("exit:" + c.gameObject->name); }
  void OnTriggerEnter2D(Collider2D& o) override {
    Note("tenter:" + o.gameObject()->name);
    if (onTriggerEnter) onTriggerEnter(o);
  }
  void OnTriggerStay2D(Collider2D& o) override { Note("tstay:" + o.gameObject()->name); }
  void OnTriggerExit2D(Collider2D& o) override { Note("texit:" + o.gameObject()->name); }

  void Note(const std::string& call) {
    calls.push_back(call);
    if (sink) sink->push_back(gameObject()->name + "/" + call);
  }
  // Matches by prefix: "stay:" counts all stays, "stay:Ground" only those with names starting that
  // way.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (auto& c : calls)
      if (c.rfind(prefix, 0) == 0) ++n;
    return n;
  }
};

}  // namespace physics_test
