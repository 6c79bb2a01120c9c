#pragma once
// The ride written straight on Box2D, as the reference the game's ride is measured against:
// what the same ride costs with nothing of the engine around it.
//
// The vehicle (bike, rider, hook, trailers, pizza boxes) is copied body for body from the
// game's world at the moment the ride gets under way: types, poses, velocities, damping,
// shapes, materials, masses and joints, with the layer matrix turned into Box2D filter bits.
// Copying rather than building from the tuning files keeps the reference the same rig
// whatever the tuning says. The road is the ride's whole list of section templates, laid end
// to end as the level builder lays them, each a plain chain: two chains back to back when
// `roadSides` is Two (how the game built its road before the one-sided road), one otherwise.
//
// It is driven the same way as the game drives it, at the same frame and step lengths: the
// autopilot's decision each frame (its scan every few frames), the pedal ramp, the bike's
// pedalling, pushing and skid rules and the trailer wheels' spin cap each step, and the
// trailer hook moved kinematically onto the back wheel. Left out: everything that only
// shows (models, shadows, sounds) and the crash and pizza sensors' callbacks. It runs in the
// game's process, so it shares the engine's clockless Box2D step timers (b2_timer.cpp).
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ride/controller/autopilot.h"
#include "game/ride/people/customer.h"
#include "game/ride/road/level_builder.h"
#include "game/ride/road/section_template.h"
#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/trailer.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"

namespace bench {

class BareBox2DRide {
 public:
  enum class RoadSides { One, Two };

  // A copy of the game's current ride (the bike must be in the world and the road's
  // templates loaded). Throws std::runtime_error when something it needs is missing.
  BareBox2DRide(RoadSides roadSides) : world_(b2Vec2(0.0f, -9.81f)) {
    using platform::PhysicsWorld;
    game::Bike* bike = game::Bike::instance.get();
    if (!bike || !PhysicsWorld::hasWorld()) throw std::runtime_error("no ride to copy");
    b2World* src = PhysicsWorld::world();
    glm::vec2 g = PhysicsWorld::gravity();
    world_.SetGravity(b2Vec2(g.x, g.y));
    velocityIterations_ = PhysicsWorld::velocityIterations;
    positionIterations_ = PhysicsWorld::positionIterations;
    roadLayer_ = platform::LayerMask::NameToLayer("Road");
    b2BodyDef groundDef;
    ground_ = world_.CreateBody(&groundDef);
    roadFriction_ = RoadFriction(src);

    // Bodies of the vehicle: every body whose object is under the bike's.
    std::map<const b2Body*, b2Body*> copies;
    for (b2Body* b = src->GetBodyList(); b; b = b->GetNext()) {
      platform::Rigidbody2D* rb = PhysicsWorld::BodyOf(b);
      if (!rb || !rb->gameObject() || !rb->transform().IsChildOf(&bike->transform())) continue;
      copies[b] = CopyBody(b);
    }
    auto copyOf = [&](const platform::Rigidbody2D* rb) -> b2Body* {
      if (!rb) return nullptr;
      for (auto& [from, to] : copies)
        if (PhysicsWorld::BodyOf(from) == rb) return to;
      return nullptr;
    };
    for (b2Joint* j = src->GetJointList(); j; j = j->GetNext()) {
      auto a = copies.find(j->GetBodyA()), b = copies.find(j->GetBodyB());
      if (b == copies.end()) continue;
      CopyJoint(j, a == copies.end() ? ground_ : a->second, b->second);
    }
    front_ = copyOf(bike->bikePhysics.frontWheel.get());
    back_ = copyOf(bike->bikePhysics.backWheel.get());
    frame_ = copyOf(bike->bikePhysics.frame.get());
    rider_ = copyOf(bike->bikePhysics.mario.get());
    hook_ = copyOf(bike->bikePhysics.trailerHook.get());
    if (!front_ || !back_ || !frame_ || !rider_ || !hook_) throw std::runtime_error("the bike is not in the world");
    for (auto& t : bike->trailers)
      if (t && t->gameObject()->activeInHierarchy())
        if (b2Body* w = copyOf(t->trailerPhysics.wheel.get())) trailerWheels_.push_back(w);

    // Driving state as the bike and the autopilot have it now.
    now_ = platform::Time::timeSinceLevelLoad();
    pedalStartTime_ = bike->pedalStartTime;
    maxPedalSpeed_ = bike->maxPedalSpeed();
    pedalSpeed_ = bike->pedalSpeed;
    fixedDt_ = platform::Time::fixedDeltaTime();
    pilot_.settings = game::Autopilot::instance().settings;

    BuildRoad(roadSides);
    RefreshFilters();
  }
  BareBox2DRide(const BareBox2DRide&) = delete;
  BareBox2DRide& operator=(const BareBox2DRide&) = delete;

