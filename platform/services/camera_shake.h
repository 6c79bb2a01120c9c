#pragma once
// Camera shake for the camera rig. ShakeOnce starts a shake that fades in, then out, and
// adds Perlin-noise offsets to the rig's local position and rotation; several shakes sum.
// The offset is put on in LateUpdate (so the frame is drawn shaken) and taken off again
// after the frame is drawn, so game code never reads a shaken Transform.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class CameraShakeInstance {
 public:
  CameraShakeInstance(float magnitude, float roughness, float fadeInTime, float fadeOutTime);

  float magnitude;
  float roughness;  // how fast the noise moves
  glm::vec3 positionInfluence{0.15f};
  glm::vec3 rotationInfluence{1.0f};  // degrees per unit of magnitude

  // Advances by dt and returns the raw shake (each axis about -0.5..0.5 × magnitude × fade).
  glm::vec3 UpdateShake(float dt);
  bool finished() const { return !sustain_ && fade_ <= 0.0f; }
  float currentFade() const { return fade_; }

 private:
  float fadeIn_, fadeOut_;
  float fade_;
  bool sustain_;
  float tick_;
};

class CameraShaker : public Component {
 public:
  glm::vec3 defaultPositionInfluence{0.15f, 0.15f, 0.15f};
  glm::vec3 defaultRotationInfluence{1.0f, 1.0f, 1.0f};
  bool useUnscaledTime = false;

  // The shaker on the current camera rig (the last one enabled), or nullptr.
  static CameraShaker* instance();

  CameraShakeInstance* ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
  CameraShakeInstance* ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                                 const glm::vec3& positionInfluence, const glm::vec3& rotationInfluence);
  int activeShakes() const { return static_cast<int>(shakes_.size()); }
  // The offset of the frame being drawn (zero outside LateUpdate .. end of frame).
  const glm::vec3& positionOffset() const { return posOffset_; }
  const glm::vec3& rotationOffset() const { return rotOffset_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  ~CameraShaker() override;

  // Takes the offset off again (the engine does this after each frame is drawn).
  void RemoveOffset();

 private:
  std::vector<std::unique_ptr<CameraShakeInstance>> shakes_;
  glm::vec3 posOffset_{0.0f}, rotOffset_{0.0f};
  bool applied_ = false;
  glm::vec3 restPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 shakenPosition_{0.0f};
  glm::quat shakenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
