#pragma once
// A boost pad. When the rider's body (a collider tagged "Player") enters its trigger and the
// bike accepts a boost, the pad buzzes, plays its sound and flashes: over 0.35 s its arrows'
// "_Brightness" (the pad's second material), its glow's "_TintColor" alpha and the ride's
// colour grading brightness (from 20) fall back to nothing. A pad touched while a boost is
// running does nothing.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class AudioClip;
class MeshRenderer;
}  // namespace platform

namespace game {

class Boost : public platform::Component {
 public:
  static constexpr float kFlashTime = 0.35f;
  static constexpr float kGradeBrightness = 20.0f;

  platform::Ref<platform::MeshRenderer> boost;  // the pad; its second material has "_Brightness"
  platform::Ref<platform::MeshRenderer> glow;   // its material has "_TintColor"
  std::shared_ptr<platform::AudioClip> soundEffect;

  // Times this pad gave a boost.
  int boosts() const { return boosts_; }

  void Start() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;

 private:
  void Flash(float f);
  int boosts_ = 0;
};

}  // namespace game
