/*
 * Decides the quick oven's result before anything moves, then plays a spin that ends on it. Show
 * picks the wheel from the ovens bought, rolls a colour and turns it into a resting angle; the
 * animation only counts down to that angle. Land then writes the score to the shared current
 * order, stops the oven and queues the reward, after which the popup closes and the ride scene
 * loads. A window without enough images skips the spin but still goes through Land.
 */
#include "game/kitchen/oven/spinner.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/data/save_data_order.h"
#include "game/kitchen/kitchen_report.h"
#include "game/kitchen/kitchen_rewards.h"
#include "game/kitchen/oven/oven.h"
#include "game/ride/controller/game_scene.h"
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "zenn/co.h"
#include "zenn/drop_table.h"
#include "zenn/haptics.h"
#include "zenn/sfx.h"
#include "zenn/transition.h"

namespace game {

using platform::Debug;
using platform::Ref;
using Zenn::Co;

Spinner::Spinner() {
  ovenLayouts = {{{0.05f, 0.25f}, {0.10f, 0.50f}, {0.20f, 0.50f}, {0.10f, 0.90f}, {0.50f, 0.75f}}};
}

Spinner::OvenLayout Spinner::Layout(int ovenItemsPurchased) const {
  return ovenLayouts[static_cast<size_t>(std::clamp(ovenItemsPurchased, 0, static_cast<int>(ovenLayouts.size()) - 1))];
}

// The first oven (green 0.05, orange 0.25) gives weights 0.25, 1.25 and 0.7, a total of 2.2, so
// green has a chance of about 11 percent although it covers 5 percent of the wheel.
Spinner::LandColour Spinner::RollLanding(const OvenLayout& l, float r) {
  // A negative red weight (the best ovens) lowers the total, so red never comes up.
  Zenn::DropTable<LandColour> table{{LandColour::green, l.green * 5.0f},
                                    {LandColour::orange, l.orange * 5.0f},
                                    {LandColour::red, 1.0f - (l.orange + l.green)}};
  return table.Roll(r);
}

// Angles run from the top down one side, 180 degrees being the bottom, and a side of -1 mirrors
// them. Orange is measured from the top as well, with green lying over its first part. With green
// 0.05 and orange 0.25, green ends at 9 degrees, orange at 45 and red takes the rest.
float Spinner::LandingAngle(LandColour colour, const OvenLayout& l, float s, float u) {
  auto between = [u](float a, float b) { return a + (b - a) * u; };
  switch (colour) {
    case LandColour::green: return between(0.0f, s * l.green * 180.0f);
    case LandColour::orange: return between(s * l.green * 180.0f, s * l.orange * 180.0f);
    case LandColour::red: return between(s * l.orange * 180.0f, s * 180.0f);
  }
  return 0.0f;
}

float Spinner::ScoreFor(LandColour colour) {
  switch (colour) {
    case LandColour::green: return 1.0f;
    case LandColour::orange: return 0.75f;
    case LandColour::red: return 0.5f;
  }
  return 0.5f;
}

const char* Spinner::Name(LandColour colour) {
  switch (colour) {
    case LandColour::green: return "green";
    case LandColour::orange: return "orange";
    case LandColour::red: return "red";
  }
  return "red";
}

namespace {

// Shared by the spin and the fallback without one. Without an oven the clips are skipped, but the
// haptics, score, reports and reward still happen. The score is stored before the reward is
// queued.
void Land(Spinner::LandColour colour) {
  Oven* oven = Oven::instance.get();
  if (oven) oven->state = Oven::State::finished;
  float score = Spinner::ScoreFor(colour);
  switch (colour) {
    case Spinner::LandColour::red: break;
    case Spinner::LandColour::orange:
      if (oven) Zenn::SFX::PlayClip(oven->landOnOrange);
      Zenn::Haptics::Light();
      break;
    case Spinner::LandColour::green:
      if (oven) Zenn::SFX::PlayClip(oven->landOnGreen);
      Zenn::Haptics::Heavy();
      break;
  }
  if (Orders::currentOrder) Orders::currentOrder->pizzaScore = score;
  Debug::Log(std::string("Spinner - landed on ") + Spinner::Name(colour));
  KitchenReport::StepReached("wheel");
  KitchenReport::WheelLanded(Spinner::Name(colour));
  KitchenRewards::QueuePizzaCompleteQuick();
}

}  // namespace

void Spinner::Show() {
  prefabName = "Spinner";
  Zenn::PopupManager::Popup::Show();
  const OvenLayout l = Layout(SaveData::profile().ovenItemsPurchased);
  const auto images = Images();
  const LandColour colour = RollLanding(l, platform::Random::value());
  // The wheel is symmetrical, so the side changes only where the stick rests, not the score.
  const float side = platform::Random::value() > 0.5f ? 1.0f : -1.0f;
  const float angle = LandingAngle(colour, l, side, platform::Random::value());
  // Land stores the score in the order, so a margherita order is made when there is none.
  if (!Orders::currentOrder)
    Orders::currentOrder = std::make_shared<SaveData::Order>(std::vector<Pizza::Type>{Pizza::Type::margherita});

  if (images.size() < 6) {
    // A wheel that cannot be drawn still bakes the pizza.
    Debug::LogError("Error - Spinner - the wheel's window has fewer than six pictures; landing at once");
    Land(colour);
    Co::Wait(0.5f)->Then([] { Zenn::PopupManager::Close(false); })->Wait(2.0f)->Then([] {
      Zenn::Transition::ToScene(kGameScene);
    });
    return;
  }
  // The wheel, then the two orange halves and the two green halves, then the stick.
  for (int k : {1, 2}) images[static_cast<size_t>(k)]->fillAmount = l.orange * 0.5f;
  // Each half covers one side, hence half the fraction: 0.05 fills 0.025 of the circle, which is
  // the 9 degrees LandingAngle uses.
  for (int k : {3, 4}) images[static_cast<size_t>(k)]->fillAmount = l.green * 0.5f;
  Ref<platform::Image> stick(images[5]);
  auto ticks = std::make_shared<float>(spinAmount);
  // The callbacks capture values and a checked Ref, not the popup itself, because the chain goes
  // on for two seconds after the popup is closed.
  Co::Animate(kSpinTime, [stick, angle, ticks](float f) {
    if (!stick) return;
    // The extra turn shrinks to nothing as f reaches 1, so the stick stops exactly on the rolled
    // angle.
    stick->transform().SetLocalEulerAngles({0.0f, 0.0f, angle + kSpinDegrees * (1.0f - f)});
    if (stick->material) stick->material->SetFloat("_Angle", (1.0f - f) * 10.0f);
    *ticks += std::fabs((1.0f - f) * platform::Time::deltaTime() * 1000.0f);
    // The sum grows by the frame's milliseconds scaled by the spin left, so the ticks come about
    // every 30 ms at first and thin out as the stick slows.
    if (*ticks > 30.0f) {
      Zenn::Haptics::Light();
      *ticks -= 30.0f;
    }
  }, Co::Ease::Out)
      ->Then([colour] { Land(colour); })
      ->Animate(0.2f, [stick](float h) {
        if (stick) stick->transform().SetLocalScale({1.0f + 0.1f * h, 1.0f + 0.1f * h, 1.0f});
      }, Co::Ease::Hump)
      ->Wait(0.5f)
      ->Then([] { Zenn::PopupManager::Close(false); })
      ->Wait(2.0f)
      ->Then([] { Zenn::Transition::ToScene(kGameScene); });
}

}  // namespace game
