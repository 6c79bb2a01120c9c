#pragma once
// A pizza trailer hitched behind the bike: a frame body (its hitch hinge on it) on one wheel,
// carrying up to five loose pizza boxes, with a model that follows the bodies. The bike loads
// it at the start of the ride (Init), drives its wheel along, and a hazard can crush it.
//
// The trailer's object is the hitch point at its front; its direct children are the frame
// body, the wheel body, the five pizza boxes and the model's container.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace platform {
class AudioClip;
class Mesh;
class MeshRenderer;
class Rigidbody2D;
}  // namespace platform

namespace game {

class Pizza;

class Trailer : public platform::Component {
 public:
  class TrailerPhysics {
   public:
    platform::Ref<platform::Rigidbody2D> wheel;  // with a circle collider
    platform::Ref<platform::Rigidbody2D> frame;  // with a polygon collider and the hitch hinge
    platform::Ref<platform::GameObject> lid;     // the lid's collider object
  };
  class TrailerGraphics {
   public:
    platform::Ref<platform::GameObject> axel;              // axle and wheel model
    platform::Ref<platform::GameObject> lid;               // lid model
    platform::Ref<platform::GameObject> trailerContainer;  // the model's root
    platform::Ref<platform::GameObject> shadow;
    platform::Ref<platform::MeshRenderer> trailer;         // the body model's mesh holder
  };
  class BigTrailer {
   public:
    std::vector<glm::vec2> colliderPoints;  // the big frame's outline
    std::shared_ptr<platform::Mesh> mesh;
    glm::vec3 lidGraphicsPosition{0.0f};
    glm::vec3 lidPhysicsPosition{0.0f};
    // The big lid collider's outline (the big trailer's lid is longer; see LidOutline).
    std::vector<glm::vec2> lidColliderPoints;
    // Where the next trailer hangs on the big one (trailer space).
    glm::vec2 rearHitch{0.0f};
    std::shared_ptr<platform::Mesh> lidMesh;  // the longer lid's model
    void ConvertToBigTrailer(Trailer& trailer) const;
  };

  TrailerPhysics trailerPhysics;
  TrailerGraphics trailerGraphics;
  std::array<platform::Ref<Pizza>, 5> pizzas;
  BigTrailer bigTrailer;
  glm::vec2 offset{0.0f};  // the model relative to the frame body, in the frame's axes
  std::shared_ptr<platform::AudioClip> crushSound;
  // Where the next trailer hangs on this one while it is small (trailer space).
  glm::vec2 rearHitch{0.0f};
  int groundMask = 0;       // what the shadow ray sees
  float shadowLift = 0.05f;
  // The hitch's pull back into line: at most this torque, aiming at a turning speed of
  // hitchStiffness degrees per second for each degree the trailer is out of line.
  float hitchTorque = 6.0f;
  float hitchStiffness = 10.0f;

  // Loads the trailer with pizzaCount pizzas (0 deactivates it) and makes it big or not.
  void Init(int pizzaCount, bool isBigTrailer);
  // Flattens the trailer and everything in it; loses its live pizzas. Once only.
  void Crush();
  // Authoring aid: takes the lid's current local positions as the big trailer's.
  void SuckPoints();

  bool crushed() const { return crushed_; }
  bool isBig() const { return big_; }
  // The world point where the next trailer hangs.
  glm::vec2 RearHitchPoint() const;
  // Moves the whole trailer so that its hitch point is at `point` (only before its bodies
  // exist, that is before the ride's first physics step).
  void HitchAt(const glm::vec2& point);
  // Pizzas of this trailer that are not lost and are active.
  int AlivePizzaCount() const;

  // The lid's collider, centred on the lid: its top plate (`size`) and a skirt as thick as the
  // plate at each end reaching `skirt` further down, to the top of the walls, so that a box
  // stacked above the walls cannot slide out under the lid.
  static std::vector<glm::vec2> LidOutline(const glm::vec2& size, float skirt);

  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void SyncModel();
  void CentreHitch();
  float shadowRotationVelocity = 0.0f;
  bool crushed_ = false;
  bool big_ = false;
};

}  // namespace game
