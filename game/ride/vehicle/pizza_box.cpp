// The pizza box side of Pizza: a loose box in a trailer that is lost on touching anything
// outside its safe layers. The box that fell is not the pizza that is booked: the order
// loses a random one of its not-yet-lost pizzas.
#include "game/data/orders.h"
#include "game/data/pizza.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/collision_2d.h"
#include "zenn/haptics.h"

namespace game {

bool Pizza::alive() const { return !dead && gameObject() && gameObject()->activeInHierarchy(); }

void Pizza::OnCollisionEnter2D(const platform::Collision2D& collision) {
  if (dead || !collision.gameObject) return;
  if (safeLayers.Contains(collision.gameObject->layer)) return;
  if (gameObject()->activeInHierarchy())
    platform::Debug::Log("Pizza lost: " + gameObject()->name + " of " + (transform().parent() ? transform().parent()->gameObject()->name : std::string("?")) + " touched " + collision.gameObject->name);
  KillPizza();
}

void Pizza::KillPizza() {
  if (dead || !gameObject()->activeInHierarchy()) return;
  dead = true;
  Zenn::Haptics::Heavy();
  DropRandomPizzaFromReceipt();
}

void Pizza::DropRandomPizzaFromReceipt() {
  const auto& order = Orders::currentOrder;
  if (!order) return;
  auto& flags = order->droppedPizzas;
  // Drawing until a clear flag comes up needs one to be there.
  bool anyClear = false;
  for (bool lost : flags) anyClear = anyClear || !lost;
  if (!anyClear) return;
  int n = static_cast<int>(flags.size());
  for (;;) {
    int i = platform::Random::Range(0, n);
    if (!flags[static_cast<size_t>(i)]) {
      flags[static_cast<size_t>(i)] = true;
      return;
    }
  }
}

}  // namespace game
