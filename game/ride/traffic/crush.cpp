/*
 * Sorts a collider by its tag and hands it to the bike, recording the crash statistics before the
 * bike reacts. The cause and the counts are static, so they last across scene objects until Reset.
 * Without a bike nothing is crushed or counted.
 */
#include "game/ride/traffic/crush.h"

#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/trailer.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"

namespace game {

void Crush::Hit(const platform::Collider2D& other, const char* hazardKind) {
  Bike* bike = Bike::instance.get();
  platform::GameObject* g = other.gameObject();
  if (!bike || !g) return;
  if (g->CompareTag("Player")) {
    // While the rider is already dead the recorded cause stands; CrushPlayer is called either way.
    if (!bike->dead) {
      lastCause_ = hazardKind;
      glm::vec3 at = g->transform().position();
      platform::Debug::Log(std::string("Crush - the rider crushed by the ") + hazardKind + " at " + std::to_string(at.x) +
                           ", " + std::to_string(at.y));
    }
    bike->CrushPlayer();
  }
  if (g->CompareTag("Trailer")) {
    Trailer* t = g->GetComponentInParent<Trailer>();
    // A trailer already crushed is not counted twice.
    if (t && !t->crushed()) {
      ++trailersCrushed_;
      ++trailerCauses_[hazardKind];
      glm::vec3 at = g->transform().position();
      platform::Debug::Log(std::string("Crush - a trailer crushed by the ") + hazardKind + " (" + g->name + ") at " +
                           std::to_string(at.x) + ", " + std::to_string(at.y));
    }
    bike->CrushTrailer(g);
  }
}

void Crush::Reset() {
  lastCause_.clear();
  trailersCrushed_ = 0;
  trailerCauses_.clear();
}

}  // namespace game
