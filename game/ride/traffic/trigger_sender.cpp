/*
 * Hands an entering collider to the target's receivers, and does nothing without a target.
 */
#include "game/ride/traffic/trigger_sender.h"

namespace game {

void TriggerSender::OnTriggerEnter2D(platform::Collider2D& other) {
  platform::GameObject* g = target.get();
  if (!g) return;
  for (auto* receiver : g->GetComponents<TriggerReceiver>()) receiver->Trigger(other);
}

}  // namespace game