  // One frame of dt seconds: the autopilot's finger, the pedal ramp, then the fixed steps due.
  void Frame(float dt) {
    now_ += dt;
    glm::vec2 rider = G(rider_->GetPosition());
    if (--framesToScan_ <= 0) {
      ahead_ = Scan(rider);
      framesToScan_ = pilot_.settings.scanEvery;
    }
    bool hold = pilot_.Decide(glm::vec3(rider, 0.0f), G(frame_->GetLinearVelocity()), ahead_);
    if (hold && !pressed_) pedalStartTime_ = now_;
    pressed_ = hold;
    if (!stopping_ && rider.x > customerX_ - game::Customer::kStopDistance) stopping_ = true;
    if (stopping_) maxPedalSpeed_ = game::Customer::HoldSpeed(customerX_ - rider.x);
    pedalSpeed_ = game::Bike::PedalSpeedAt(maxPedalSpeed_, now_ - pedalStartTime_);
    accumulator_ += dt;
    while (accumulator_ >= fixedDt_) {
      accumulator_ -= fixedDt_;
      Step();
    }
  }

  // Within the customer's stopping distance (where the game shows the receipt).
  bool arrived() const { return stopping_; }
  float riderX() const { return rider_->GetPosition().x; }
  int bodyCount() const { return world_.GetBodyCount(); }
  int proxyCount() const { return world_.GetProxyCount(); }

 private:
  static constexpr float kRad = 0.01745329252f;
  static glm::vec2 G(const b2Vec2& v) { return {v.x, v.y}; }
  static b2Vec2 B2(const glm::vec2& v) { return {v.x, v.y}; }

  // ---- copying ----

  // Filter bits for a physics layer: the layers in use get a bit each, and a fixture's mask
  // holds the bits of the layers its own collides with (final once every layer is seen:
  // RefreshFilters).
  b2Filter FilterFor(int layer) {
    auto bit = [&](int l) {
      auto it = std::find(layers_.begin(), layers_.end(), l);
      if (it != layers_.end()) return static_cast<int>(it - layers_.begin());
      if (layers_.size() >= 16) throw std::runtime_error("more than 16 layers in the ride");
      layers_.push_back(l);
      return static_cast<int>(layers_.size() - 1);
    };
    bit(layer);
    b2Filter f;
    f.categoryBits = static_cast<uint16>(1u << bit(layer));
    f.maskBits = 0;
    for (size_t i = 0; i < layers_.size(); ++i)
      if (platform::PhysicsLayers::Collides(layer, layers_[i])) f.maskBits |= static_cast<uint16>(1u << i);
    return f;
  }

  // Layers seen later widen the masks of fixtures made earlier.
  void RefreshFilters() {
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        f->SetFilterData(FilterFor(static_cast<int>(f->GetUserData().pointer)));
  }

