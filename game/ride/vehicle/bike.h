#pragma once
// The delivery bike: a small assembly of 2D bodies (two wheels on suspension springs, the
// frame, the rider's body on a seat hinge and a hook that carries the trailers) that one
// finger drives. Holding the lower half of the screen (or Space, Up, W, a controller's A)
// pedals; letting go at speed locks the wheels into a skid that lasts until the next press. It runs short boosts, is held back on
// arrival, keeps its 3D models in step with the bodies, plays the rolling and skid sounds and
// stages the crash (ragdoll, blast, camera shake, a grey slow-motion ramp, a restart).
//
// Angular velocities are degrees per second; negative turns a wheel clockwise, which rolls
// the bike forward. Times are game seconds since the ride scene loaded.
//
// The bike's own object stays where it was built, level: its right and up directions are the
// world's, and the bodies below it move on their own.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace platform {
class AudioClip;
class AudioSource;
class Camera;
class Material;
class Rigidbody2D;
class TrailRenderer;
struct PostProcessSettings;
}  // namespace platform

namespace game {

class Trailer;
class Mario;

class Bike : public platform::Component {
 public:
  class BikePhysics {
   public:
    platform::Ref<platform::Rigidbody2D> frontWheel, backWheel, frame;
    platform::Ref<platform::Rigidbody2D> mario;        // the rider's body: its position is the rider's
    platform::Ref<platform::Rigidbody2D> trailerHook;  // kinematic, carries the trailers' hitches
    int groundMask = 0;  // what the ground test sees
    // A short line cast from the wheel's centre 0.4 along -up hits something.
    bool TouchingGround(const platform::Rigidbody2D& wheel, const glm::vec3& up) const;
  };

  class BikeGraphics {
   public:
    class Wheel {
     public:
      platform::Ref<platform::GameObject> transform;  // the wheel model
      platform::Ref<platform::GameObject> shock;      // its suspension graphic
      platform::Ref<platform::GameObject> spokes;
      float spokesAngle = 0.0f;  // the spokes' last free-running z angle
    };
    Wheel frontWheel, backWheel;
    platform::Ref<platform::GameObject> bike;    // the frame model
    platform::Ref<platform::GameObject> pedals;  // the crank
    platform::Ref<platform::GameObject> pedalLeft, pedalRight;
    platform::Ref<platform::GameObject> mario;   // the rider model's root
    platform::Ref<platform::GameObject> shadow;
    std::vector<platform::Ref<platform::TrailRenderer>> skidTrails;
    std::shared_ptr<platform::Material> spokesMaterial;  // "_Angle": spin blur of the spokes

    void SetPedalRotation(float angle);
    void UpdateSpokes(bool braking);

   private:
    friend class Bike;
    Bike* owner = nullptr;
  };

  // The bike of the current ride.
  inline static platform::Ref<Bike> instance;

  bool stopping = false;  // set on arrival: the wheels are held at -maxPedalSpeed
  std::shared_ptr<platform::AudioClip> hitSound, brakeSound;
  BikePhysics bikePhysics;
  BikeGraphics bikeGraphics;
  glm::vec2 frontWheelOffset{0.0f}, backWheelOffset{0.0f};
  platform::Ref<platform::GameObject> mario;      // the rider model mounted on the bike
  platform::Ref<platform::GameObject> ragdoll;    // inactive until the crash
  platform::Ref<platform::GameObject> explosion;  // with a point effector; inactive until the crash
  bool dead = false;
  float pedalSpeed = 1000.0f;  // target wheel spin while pedalling (a magnitude)
  float pedalStartTime = 0.0f;
  // The camera whose post stage the crash (and the boost pads) grade; the main camera when empty.
  platform::Ref<platform::Camera> postProcessingLayer;
  std::vector<platform::Ref<Trailer>> trailers;  // nearest first
  float shadowLift = 0.02f;
  float shadowSmoothTime = 0.1f;
  float explosionPushTime = 0.1f;

  // When the bike may appear: by default once the level builder has placed its first
  // section (at once when there is no level builder, as in tools and tests).
  inline static std::function<bool()> roadReady;
  // What the crash does 1 s later: reload the ride (the current scene, through a transition).
  inline static std::function<void()> reloadRide;

  // Properties.
  platform::Transform* player() const;
  float maxPedalSpeed() const;
  void SetMaxPedalSpeed(float value) { _maxPedalSpeed = value; }
  bool boosting() const;
  float powerMultiplier() const;
  bool acceleratePressed() const;
  bool bothWheelsOnGround() const;
  // The post stage the crash grades (nullptr when there is no camera).
  platform::PostProcessSettings* postProcessing() const;

  void Die(const glm::vec3& collisionPosition);
  void CrushPlayer();
  void CrushTrailer(platform::GameObject* hit);
  bool Boost();

  // What the rules decided, for the display, the lab and tests.
  bool skidding() const { return skid; }
  bool skidSoundPlayed() const { return skidVibrated; }
  float rollingVolume() const { return rollingVolume_; }
  float rollingPitch() const { return rollingPitch_; }
  platform::AudioSource* rollingSound() const;
  bool setUp() const { return setUp_; }

  // The rules as plain functions.
  // Pizzas per trailer: fill trailer k (5 when big, else 3) before moving on to k + 1.
  static std::array<int, 3> SharePizzas(int pizzaCount, const std::array<bool, 3>& bigTrailers);
  // Rolling loop volume for a front-wheel spin (0.5 at -1500 degrees per second).
  static float RollingVolume(float frontWheelSpin, bool soundEnabled);
  // Target spin t seconds after a press, for a maximum m.
  static float PedalSpeedAt(float m, float secondsSincePress);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void SetUpRide();
  void LayOutTrailers();
  // Models follow the bodies; poseRider also bends the rider model onto the bike (only the
  // picture shows it, and each frame's LateUpdate poses it after its physics steps).
  void SyncGraphics(bool poseRider);
  void UpdateShadow(float dt);
  void Drive();
  void SetSkidEmitting(bool on);
  bool PointerInPedalArea() const;
  bool PointerPedalling() const;
  static bool KeysPedalling();
  static float Now();

  float _maxPedalSpeed = 2000.0f;
  float shadowRotationVelocity = 0.0f;
  float boostStartTime = 0.0f;
  bool skid = false, skidVibrated = false;
  bool setUp_ = false;
  float rollingVolume_ = 0.0f, rollingPitch_ = 0.0f;
};

}  // namespace game
