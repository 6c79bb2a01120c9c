/*
 * Breaks a prop on its first contact with an object in smashLayers, calls onSmashed, and after
 * kDebrisDelay moves the prop to the Debris layer.
 */
#include "game/ride/traffic/smashable.h"

#include "platform/core/core.h"
#include "platform/physics/collision_2d.h"

namespace game {

void Smashable::OnCollisionEnter2D(const platform::Collision2D& collision) {
  if (smashed_ || !collision.gameObject || !smashLayers.Contains(collision.gameObject->layer)) return;
  // Set before the callback, so further contacts return above and the prop breaks only once.
  smashed_ = true;
  StartCoroutine(MoveToDebris());
  if (onSmashed) onSmashed(*this, collision);
}

platform::Routine Smashable::MoveToDebris() {
  float at = platform::Time::time() + kDebrisDelay;
  while (platform::Time::time() < at) co_await platform::NextFrame{};
  int debris = platform::LayerMask::NameToLayer("Debris");
  if (debris >= 0) gameObject()->layer = debris;
  else platform::Debug::LogError("Error - smashable \"" + gameObject()->name + "\": no physics layer named \"Debris\"");
}

}  // namespace game