  b2Body* CopyBody(const b2Body* b) {
    b2BodyDef d;
    d.type = b->GetType();
    d.position = b->GetPosition();
    d.angle = b->GetAngle();
    d.linearVelocity = b->GetLinearVelocity();
    d.angularVelocity = b->GetAngularVelocity();
    d.linearDamping = b->GetLinearDamping();
    d.angularDamping = b->GetAngularDamping();
    d.gravityScale = b->GetGravityScale();
    d.fixedRotation = b->IsFixedRotation();
    d.bullet = b->IsBullet();
    d.awake = b->IsAwake();
    d.enabled = b->IsEnabled();
    d.allowSleep = b->IsSleepingAllowed();
    b2Body* copy = world_.CreateBody(&d);
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      platform::Collider2D* c = platform::PhysicsWorld::ColliderOf(f);
      int layer = c && c->gameObject() ? c->gameObject()->layer : 0;
      b2FixtureDef fd;
      fd.shape = f->GetShape();  // Box2D copies the shape
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.restitutionThreshold = f->GetRestitutionThreshold();
      fd.density = f->GetDensity();
      fd.isSensor = f->IsSensor();
      fd.filter = FilterFor(layer);
      fd.userData.pointer = static_cast<uintptr_t>(layer);
      copy->CreateFixture(&fd);
    }
    if (d.type == b2_dynamicBody) {
      b2MassData md;
      b->GetMassData(&md);
      copy->SetMassData(&md);
    }
    return copy;
  }

  void CopyJoint(const b2Joint* j, b2Body* a, b2Body* b) {
    switch (j->GetType()) {
      case e_revoluteJoint: {
        auto* r = static_cast<const b2RevoluteJoint*>(j);
        b2RevoluteJointDef d;
        d.bodyA = a;
        d.bodyB = b;
        d.localAnchorA = r->GetLocalAnchorA();
        d.localAnchorB = r->GetLocalAnchorB();
        d.referenceAngle = r->GetReferenceAngle();
        d.enableLimit = r->IsLimitEnabled();
        d.lowerAngle = r->GetLowerLimit();
        d.upperAngle = r->GetUpperLimit();
        d.enableMotor = r->IsMotorEnabled();
        d.motorSpeed = r->GetMotorSpeed();
        d.maxMotorTorque = r->GetMaxMotorTorque();
        d.collideConnected = r->GetCollideConnected();
        world_.CreateJoint(&d);
        return;
      }
      case e_distanceJoint: {
        auto* s = static_cast<const b2DistanceJoint*>(j);
        b2DistanceJointDef d;
        d.bodyA = a;
        d.bodyB = b;
        d.localAnchorA = s->GetLocalAnchorA();
        d.localAnchorB = s->GetLocalAnchorB();
        d.length = s->GetLength();
        d.minLength = s->GetMinLength();
        d.maxLength = s->GetMaxLength();
        d.stiffness = s->GetStiffness();
        d.damping = s->GetDamping();
        d.collideConnected = s->GetCollideConnected();
        world_.CreateJoint(&d);
        return;
      }
      default:
        throw std::runtime_error("the ride has a joint of a kind the reference does not copy");
    }
  }

  // The whole road: each section's collider outline, placed where the level builder puts it.
  void BuildRoad(RoadSides sides) {
    glm::vec2 at(game::LevelBuilder::kFirstSectionPosition);
    bool customer = false;
    for (const auto& section : game::LevelBuilder::sectionPrefabs) {
      if (!section || section->vertices.empty()) throw std::runtime_error("a section template is missing");
      std::vector<b2Vec2> v;
      for (const glm::vec2& p : section->ColliderPoints()) v.push_back(B2(at + p));
      // Box2D's chains are solid on the right of their direction: the reversed outline is
      // solid from above and outside.
      std::vector<b2Vec2> reversed(v.rbegin(), v.rend());
      AddChain(reversed);
      if (sides == RoadSides::Two) AddChain(v);
      if (section->customerSpot) {
        customerX_ = at.x + section->customerSpot->x;
        customer = true;
      }
      at += glm::vec2(section->vertices.back());
    }
    if (!customer) throw std::runtime_error("the road has no customer");
  }

