// The tap test of an ingredient plate, and what a tap does.
#include <algorithm>

#include "game/data/orders.h"
#include "game/data/save_data_order.h"
#include "game/kitchen/dough/pizza_prep.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "zenn/edge_helpers_numbers.h"
#include "zenn/haptics.h"
#include "zenn/sfx.h"

namespace game {

using platform::Debug;
using platform::Input;
using platform::Ref;
using Zenn::Co;

void PizzaPrep::Plate::TapTest(PizzaPrep& prep) {
  if (!Input::GetMouseButtonDown() || !InputOpen() || !gameObject) return;
  platform::Camera* cam = platform::Camera::main();
  if (!cam) return;
  glm::vec3 at = gameObject->transform().position();
  // Giving the press the plate's own depth puts it on the plate's plane, where x and y can be
  // compared. A press 1.5 off in both counts; one 2.1 off in x does not.
  glm::vec3 screen = cam->WorldToScreenPoint(at);
  glm::vec3 world = cam->ScreenToWorldPoint(glm::vec3(Input::mousePosition(), screen.z));
  if (!Zenn::EdgeHelpers::IsNear(glm::vec2(world), glm::vec2(at), kPlateReach)) return;
  Tap(prep);
}

// empty_ is not looked at here, so callers have to skip used plates first.
void PizzaPrep::Plate::Tap(PizzaPrep& prep) {
  if (prep.AddIngredient(ingredient)) {
    empty_ = true;
    if (contents && prep.emptyPlate) {
      contents->mesh = prep.emptyPlate;
      if (auto* m = contents->material()) m->color = glm::vec4(1.0f);
    }
    if (badge && addedIcon) badge->sprite = addedIcon;
    Zenn::Haptics::Medium();
    Zenn::SFX::PlayClip(soundEffect);
    return;
  }
  // The lambda holds its own Ref, not this plate, and tests it at each step because the renderer
  // may be gone before the 0.3 seconds are over.
  Ref<platform::MeshRenderer> shown = contents;
  Co::Animate(0.3f, [shown](float f) {
    if (!shown) return;
    if (auto* m = shown->material()) m->color = glm::mix(glm::vec4(1.0f, 0.5f, 0.5f, 1.0f), glm::vec4(1.0f), f);
  });
  Debug::Log("Decreasing pizza score");
  // A wrong tap costs 0.1, down to a floor of 0.1: 0.5 becomes 0.4, and 0.15 becomes 0.1. With no
  // current order only the score change is skipped.
  if (Orders::currentOrder) Orders::currentOrder->pizzaScore = std::max(Orders::currentOrder->pizzaScore - 0.1f, 0.1f);
  Zenn::Haptics::Heavy();
  Zenn::SFX::PlayClip(prep.wrongIngredient);
}

}  // namespace game
