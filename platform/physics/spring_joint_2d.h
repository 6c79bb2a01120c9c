#pragma once
// A spring between the two anchors: it pulls them towards `distance` apart with the given
// frequency (Hz) and damping ratio. A frequency of 0 makes the distance rigid.
// With autoConfigureDistance the distance is the anchors' distance when the joint is made.
#include "platform/physics/joint_2d.h"

namespace platform {

class SpringJoint2D : public Joint2D {
 public:
  bool autoConfigureDistance = true;
  float distance = 1.0f;
  float frequency = 1.0f;
  float dampingRatio = 0.0f;

  float currentLength() const;

 protected:
  b2Joint* Create(b2World* world, b2Body* bodyA, b2Body* bodyB) override;
  void PushSettings() override;
  bool NeedsRebuild() const override;
  void RememberBuild() override;

 private:
  float builtDistance_ = -1.0f;
  bool builtAuto_ = true;
  float builtFrequency_ = -1.0f, builtDamping_ = -1.0f;
};

}  // namespace platform
