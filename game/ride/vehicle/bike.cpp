#include "game/ride/vehicle/bike.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/ride/road/level_builder.h"
#include "game/ride/vehicle/mario.h"
#include "game/ride/vehicle/ride_math.h"
#include "game/ride/vehicle/trailer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/trail_renderer.h"
#include "platform/services/analytics.h"
#include "platform/ui/event_system.h"
#include "zenn/co.h"
#include "zenn/controls.h"
#include "zenn/haptics.h"
#include "zenn/popup_manager.h"
#include "zenn/sfx.h"

namespace game {
namespace {

using platform::Rigidbody2D;
constexpr float kRad = 0.01745329252f;
constexpr float kStillSpin = 2.0f;  // degrees per second: Box2D's angular sleep tolerance

glm::vec2 Rotate(const glm::vec2& v, float degrees) {
  float c = std::cos(degrees * kRad), s = std::sin(degrees * kRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool DefaultRoadReady() {
  // Tools, tests and sandboxes have no level builder: the bike appears at once.
  return !LevelBuilder::instance || LevelBuilder::instance->firstSectionLoaded();
}

}  // namespace

// ---- rules as plain functions ------------------------------------------------------------

std::array<int, 3> Bike::SharePizzas(int pizzaCount, const std::array<bool, 3>& bigTrailers) {
  std::array<int, 3> counts{0, 0, 0};
  int k = 0;
  for (int i = 0; i < pizzaCount; ++i) {
    while (k < 3 && counts[static_cast<size_t>(k)] >= (bigTrailers[static_cast<size_t>(k)] ? 5 : 3)) ++k;
    if (k >= 3) break;  // more pizzas than the trailers hold
    ++counts[static_cast<size_t>(k)];
  }
  return counts;
}

float Bike::RollingVolume(float frontWheelSpin, bool soundEnabled) {
  float pitch = frontWheelSpin / -1500.0f;
  float v = pitch > 1.0f ? 0.5f * (1.0f - std::clamp(pitch - 1.0f, 0.0f, 1.0f))
                         : 0.5f * std::clamp((pitch - 0.5f) * 2.0f, 0.0f, 1.0f);
  return soundEnabled ? v : 0.0f;
}

float Bike::PedalSpeedAt(float m, float secondsSincePress) {
  return m * (0.25f + 0.75f * std::clamp(secondsSincePress * 0.5f, 0.0f, 1.0f));
}

// ---- properties ------------------------------------------------------------------------

float Bike::Now() { return platform::Time::timeSinceLevelLoad(); }

platform::Transform* Bike::player() const {
  Rigidbody2D* body = bikePhysics.mario.get();
  return body ? &body->transform() : nullptr;
}

float Bike::maxPedalSpeed() const { return boosting() ? _maxPedalSpeed * 2.0f : _maxPedalSpeed; }

bool Bike::boosting() const {
  float t = Now();
  return t < boostStartTime + 0.5f && t > 1.0f;
}

float Bike::powerMultiplier() const { return 0.2f + std::clamp((Now() - pedalStartTime) * 0.5f, 0.0f, 0.8f); }

bool Bike::PointerInPedalArea() const {
  return platform::Input::mousePosition().y < platform::Screen::height() * 0.5f;
}

bool Bike::PointerPedalling() const {
  // A press that belongs to the interface (the settings button) is not pedalling.
  return platform::Input::GetMouseButton(0) && PointerInPedalArea() && !platform::EventSystem::pointerCaptured();
}

bool Bike::KeysPedalling() {
  // An open popup has the keys (as it has the pointer through its overlay).
  return Zenn::Controls::PrimaryHeld() && !Zenn::PopupManager::PopupShowing();
}

bool Bike::acceleratePressed() const { return PointerPedalling() || KeysPedalling(); }

bool Bike::BikePhysics::TouchingGround(const Rigidbody2D& wheel, const glm::vec3& up) const {
  glm::vec2 c = wheel.position();
  glm::vec2 u = glm::vec2(up);
  return static_cast<bool>(platform::Physics2D::Linecast(c, c - u * 0.4f, groundMask));
}

bool Bike::bothWheelsOnGround() const {
  Rigidbody2D* front = bikePhysics.frontWheel.get();
  Rigidbody2D* back = bikePhysics.backWheel.get();
  if (!front || !back) return false;
  glm::vec3 up = transform().up();
  return bikePhysics.TouchingGround(*front, up) && bikePhysics.TouchingGround(*back, up);
}

platform::PostProcessSettings* Bike::postProcessing() const {
  platform::Camera* cam = postProcessingLayer ? postProcessingLayer.get() : platform::Camera::main();
  return cam ? &cam->postProcessing : nullptr;
}

platform::AudioSource* Bike::rollingSound() const { return GetComponent<platform::AudioSource>(); }

// ---- set-up ----------------------------------------------------------------------------

void Bike::Awake() {
  platform::Time::SetTargetFrameRate(60);
  instance = this;
  bikeGraphics.owner = this;
  if (!roadReady) roadReady = DefaultRoadReady;
  if (!reloadRide) reloadRide = [] { platform::Debug::Log("Bike: no ride to reload"); };
  gameObject()->SetActive(false);
  platform::Ref<platform::GameObject> self = gameObject();
  Zenn::Co::WaitUntil([self] { return !self || (roadReady && roadReady()); })->Then([self] {
    if (self) self->SetActive(true);
  });
}

void Bike::OnEnable() {
  if (!setUp_) SetUpRide();
}

void Bike::OnDestroy() {
  if (instance.get() == this) instance.reset();
  // A ride restarted during the crash's slow-motion ramp leaves with the world at full speed.
  if (dead) {
    platform::Time::SetTimeScale(1.0f);
    platform::Time::SetFixedDeltaTime(0.02f);
  }
}

void Bike::SetUpRide() {
  setUp_ = true;
  const auto& order = Orders::currentOrder;
  int n = order ? order->pizzaCount() : 0;
  std::array<bool, 3> big{SaveData::BigTrailerUnlocked(0), SaveData::BigTrailerUnlocked(1), SaveData::BigTrailerUnlocked(2)};
  std::array<int, 3> counts = SharePizzas(n, big);
  int carried = counts[0] + counts[1] + counts[2];
  if (carried < n)
    platform::Debug::LogError("Error - Bike: " + std::to_string(n) + " pizzas do not fit the trailers; " +
                              std::to_string(n - carried) + " stay behind");
  for (size_t i = 0; i < trailers.size(); ++i)
    if (Trailer* t = trailers[i].get()) t->Init(i < 3 ? counts[i] : 0, i < 3 && big[i]);
  LayOutTrailers();
  if (order) order->ResetDroppedPizzas();
  platform::Analytics::GameStarted("Order" + std::to_string(order ? order->customerId : 0));
}

void Bike::LayOutTrailers() {
  // A big trailer is longer, so the ones behind it hang further back.
  Rigidbody2D* hook = bikePhysics.trailerHook.get();
  if (!hook) return;
  glm::vec2 at = glm::vec2(hook->transform().position());
  for (auto& ref : trailers) {
    Trailer* t = ref.get();
    if (!t || !t->gameObject()->activeSelf()) break;
    t->HitchAt(at);
    at = t->RearHitchPoint();
  }
}

// ---- each frame ------------------------------------------------------------------------

void Bike::Update() {
  float now = Now();
  if (platform::Input::GetMouseButtonDown(0) && PointerInPedalArea() && !platform::EventSystem::IsPointerOverUI())
    pedalStartTime = now;
  // Space, Up, W or the controller's A held pedal exactly as a held touch does.
  else if (Zenn::Controls::PrimaryDown() && !PointerPedalling() && !Zenn::PopupManager::PopupShowing())
    pedalStartTime = now;
  pedalSpeed = PedalSpeedAt(maxPedalSpeed(), now - pedalStartTime);
  if (platform::Transform* p = player(); p && p->position().y < -100.0f) Die(glm::vec3(0.0f));
}

void Bike::LateUpdate() {
  // The bodies' drawn poses are interpolated between physics steps: follow them so the
  // models move smoothly at any frame rate.
  SyncGraphics(true);
}

// ---- each physics step -----------------------------------------------------------------

void Bike::SyncGraphics(bool poseRider) {
  Rigidbody2D* front = bikePhysics.frontWheel.get();
  Rigidbody2D* back = bikePhysics.backWheel.get();
  Rigidbody2D* frame = bikePhysics.frame.get();
  if (!front || !back || !frame) return;
  auto follow = [](platform::GameObject* g, const platform::Transform& body) {
    if (!g) return;
    glm::vec3 p = body.position();
    g->transform().SetPositionAndRotation({p.x, p.y, 0.0f}, body.rotation());
  };
  follow(bikeGraphics.bike.get(), frame->transform());
  if (Rigidbody2D* rider = bikePhysics.mario.get(); rider && rider->gameObject()->activeSelf())
    follow(bikeGraphics.mario.get(), rider->transform());
  struct W {
    BikeGraphics::Wheel& g;
    Rigidbody2D* body;
    glm::vec2 offset;
  };
  float bikeAngle = bikeGraphics.bike ? bikeGraphics.bike->transform().eulerAngleZ() : frame->transform().eulerAngleZ();
  for (W w : {W{bikeGraphics.frontWheel, front, frontWheelOffset}, W{bikeGraphics.backWheel, back, backWheelOffset}}) {
    glm::vec2 c = glm::vec2(w.body->transform().position());
    if (platform::GameObject* model = w.g.transform.get()) {
      model->transform().SetPositionAndRotation({c.x, c.y, 0.0f}, w.body->transform().rotation());
    }
    if (!dead)
      if (platform::GameObject* shock = w.g.shock.get()) {
        glm::vec2 s = c + Rotate(w.offset, bikeAngle);
        shock->transform().SetPositionAndRotation({s.x, s.y, 0.0f}, glm::angleAxis(bikeAngle * kRad, glm::vec3(0, 0, 1)));
      }
  }
  if (!dead) {
    // Skid marks are drawn where each wheel meets the road.
    const Rigidbody2D* wheels[2] = {front, back};
    for (size_t i = 0; i < bikeGraphics.skidTrails.size() && i < 2; ++i)
      if (auto* trail = bikeGraphics.skidTrails[i].get()) {
        float r = 0.0f;
        if (auto* c = wheels[i]->GetComponent<platform::CircleCollider2D>()) r = c->radius;
        glm::vec2 p = glm::vec2(wheels[i]->transform().position()) - glm::vec2(0.0f, r - 0.01f);
        trail->transform().SetPosition({p.x, p.y, -0.02f});
      }
    bikeGraphics.SetPedalRotation(front->transform().eulerAngleZ());
  }
  if (!poseRider) return;
  if (platform::GameObject* m = bikeGraphics.mario.get())
    if (auto* rider = m->GetComponent<Mario>(); rider && m->activeInHierarchy()) rider->ApplyIk();
}

void Bike::UpdateShadow(float dt) {
  platform::GameObject* shadow = bikeGraphics.shadow.get();
  platform::GameObject* crank = bikeGraphics.pedals.get();
  if (!shadow || !crank) return;
  glm::vec2 from = glm::vec2(crank->transform().position());
  auto hit = platform::Physics2D::Raycast(from, {0.0f, -1.0f}, platform::Physics2D::kInfinity, bikePhysics.groundMask);
  if (!hit) return;
  shadow->transform().SetPosition({hit.point.x, hit.point.y + shadowLift, 0.0f});
  float target = std::atan2(hit.normal.y, hit.normal.x) / kRad - 90.0f;
  float z = RideMath::SmoothDampAngle(shadow->transform().eulerAngleZ(), target, shadowRotationVelocity,
                                      shadowSmoothTime, 9999.0f, dt);
  shadow->transform().SetEulerAngles({0.0f, 0.0f, z});
}

void Bike::FixedUpdate() {
  Rigidbody2D* front = bikePhysics.frontWheel.get();
  Rigidbody2D* back = bikePhysics.backWheel.get();
  Rigidbody2D* frame = bikePhysics.frame.get();
  if (!front || !back || !frame) return;
  float dt = platform::Time::fixedDeltaTime();

  // 1. Rolling sound: its pitch follows the front wheel, loudest at a spin of -1500.
  rollingPitch_ = front->angularVelocity() / -1500.0f;
  rollingVolume_ = RollingVolume(front->angularVelocity(), SaveData::profile().soundEnabled);
  if (auto* source = rollingSound()) {
    source->pitch = std::max(0.05f, rollingPitch_);
    source->volume = dead ? 0.0f : rollingVolume_;
  }

  // 2-3. Models follow the bodies; the shadow follows the road under the crank. The rider's
  // pose waits for LateUpdate, which makes it again from the drawn poses before anything
  // reads it.
  SyncGraphics(false);
  UpdateShadow(dt);

  // 4. After the crash only the loose wheels are followed.
  if (dead) {
    rollingVolume_ = 0.0f;
    bikeGraphics.UpdateSpokes(true);
    return;
  }

  // 5. Riding.
  SetSkidEmitting(skid);
  if (Rigidbody2D* hook = bikePhysics.trailerHook.get()) {
    hook->MovePosition(back->position());
    hook->MoveRotation(frame->rotation());
  }
  bikeGraphics.UpdateSpokes(skid);
  Drive();
}

void Bike::Drive() {
  Rigidbody2D* front = bikePhysics.frontWheel.get();
  Rigidbody2D* back = bikePhysics.backWheel.get();
  Rigidbody2D* frame = bikePhysics.frame.get();
  const float m = maxPedalSpeed();
  const glm::vec2 r = glm::vec2(transform().right());

  if (stopping) {
    // The held spin falls towards 0 as the bike nears the customer; below Box2D's sleep
    // tolerance it is 0, so that the parked vehicle stands still and can fall asleep instead
    // of creeping on for ever.
    const float held = m < kStillSpin ? 0.0f : m;
    front->SetAngularVelocity(-held);
    back->SetAngularVelocity(-held);
    return;
  }

  if (acceleratePressed() || boosting()) {
    skid = false;
    for (Rigidbody2D* wheel : {back, front}) {
      float w = wheel->angularVelocity();
      if (w > -pedalSpeed) wheel->SetAngularVelocity(w + (-pedalSpeed - w) * 0.0625f);
    }
    if (bothWheelsOnGround()) {
      float spin = -(front->angularVelocity() + back->angularVelocity()) / 2.0f;
      float k = std::max(pedalSpeed > 0.0f ? spin / pedalSpeed : 0.0f, 0.1f);
      float power = powerMultiplier();
      glm::vec2 vf = front->velocity(), vb = back->velocity();
      glm::vec2 pushFront = r * k * std::max(5.0f - glm::length(vf), 0.0f) * power;
      glm::vec2 pushBack = r * k * std::max(5.0f - glm::length(vb), 0.0f) * power;
      front->SetVelocity(vf + pushFront);
      back->SetVelocity(vb + pushBack);
      // The trailers' wheels get the front wheel's push: they are towed by a hook that does
      // not pull, so each trailer rolls on its own.
      for (auto& ref : trailers) {
        Trailer* t = ref.get();
        if (!t || !t->gameObject()->activeInHierarchy()) continue;
        if (Rigidbody2D* w = t->trailerPhysics.wheel.get()) w->SetVelocity(w->velocity() + pushFront);
      }
    }
    skidVibrated = false;
    return;
  }

  if (frame->velocity().x > 5.0f || skid) {
    front->SetAngularVelocity(0.0f);
    back->SetAngularVelocity(0.0f);
    if (bothWheelsOnGround()) {
      if (!skidVibrated) {
        Zenn::Haptics::Soft();
        if (brakeSound) {
          Zenn::SFX::Clip clip;
          clip.clip = brakeSound;
          clip.volume = 0.5f * std::min(m > 0.0f ? pedalSpeed / m : 1.0f, 1.0f);
          clip.pitch = platform::Random::Range(0.9f, 1.1f);
          Zenn::SFX::PlayClip(clip);
        }
        skidVibrated = true;
      }
      glm::vec2 vf = front->velocity(), vb = back->velocity();
      if (vf.x > 0.0f && vb.x > 0.0f) {
        front->SetVelocity(vf - r * std::min(0.125f * glm::length(vf), 5.0f));
        back->SetVelocity(vb - r * std::min(0.125f * glm::length(vb), 5.0f));
        // The trailers' wheels brake with the bike's, as they pedal with it: trailers that
        // ran on into a stopped bike would fold their hitches up.
        for (auto& ref : trailers) {
          Trailer* t = ref.get();
          if (!t || !t->gameObject()->activeInHierarchy()) continue;
          if (Rigidbody2D* w = t->trailerPhysics.wheel.get()) {
            glm::vec2 vw = w->velocity();
            if (vw.x > 0.0f) w->SetVelocity(vw - r * std::min(0.125f * glm::length(vw), 5.0f));
          }
        }
      }
      skid = true;
    } else {
      SetSkidEmitting(false);  // no marks in the air
    }
    return;
  }

  front->SetAngularVelocity(front->angularVelocity() * 0.75f);
  back->SetAngularVelocity(back->angularVelocity() * 0.75f);
}

// ---- boost -------------------------------------------------------------------------------

bool Bike::Boost() {
  if (boosting()) return false;
  boostStartTime = Now();
  pedalSpeed = maxPedalSpeed();
  const glm::vec2 right{1.0f, 0.0f};  // the world's right
  for (Rigidbody2D* wheel : {bikePhysics.frontWheel.get(), bikePhysics.backWheel.get()})
    if (wheel) wheel->SetVelocity(wheel->velocity() + right * 5.0f);
  return true;
}

void Bike::CrushPlayer() {
  platform::Transform* p = player();
  Die(p ? p->position() : glm::vec3(0.0f));
}

void Bike::CrushTrailer(platform::GameObject* hit) {
  if (!hit) return;
  if (Trailer* t = hit->GetComponentInParent<Trailer>()) t->Crush();
}

}  // namespace game