  void AddChain(const std::vector<b2Vec2>& v) {
    b2ChainShape chain;
    size_t n = v.size();
    chain.CreateChain(v.data(), static_cast<int32>(n), v[0] + (v[0] - v[1]), v[n - 1] + (v[n - 1] - v[n - 2]));
    b2FixtureDef fd;
    fd.shape = &chain;
    fd.friction = roadFriction_;
    fd.filter = FilterFor(roadLayer_);
    fd.userData.pointer = static_cast<uintptr_t>(roadLayer_);
    ground_->CreateFixture(&fd);
  }

  // The friction of the game's road (the first road fixture it has).
  float RoadFriction(b2World* src) const {
    for (b2Body* b = src->GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (f->GetShape()->GetType() == b2Shape::e_chain)
          if (platform::Collider2D* c = platform::PhysicsWorld::ColliderOf(f); c && c->gameObject()->layer == roadLayer_)
            return f->GetFriction();
    throw std::runtime_error("the game has no road in its world");
  }

  // ---- queries ----

  // Closest hit on the road along a segment.
  struct RoadRay : b2RayCastCallback {
    bool hit = false;
    b2Vec2 point{0.0f, 0.0f};
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float fraction) override {
      if (f->GetBody()->GetType() != b2_staticBody || f->IsSensor()) return -1.0f;
      hit = true;
      point = p;
      return fraction;
    }
  };
  bool RoadHit(const glm::vec2& from, const glm::vec2& to, float* y = nullptr) {
    RoadRay ray;
    world_.RayCast(&ray, B2(from), B2(to));
    if (ray.hit && y) *y = ray.point.y;
    return ray.hit;
  }

  game::Autopilot::Ahead Scan(const glm::vec2& rider) {
    game::Autopilot::Ahead a;
    const auto& s = pilot_.settings;
    auto groundAt = [&](float x, float& y) {
      return RoadHit({x, rider.y + 30.0f}, {x, rider.y + 30.0f - 80.0f}, &y);
    };
    float startY = 0.0f;
    if (!groundAt(rider.x, startY)) return a;
    float prevY = startY, lowest = startY;
    for (float d = s.probeSpacing; d <= s.lookAhead + 1e-3f; d += s.probeSpacing) {
      float y;
      if (!groundAt(rider.x + d, y)) continue;
      a.steepestSlope = std::max(a.steepestSlope, (prevY - y) / s.probeSpacing);
      lowest = std::min(lowest, y);
      prevY = y;
    }
    a.drop = startY - lowest;
    // Further on, one unit at a time, up to the first place with no road (for the traffic's
    // stopping judgement, as the game's autopilot scans it).
    a.fromX = rider.x;
    float last = startY;
    for (int i = 0; i < static_cast<int>(a.slopes.size()); ++i) {
      float y;
      if (!groundAt(rider.x + static_cast<float>(i + 1), y)) break;
      a.slopes[static_cast<size_t>(i)] = y - last;
      last = y;
      a.units = i + 1;
    }
    return a;
  }

  bool OnGround(const b2Body* wheel) {
    glm::vec2 c = G(wheel->GetPosition());
    return RoadHit(c, c - glm::vec2(0.0f, 0.4f));
  }
  bool BothWheelsOnGround() { return OnGround(front_) && OnGround(back_); }

  // ---- driving ----

  // Angular velocities in degrees per second, as the bike's rules are written.
  static float Spin(const b2Body* b) { return b->GetAngularVelocity() / kRad; }
  static void SetSpin(b2Body* b, float degrees) { b->SetAngularVelocity(degrees * kRad); }

