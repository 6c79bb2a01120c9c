/*
 * Adds summed noise offsets to a Transform for the drawing of one frame. LateUpdate clears any
 * leftover offset, advances the shakes, records the resting pose and applies the sum; a PostFrame
 * hook then calls RemoveOffset on the enabled shakers. The list of shakers, in order of enabling,
 * serves both the hook and instance().
 */
#include "platform/services/camera_shake.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/services/perlin_noise.h"

namespace platform {
namespace {

std::vector<CameraShaker*>& Shakers() {
  static auto* v = new std::vector<CameraShaker*>;  // outlives objects destroyed at exit
  return *v;
}

// The hook is added once and stays, so it looks up the current list on each run instead of
// capturing a shaker.
void InstallHook() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // After the frame is drawn, before the next frame's logic.
  Engine::AddHook(Engine::Hook::PostFrame, [] {
    auto copy = Shakers();
    for (CameraShaker* s : copy) s->RemoveOffset();
  });
}

}  // namespace

CameraShakeInstance::CameraShakeInstance(float magnitude_, float roughness_, float fadeInTime, float fadeOutTime)
    : magnitude(magnitude_), roughness(roughness_), fadeIn_(std::max(0.0f, fadeInTime)),
      fadeOut_(std::max(0.0f, fadeOutTime)) {
  sustain_ = fadeIn_ > 0.0f;  // rising until the fade-in is done, then only falling
  // Without a fade-in the shake starts at full strength, and UpdateShake never divides by a zero
  // fadeIn_.
  fade_ = sustain_ ? 0.0f : 1.0f;
  // A random starting place in the noise keeps shakes with equal settings from moving alike.
  tick_ = Random::Range(-100.0f, 100.0f);
}

glm::vec3 CameraShakeInstance::UpdateShake(float dt) {
  // Each axis follows a different line through the noise, and subtracting 0.5 centres the samples
  // around zero.
  glm::vec3 raw(PerlinNoise::Sample(tick_, 0.0f) - 0.5f, PerlinNoise::Sample(0.0f, tick_) - 0.5f,
                PerlinNoise::Sample(tick_, tick_) - 0.5f);
  if (sustain_) {
    // With a fade-in of 0.5 s and dt 0.1, the fade rises by 0.2 per call.
    fade_ += dt / fadeIn_;
    if (fade_ >= 1.0f) {
      fade_ = 1.0f;
      sustain_ = false;
    }
  } else {
    // A zero fade-out drops to 0 in the first falling update, which therefore returns no offset.
    fade_ = fadeOut_ > 0.0f ? std::max(0.0f, fade_ - dt / fadeOut_) : 0.0f;
  }
  // The noise slows down as the shake dies away.
  tick_ += dt * roughness * (sustain_ ? 1.0f : fade_);
  return raw * magnitude * fade_;
}

CameraShaker* CameraShaker::instance() { return Shakers().empty() ? nullptr : Shakers().back(); }

CameraShakeInstance* CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
  return ShakeOnce(magnitude, roughness, fadeInTime, fadeOutTime, defaultPositionInfluence, defaultRotationInfluence);
}

CameraShakeInstance* CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                                             const glm::vec3& posInfluence, const glm::vec3& rotInfluence) {
  auto s = std::make_unique<CameraShakeInstance>(magnitude, roughness, fadeInTime, fadeOutTime);
  s->positionInfluence = posInfluence;
  s->rotationInfluence = rotInfluence;
  shakes_.push_back(std::move(s));
  // shakes_ keeps ownership; the pointer dangles once LateUpdate has erased the finished shake.
  return shakes_.back().get();
}

void CameraShaker::OnEnable() {
  InstallHook();
  auto& v = Shakers();
  // Removing it first prevents duplicates and moves a shaker enabled again to the end, where
  // instance() looks.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  v.push_back(this);
}

void CameraShaker::OnDisable() {
  // Once off the list the hook no longer reaches this shaker, so the offset has to come off now.
  RemoveOffset();
  auto& v = Shakers();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

CameraShaker::~CameraShaker() {
  auto& v = Shakers();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void CameraShaker::LateUpdate() {
  // An offset still on would otherwise be recorded as the resting pose and build up from frame to
  // frame.
  RemoveOffset();
  float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  glm::vec3 pos(0.0f), rot(0.0f);
  for (auto& s : shakes_) {
    glm::vec3 raw = s->UpdateShake(dt);
    pos += raw * s->positionInfluence;
    rot += raw * s->rotationInfluence;
  }
  // Done after the sum, so a shake is advanced once more in the frame it finishes.
  shakes_.erase(std::remove_if(shakes_.begin(), shakes_.end(), [](auto& s) { return s->finished(); }), shakes_.end());
  if (pos == glm::vec3(0.0f) && rot == glm::vec3(0.0f)) return;
  Transform& t = transform();
  restPosition_ = t.localPosition();
  restRotation_ = t.localRotation();
  t.SetLocalPosition(restPosition_ + pos);
  t.SetLocalRotation(restRotation_ * Transform::Euler(rot));
  // Read back instead of computed, so that the exact comparisons in RemoveOffset hold even if
  // storing changes the values slightly.
  shakenPosition_ = t.localPosition();
  shakenRotation_ = t.localRotation();
  posOffset_ = pos;
  rotOffset_ = rot;
  applied_ = true;
}

void CameraShaker::RemoveOffset() {
  // The hook, LateUpdate and OnDisable all call this, so a second call must do nothing.
  if (!applied_) return;
  applied_ = false;
  Transform& t = transform();
  // Put back exactly what was there, unless something moved the rig after the shake went on;
  // then take off only the shake.
  if (t.localPosition() == shakenPosition_)
    t.SetLocalPosition(restPosition_);
  else
    t.SetLocalPosition(t.localPosition() - posOffset_);
  // Position and rotation are tested apart, so a change to one still lets the other be restored
  // exactly. The inverse goes on the right because LateUpdate multiplied the shake in on the
  // right.
  if (t.localRotation() == shakenRotation_)
    t.SetLocalRotation(restRotation_);
  else
    t.SetLocalRotation(t.localRotation() * glm::inverse(Transform::Euler(rotOffset_)));
  posOffset_ = rotOffset_ = glm::vec3(0.0f);
}

}  // namespace platform
