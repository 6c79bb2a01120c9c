#pragma once
// Builds the whole vehicle in the current scene from the tuning files: the bike's bodies,
// joints and models, the rider (seated model and ragdoll), the crash's blast and three
// trailers with five pizza boxes each. The ride scene calls Build once, at the start line;
// the bike then waits (inactive) until the road's first section is placed and loads the
// trailers from the current order and the profile.
#include <glm/glm.hpp>

#include "game/ride/people/humanoid.h"

namespace game {

class Bike;
class Trailer;
struct BikeTuning;
struct TrailerTuning;

class BikeRig {
 public:
  static constexpr int kTrailerCount = 3;

  // `position` is the road point under the crank. The rider wears the delivery uniform.
  static Bike* Build(const glm::vec3& position);
  // Starts rendering the bike's sounds in the background, for a scene that builds the bike
  // soon (sounds already loaded are left alone).
  static void PrefetchSounds();
  static Bike* Build(const glm::vec3& position, const BikeTuning& bike, const TrailerTuning& trailer,
                     const Humanoid::Style& rider = Humanoid::Style{});
};

}  // namespace game