  void Drive() {
    const float m = maxPedalSpeed_;
    const glm::vec2 r(1.0f, 0.0f);
    if (stopping_) {
      SetSpin(front_, -m);
      SetSpin(back_, -m);
      return;
    }
    if (pressed_) {
      skid_ = false;
      for (b2Body* wheel : {back_, front_}) {
        float w = Spin(wheel);
        if (w > -pedalSpeed_) SetSpin(wheel, w + (-pedalSpeed_ - w) * 0.0625f);
      }
      if (BothWheelsOnGround()) {
        float spin = -(Spin(front_) + Spin(back_)) / 2.0f;
        float k = std::max(pedalSpeed_ > 0.0f ? spin / pedalSpeed_ : 0.0f, 0.1f);
        float power = 0.2f + std::clamp((now_ - pedalStartTime_) * 0.5f, 0.0f, 0.8f);
        glm::vec2 vf = G(front_->GetLinearVelocity()), vb = G(back_->GetLinearVelocity());
        glm::vec2 pushFront = r * k * std::max(5.0f - glm::length(vf), 0.0f) * power;
        glm::vec2 pushBack = r * k * std::max(5.0f - glm::length(vb), 0.0f) * power;
        front_->SetLinearVelocity(B2(vf + pushFront));
        back_->SetLinearVelocity(B2(vb + pushBack));
        for (b2Body* w : trailerWheels_) w->SetLinearVelocity(w->GetLinearVelocity() + B2(pushFront));
      }
      return;
    }
    if (frame_->GetLinearVelocity().x > 5.0f || skid_) {
      SetSpin(front_, 0.0f);
      SetSpin(back_, 0.0f);
      if (BothWheelsOnGround()) {
        glm::vec2 vf = G(front_->GetLinearVelocity()), vb = G(back_->GetLinearVelocity());
        if (vf.x > 0.0f && vb.x > 0.0f) {
          front_->SetLinearVelocity(B2(vf - r * std::min(0.125f * glm::length(vf), 5.0f)));
          back_->SetLinearVelocity(B2(vb - r * std::min(0.125f * glm::length(vb), 5.0f)));
        }
        skid_ = true;
      }
      return;
    }
    SetSpin(front_, Spin(front_) * 0.75f);
    SetSpin(back_, Spin(back_) * 0.75f);
  }

  void Step() {
    // The hook follows the back wheel and the frame's angle: moved kinematically during the
    // step, then set exactly there.
    b2Vec2 hookTarget = back_->GetPosition();
    float hookAngle = frame_->GetAngle();
    Drive();
    float backSpin = Spin(back_);
    for (b2Body* w : trailerWheels_) SetSpin(w, std::min(Spin(w), 1.95f * backSpin));
    b2Vec2 saved = hook_->GetLinearVelocity();
    float savedAngular = hook_->GetAngularVelocity();
    hook_->SetLinearVelocity((1.0f / fixedDt_) * (hookTarget - hook_->GetPosition()));
    hook_->SetAngularVelocity((hookAngle - hook_->GetAngle()) / fixedDt_);
    hook_->SetAwake(true);
    world_.Step(fixedDt_, velocityIterations_, positionIterations_);
    hook_->SetLinearVelocity(saved);
    hook_->SetAngularVelocity(savedAngular);
    hook_->SetTransform(hookTarget, hookAngle);
  }

  b2World world_;
  b2Body* ground_ = nullptr;
  b2Body *front_ = nullptr, *back_ = nullptr, *frame_ = nullptr, *rider_ = nullptr, *hook_ = nullptr;
  std::vector<b2Body*> trailerWheels_;
  std::vector<int> layers_;
  int roadLayer_ = 0;
  int velocityIterations_ = 8, positionIterations_ = 3;
  float fixedDt_ = 0.02f, accumulator_ = 0.0f;
  float now_ = 0.0f, pedalStartTime_ = 0.0f, pedalSpeed_ = 0.0f, maxPedalSpeed_ = 2000.0f;
  float customerX_ = 0.0f, roadFriction_ = 0.4f;
  bool pressed_ = false, skid_ = false, stopping_ = false;
  game::Autopilot pilot_;
  game::Autopilot::Ahead ahead_;
  int framesToScan_ = 0;
};

}  // namespace bench
