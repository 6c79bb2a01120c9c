/*
 * Ends the ride when the sensor's body touches something, logging what was hit and at which angle.
 */
#include "game/ride/vehicle/send_mario_hit_collision.h"

#include <sstream>

#include "game/ride/vehicle/bike.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/collision_2d.h"

namespace game {

void SendMarioHitCollision::Hit(const platform::Collision2D& collision) {
  Bike* bike = Bike::instance.get();
  // Stay contacts keep arriving while the touch lasts, so a bike already marked dead is left
  // alone.
  if (!bike || bike->dead) return;
  std::ostringstream line;
  line << "Hit " << (collision.gameObject ? collision.gameObject->name : std::string("?")) << " at angle "
       << transform().eulerAngles().z;
  platform::Debug::Log(line.str());
  glm::vec2 at = glm::vec2(transform().position());
  // The crash point is the mean of the contact points.
  if (!collision.contacts.empty()) {
    at = glm::vec2(0.0f);
    for (const auto& c : collision.contacts) at += c.point;
    at /= static_cast<float>(collision.contacts.size());
  }
  bike->Die(glm::vec3(at, 0.0f));
}

}  // namespace game
