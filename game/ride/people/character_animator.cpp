#include "game/ride/people/character_animator.h"

#include <cmath>

#include "platform/core/core.h"

namespace game {

void CharacterAnimator::SetTrigger(const std::string& trigger) {
  if (trigger != "changeAnimation" || !controller || controller->states.size() < 2) return;
  previous_ = state_;
  state_ = state_ == 0 ? 1 : 0;
  time_ = 0.0f;
  blend_ = 0.0f;
}

void CharacterAnimator::Start() { FindBones(); }

void CharacterAnimator::FindBones() {
  bones_.clear();
  std::vector<platform::Transform*> stack{&transform()};
  while (!stack.empty()) {
    platform::Transform* t = stack.back();
    stack.pop_back();
    const std::string& n = t->gameObject()->name;
    if (!bones_.count(n)) bones_[n] = Bone{t, platform::Ref<platform::GameObject>(t->gameObject()), t->localRotation()};
    for (platform::Transform* c : t->children()) stack.push_back(c);
  }
  bonesFound_ = true;
}

void CharacterAnimator::Apply(const Offsets& offsets) {
  for (const auto& [name, euler] : offsets) {
    auto it = bones_.find(name);
    if (it == bones_.end() || !it->second.object) continue;
    it->second.transform->SetLocalRotation(it->second.rest * platform::Transform::Euler(euler));
  }
}

void CharacterAnimator::Update() {
  if (!controller || controller->states.empty()) return;
  if (!bonesFound_) FindBones();
  float dt = platform::Time::deltaTime();
  time_ += dt;
  int s = std::min<int>(state_, static_cast<int>(controller->states.size()) - 1);
  Offsets now;
  controller->states[s](time_, now);
  if (blend_ < 1.0f && previous_ >= 0 && previous_ < static_cast<int>(controller->states.size())) {
    blend_ = controller->blendTime > 0.0f ? std::min(blend_ + dt / controller->blendTime, 1.0f) : 1.0f;
    Offsets before;
    controller->states[previous_](time_, before);
    // Blend bone by bone; a bone only one state moves blends from or to its rest.
    for (auto& [name, e] : before) now.try_emplace(name, glm::vec3(0.0f));
    for (auto& [name, e] : now) {
      auto b = before.find(name);
      glm::vec3 from = b == before.end() ? glm::vec3(0.0f) : b->second;
      e = from + (e - from) * blend_;
    }
  }
  Apply(now);
}

namespace {

float Wave(float t, float speed, float phase = 0.0f) { return std::sin(t * speed + phase); }

// Axes follow the humanoid: it faces +x with its left side at +z, so a bone turns about z to
// lean forward or back, about x to lean sideways, and about y to look left or right.
void Idle(float t, CharacterAnimator::Offsets& o) {
  o["Chest"] = {0.0f, 0.0f, 2.0f * Wave(t, 2.2f)};                        // breathing
  o["Hips"] = {1.5f * Wave(t, 0.9f), 0.0f, 0.0f};                         // weight shift
  o["Spine"] = {-1.5f * Wave(t, 0.9f), 0.0f, 0.0f};
  o["Head"] = {2.0f * Wave(t, 0.8f), 16.0f * Wave(t, 0.6f), 3.0f * Wave(t, 1.3f, 1.0f)};  // looking about
  o["UpperArm.L"] = {-6.0f - 2.0f * Wave(t, 2.2f), 0.0f, 3.0f * Wave(t, 1.1f)};
  o["UpperArm.R"] = {6.0f + 2.0f * Wave(t, 2.2f), 0.0f, -3.0f * Wave(t, 1.1f)};
  o["LowerArm.L"] = {0.0f, 0.0f, 10.0f};
  o["LowerArm.R"] = {0.0f, 0.0f, 10.0f};
}

void Waving(float t, CharacterAnimator::Offsets& o) {
  o["Chest"] = {3.0f, 0.0f, 2.0f * Wave(t, 2.6f)};
  o["Hips"] = {2.0f * Wave(t, 1.4f), 0.0f, 0.0f};
  o["Head"] = {-8.0f - 3.0f * Wave(t, 1.6f), -10.0f, 4.0f};
  // Right arm up beside the head, the forearm swinging to and fro.
  o["UpperArm.R"] = {150.0f, 0.0f, 10.0f};
  o["LowerArm.R"] = {20.0f + 28.0f * Wave(t, 9.0f), 0.0f, 0.0f};
  o["Hand.R"] = {10.0f * Wave(t, 9.0f, 0.5f), 0.0f, 0.0f};
  o["UpperArm.L"] = {-8.0f, 0.0f, 4.0f * Wave(t, 1.4f)};
  o["LowerArm.L"] = {0.0f, 0.0f, 12.0f};
}

}  // namespace

std::shared_ptr<const CharacterAnimator::Controller> CharacterAnimator::CustomerController() {
  static auto c = [] {
    auto ctl = std::make_shared<Controller>();
    ctl->name = "Customer";
    ctl->states = {Idle, Waving};
    return ctl;
  }();
  return c;
}

}  // namespace game
