#include "game/ride/people/customer.h"

#include <algorithm>

#include "game/data/orders.h"
#include "game/data/save_data_order.h"
#include "game/ride/people/characters.h"
#include "game/ride/people/customer_timer.h"
#include "game/ride/controller/game_controller.h"
#include "game/ride/people/marker.h"
#include "game/ride/controller/ride_view.h"
#include "game/ride/road/section_props.h"
#include "platform/assets/prefab.h"
#include "platform/core/core.h"

namespace game {
// A ride opened straight from the command line may come before the character templates have
// arrived; the customer then steps onto its spot as soon as they have.
platform::Routine Customer::PlaceWhenLoaded(platform::Ref<Customer> customer) {
  while (!Characters::allLoaded()) co_await platform::NextFrame{};
  if (customer && !customer->placed_) customer->PlaceCharacter();
}

float Customer::HoldSpeed(float d) { return 2000.0f * std::clamp((d - 2.0f) / 5.0f, 0.0f, 1.0f); }

int Customer::CurrentCustomerId() { return Orders::currentOrder ? Orders::currentOrder->customerId : 0; }

void Customer::Start() {
  if (placed_) return;
  if (!Characters::allLoaded()) {
    StartCoroutine(PlaceWhenLoaded(platform::Ref<Customer>(this)));
    return;
  }
  PlaceCharacter();
}

void Customer::PlaceCharacter() {
  placed_ = true;
  int id = CurrentCustomerId();
  std::shared_ptr<platform::Prefab> model =
      id >= 0 && id < Characters::kSlots ? Characters::characters[static_cast<size_t>(id)] : nullptr;
  if (!model) {
    platform::Debug::LogError("Error - no customer character " + std::to_string(id));
    return;
  }
  platform::GameObject* g = model->Instantiate(&transform());
  g->transform().SetLocalPosition(glm::vec3(0.0f));
  g->transform().SetLocalScale(glm::vec3(0.72f));
  g->transform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
  character = g;
  auto* animator = g->GetComponent<CharacterAnimator>();
  if (!animator) animator = g->AddComponent<CharacterAnimator>();
  animator->controller = customerAnimator;
  if (adVersion || platform::Random::value() > 0.5f) animator->SetTrigger("changeAnimation");
}

void Customer::Update() {
  if (adVersion) return;
  RideView& ride = RideView::current();
  if (!ride.exists()) return;
  float x = transform().position().x;
  float riderX = ride.riderPosition().x;
  if (riderX <= x - kStopDistance) return;
  ride.HoldBack(HoldSpeed(x - riderX));
  if (GameController::instance) GameController::instance->ShowReceipt();
}

void Customer::Build(platform::GameObject& spot) {
  spot.AddComponent<Customer>();
  // The pin floats over the customer's head, the countdown ring around the pin's head, a
  // little towards the camera so the pin never hides it.
  Marker::Create(&spot.transform(), {0.0f, 1.6f, 0.0f});
  CustomerTimer::Create(&spot.transform(), {-0.21f, 1.6f + 0.8f + 0.25f, -0.37f});
}

void Customer::RegisterSectionProp() {
  SectionProps::Register("Customer", [](platform::GameObject& g, const SectionTemplate::Prop&) { Build(g); });
}

}  // namespace game
