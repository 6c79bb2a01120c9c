/*
 * Adds up frame time and destroys its object once `seconds` have passed.
 */
#include "game/ride/traffic/expire.h"

#include "platform/core/core.h"

namespace game {

void Expire::Update() {
  age_ += platform::Time::deltaTime();
  if (age_ >= seconds && !gameObject()->destroyed()) platform::GameObject::Destroy(gameObject());
}

}  // namespace game
