#pragma once
// The 2D physics service: one world per scene (made fresh when a scene loads), stepped in
// every fixed step after the components' FixedUpdate; contacts and triggers are delivered
// right after each step. Queries see the world as of the last step, plus any colliders added
// since (they are put in the world on the first query that follows).
//
// Casts do not report a collider that contains the cast's start point, and do not hit
// triggers unless queriesHitTriggers is set.
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit_2d.h"

namespace platform {

class Collider2D;

class Physics2D {
 public:
  static constexpr float kDefaultGravityY = -9.81f;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static glm::vec2 gravity();
  static void SetGravity(const glm::vec2& g);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static int velocityIterations();
  static int positionIterations();
  static void SetIterations(int velocity, int position);
  // When false the engine's fixed step does not step the world (benchmarks and tests drive
  // Simulate themselves).
  static bool autoSimulation();
  static void SetAutoSimulation(bool on);

  // One physics step of dt seconds: bring bodies and colliders in line with the scene,
  // step, write the stepped poses back, deliver contacts.
  static void Simulate(float dt);
  // Bring the world in line with the scene now (new colliders, moved Transforms).
  static void SyncTransforms();
  // A fresh, empty world (scene loads do this); bodies that survive are rebuilt in it.
  static void ResetWorld();

  // Nearest hit along the ray, or an empty hit. distance may be infinite.
  static RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance = kInfinity,
                              int layerMask = LayerMask::DefaultRaycastLayers);
  // All hits along the ray, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(const glm::vec2& origin, const glm::vec2& direction,
                                              float distance = kInfinity,
                                              int layerMask = LayerMask::DefaultRaycastLayers);
  static RaycastHit2D Linecast(const glm::vec2& start, const glm::vec2& end,
                               int layerMask = LayerMask::DefaultRaycastLayers);
  static Collider2D* OverlapPoint(const glm::vec2& point, int layerMask = LayerMask::DefaultRaycastLayers);
  static Collider2D* OverlapCircle(const glm::vec2& center, float radius,
                                   int layerMask = LayerMask::DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(const glm::vec2& center, float radius,
                                                   int layerMask = LayerMask::DefaultRaycastLayers);

  // Layer collision matrix (content: tuning/physics_layers.json).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static int GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, int mask);

  // Counts, for tests and diagnostics.
  static int bodyCount();
  static int contactCount();  // touching contacts
  static int stepCount();     // steps since the world was made
};

}  // namespace platform
