// The ride view of a real ride: the scene's bike and level builder.
#include "game/ride/ride_view.h"

namespace game {
namespace {

// Placeholder until the bike and the level builder are in the game: no vehicle, no road.
class SceneRideView : public RideView {
 public:
  bool exists() const override { return false; }
  glm::vec3 riderPosition() const override { return glm::vec3(0.0f); }
  glm::vec3 bikeModelPosition() const override { return glm::vec3(0.0f); }
  glm::vec2 frameVelocity() const override { return glm::vec2(0.0f); }
  bool dead() const override { return false; }
  std::optional<glm::vec3> ragdollAnchor() const override { return std::nullopt; }
  int alivePizzas() const override { return 0; }
  float totalLevelLength() const override { return 5.0f; }
  void HoldBack(float) override {}
};

}  // namespace

std::shared_ptr<RideView> MakeSceneRideView() { return std::make_shared<SceneRideView>(); }

}  // namespace game
