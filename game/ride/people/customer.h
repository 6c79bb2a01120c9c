#pragma once
// The customer waiting at the end of every ride. On set-up it puts the order's customer
// character on its spot (idling, or the alternative idle at random); once the rider is within
// 7 units it holds the bike back, harder the closer it gets (standing still from 2 units),
// and tells the ride controller it has arrived.
#include <memory>

#include "game/ride/people/character_animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class Customer : public platform::Component {
 public:
  static constexpr float kStopDistance = 7.0f;

  bool adVersion = false;  // a customer for demo footage: never stops the bike
  std::shared_ptr<const CharacterAnimator::Controller> customerAnimator = CharacterAnimator::CustomerController();
  platform::Ref<platform::GameObject> character;  // the model placed on set-up

  // The wheel spin the bike is held at, d units before the customer: 2000 at 7, 0 from 2.
  static float HoldSpeed(float distance);
  // The customer id of the current order (0 without one).
  static int CurrentCustomerId();

  void Start() override;
  void Update() override;

  // Registers the "Customer" builder of section props: the customer, its timer ring and the
  // marker on an end section's customer spot.
  static void RegisterSectionProp();
  // Dresses an object as the customer spot (what the section prop builder does).
  static void Build(platform::GameObject& spot);

 private:
  void PlaceCharacter();
  static platform::Routine PlaceWhenLoaded(platform::Ref<Customer> customer);
  bool placed_ = false;
};

}  // namespace game
