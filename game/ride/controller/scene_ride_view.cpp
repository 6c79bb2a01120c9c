// The ride view of a real ride: the scene's bike, its trailers and the level builder.
#include "game/data/pizza.h"
#include "game/ride/vehicle/bike.h"
#include "game/ride/road/level_builder.h"
#include "game/ride/controller/ride_view.h"
#include "game/ride/vehicle/trailer.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody_2d.h"

namespace game {
namespace {

class SceneRideView : public RideView {
 public:
  bool exists() const override { return static_cast<bool>(Bike::instance); }

  glm::vec3 riderPosition() const override {
    Bike* bike = Bike::instance.get();
    if (!bike) return glm::vec3(0.0f);
    // `player` of the bike: the rider's body.
    if (auto& body = bike->bikePhysics.mario) return body->transform().position();
    return bike->transform().position();
  }

  glm::vec3 bikeModelPosition() const override {
    Bike* bike = Bike::instance.get();
    if (!bike) return glm::vec3(0.0f);
    if (auto& model = bike->bikeGraphics.bike) return model->transform().position();
    return riderPosition();
  }

  glm::vec2 frameVelocity() const override {
    Bike* bike = Bike::instance.get();
    if (!bike || !bike->bikePhysics.frame) return glm::vec2(0.0f);
    return bike->bikePhysics.frame->velocity();
  }

  bool dead() const override { return Bike::instance && Bike::instance->dead; }

  // Four levels down the ragdoll, first child at each level: the part that flies furthest
  // in one piece (the chest), which keeps the camera steady on the tumbling rider.
  std::optional<glm::vec3> ragdollAnchor() const override {
    Bike* bike = Bike::instance.get();
    if (!bike || !bike->ragdoll) return std::nullopt;
    platform::Transform* t = &bike->ragdoll->transform();
    for (int level = 0; level < 4; ++level) {
      if (t->childCount() == 0) return std::nullopt;
      t = t->GetChild(0);
    }
    return t->position();
  }

  int alivePizzas() const override {
    Bike* bike = Bike::instance.get();
    if (!bike) return 0;
    int n = 0;
    for (auto& trailer : bike->trailers) {
      if (!trailer) continue;
      for (auto& pizza : trailer->pizzas)
        if (pizza && !pizza->dead && pizza->gameObject()->activeInHierarchy()) ++n;
    }
    return n;
  }

  float totalLevelLength() const override {
    return LevelBuilder::instance ? LevelBuilder::instance->totalLevelLength() : 5.0f;
  }

  void HoldBack(float maxPedalSpeed) override {
    Bike* bike = Bike::instance.get();
    if (!bike) return;
    bike->stopping = true;
    bike->SetMaxPedalSpeed(maxPedalSpeed);
  }
};

}  // namespace

std::shared_ptr<RideView> MakeSceneRideView() { return std::make_shared<SceneRideView>(); }

}  // namespace game
