#pragma once
// The bike's scene values, read once from content/tuning/bike.json: masses, colliders,
// frictions, the suspension springs, the rider's seat hinge, the offsets of the graphics,
// the crash's blast and the layers the ground test and the shadow see. The rules of riding
// (pedal speeds, ramps, skid thresholds) are not here: they are the game's rules and live in
// the code. Positions are in the bike's own frame: x forward, y up, origin on the road below
// the crank.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

struct BikeTuning {
  static constexpr const char* kContentPath = "tuning/bike.json";

  struct Wheel {
    glm::vec2 position{0.0f, 0.2f};
    float radius = 0.2f;
    float mass = 0.6f;
    float friction = 0.9f;
    float bounciness = 0.0f;
    float angularDrag = 0.05f;
    // Frame points (frame body space) the two suspension springs run from.
    std::vector<glm::vec2> springAnchors{{0.0f, 0.25f}};
    // Where the suspension graphic sits relative to the wheel centre (unrotated bike frame).
    glm::vec2 graphicOffset{0.0f, 0.0f};
  };

  Wheel frontWheel{.position = {0.37f, 0.2f},
                   .mass = 0.9f,
                   // A front tyre that slides when the wheels lock, so a skid on the flat
                   // never throws the rider over the bars.
                   .friction = 0.3f,
                   .springAnchors = {{0.33f, 0.12f}, {0.05f, -0.1f}},
                   .graphicOffset = {-0.04f, 0.26f}};
  Wheel backWheel{.position = {-0.37f, 0.2f},
                  .mass = 0.9f,
                  .springAnchors = {{-0.3f, 0.1f}, {-0.05f, -0.12f}},
                  .graphicOffset = {0.0f, 0.0f}};
  float springFrequency = 6.0f;  // Hz
  float springDampingRatio = 0.6f;

  struct Frame {
    glm::vec2 position{0.0f, 0.36f};
    std::vector<glm::vec2> outline{{-0.3f, -0.14f}, {0.05f, -0.2f}, {0.34f, 0.1f}, {0.3f, 0.22f}, {-0.14f, 0.2f}};
    float mass = 1.0f;
    float friction = 0.4f;
    // Air and rolling losses: without them the wheels' spin would carry the bike past the
    // pedalling speed. The angular drag keeps a hard skid from flipping the bike.
    float linearDrag = 0.25f;
    float angularDrag = 2.0f;
    glm::vec2 crank{0.0f, -0.16f};  // bottom bracket, frame space
    float crankLength = 0.1f;
    glm::vec2 saddle{-0.14f, 0.24f};
    glm::vec2 handlebar{0.3f, 0.31f};
  } frame;

  struct Rider {
    glm::vec2 position{-0.14f, 0.62f};  // the hips, on the saddle
    std::vector<glm::vec2> torso{{-0.08f, -0.02f}, {0.08f, -0.06f}, {0.3f, 0.28f}, {0.18f, 0.38f}};
    glm::vec2 headCenter{0.29f, 0.47f};
    float headRadius = 0.09f;
    // Light against the bike, so the skid's braking at the wheels cannot pitch him over.
    float mass = 0.5f;
    float friction = 0.4f;
    // The seat hinge: a little sway between the limits, held by a weak motor.
    float swayLimit = 6.0f;  // degrees either way
    float holdTorque = 2.0f;
  } rider;

  struct Graphics {
    float shadowLift = 0.02f;    // how far above the hit point the blob shadow sits
    float shadowRadius = 0.55f;
    float shadowAlpha = 0.28f;
    float shadowSmoothTime = 0.1f;
    float skidWidth = 0.05f;
    float skidTime = 4.0f;
    glm::vec4 skidColor{0.12f, 0.12f, 0.14f, 0.75f};
    float skidLift = 0.01f;
  } graphics;

  struct Crash {
    float explosionForce = 55.0f;     // N, falling off with 1 / distance
    float explosionRadius = 2.5f;
    float explosionPushTime = 0.1f;  // seconds of game time the blast pushes
    float ragdollMass = 1.6f;         // spread over the limbs by length
    float ragdollFriction = 0.6f;
    float jointLimit = 70.0f;         // degrees either way at every ragdoll joint
  } crash;

  // What the ground test and the shadow rays can hit.
  std::vector<std::string> groundLayers{"Default", "Road", "Obstacle", "Traffic"};
  // What the rider's body bumps into (and so crashes on).
  std::string wheelLayer = "Bike";
  std::string riderLayer = "Rider";
  std::string ragdollLayer = "Ragdoll";

  // The loaded values (the first call reads the file; problems are logged once).
  static const BikeTuning& Get();
  static BikeTuning FromJson(const nlohmann::json& j, std::vector<std::string>* problems);
  // Forget the loaded values (tests, the lab).
  static void Reload();
  // Use these values from now on instead of the file's (the lab tries variants).
  static void Override(const BikeTuning& t);
};

}  // namespace game
