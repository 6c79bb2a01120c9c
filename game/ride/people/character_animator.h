#pragma once
// Bone animation for the code-built characters. A controller holds the states (an idle and
// its alternative), each a clip: a function of time giving Euler offsets (degrees) for named
// bones on top of their rest rotations. The trigger "changeAnimation" moves to the other
// state with a short blend, as the customer's animation controller does.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace game {

class CharacterAnimator : public platform::Component {
 public:
  using Offsets = std::map<std::string, glm::vec3>;  // bone name → Euler offset in degrees
  using Clip = std::function<void(float time, Offsets& out)>;
  struct Controller {
    std::string name;
    std::vector<Clip> states;  // 0 is the entry state
    float blendTime = 0.25f;
  };

  std::shared_ptr<const Controller> controller;

  // "changeAnimation" toggles between the first two states; other names are ignored.
  void SetTrigger(const std::string& trigger);
  int state() const { return state_; }
  float stateTime() const { return time_; }

  void Start() override;
  void Update() override;

  // The customers' controller: 0 idle (breathing, looking about), 1 waving at the rider.
  static std::shared_ptr<const Controller> CustomerController();

 private:
  struct Bone {
    platform::Transform* transform;
    platform::Ref<platform::GameObject> object;
    glm::quat rest;
  };
  void FindBones();
  void Apply(const Offsets& offsets);

  std::map<std::string, Bone> bones_;
  bool bonesFound_ = false;
  int state_ = 0, previous_ = -1;
  float time_ = 0.0f, blend_ = 1.0f;
};

}  // namespace game
