/*
 * Runs the oven's timing game: a marker swings along a bar until the player stops it, and where it
 * stands decides the score and whether the pizza is burnt. Start picks the layout for the
 * purchased upgrades and sizes the coloured bands from it. Update moves the marker and hands a tap
 * to Stop, which scores the order, tells listeners and leads on to the next scene. `state` gates
 * all this, and `i`, the marker's place from -1 to 1, links the swing to the scoring.
 */
#include "game/kitchen/oven/oven.h"

#include <algorithm>
#include <cmath>

#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/data/save_data_order.h"
#include "game/kitchen/dough/pizza_prep.h"
#include "game/kitchen/kitchen_report.h"
#include "game/kitchen/kitchen_rewards.h"
#include "game/kitchen/kitchen_scenes.h"
#include "game/ride/controller/game_scene.h"
#include "platform/core/core.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "zenn/co.h"
#include "zenn/controls.h"
#include "zenn/haptics.h"
#include "zenn/sfx.h"
#include "zenn/transition.h"

namespace game {

using platform::Debug;
using platform::Ref;
using platform::Time;
using Zenn::Co;

platform::Ref<Oven> Oven::instance;

const char* ZoneName(Oven::Zone zone) {
  switch (zone) {
    case Oven::Zone::green: return "green";
    case Oven::Zone::orange: return "orange";
    case Oven::Zone::red: return "red";
  }
  return "red";
}

// Both sides of the centre count alike, and a limit belongs to the outer zone: with green 0.2 and
// orange 0.5, -0.1 is green while 0.2 and -0.3 are orange.
Oven::Zone Oven::ZoneOf(float i, const OvenLayout& layout) {
  float a = std::fabs(i);
  if (a < layout.green) return Zone::green;
  if (a < layout.orange) return Zone::orange;
  return Zone::red;
}

float Oven::ScoreFor(Zone zone, int ingredientCount) {
  // More ingredients earn less here: three give 0.2 in green, 0.1 in orange and 0.05 in red.
  float c = 0.5f - 0.1f * static_cast<float>(ingredientCount);
  switch (zone) {
    case Zone::green: return c;
    case Zone::orange: return c * 0.5f;
    case Zone::red: return c * 0.25f;
  }
  return 0.0f;
}

Oven::OvenLayout Oven::LayoutFor(const std::vector<OvenLayout>& layouts, int ovenItemsPurchased) {
  for (const OvenLayout& l : layouts)
    if (static_cast<int>(l.type) == ovenItemsPurchased) return l;
  if (layouts.empty()) return OvenLayout{};
  // A count the shop could never have sold: the nearest oven there is.
  Debug::LogError("Error - Oven - no oven for " + std::to_string(ovenItemsPurchased) +
                  " oven upgrades; using the nearest");
  const OvenLayout* best = &layouts.front();
  // The strict comparison settles ties for the earlier entry: with types 1 and 3 listed in that
  // order, a count of 2 gets type 1.
  for (const OvenLayout& l : layouts)
    if (std::abs(static_cast<int>(l.type) - ovenItemsPurchased) < std::abs(static_cast<int>(best->type) - ovenItemsPurchased))
      best = &l;
  return *best;
}

void Oven::Wobble(platform::Transform& picture, float s, float t) {
  constexpr float kPi = 3.14159265358979f;
  // The half-turn offset makes the picture narrow as it grows taller. At `s` 0 this writes a scale
  // of exactly 1, so any other resting scale on the picture is lost.
  picture.SetLocalScale({1.0f + 0.05f * s * std::sin(8.0f * t + kPi), 1.0f + 0.1f * s * std::sin(8.0f * t), 1.0f});
  picture.SetLocalRotation(platform::Transform::Euler({0.0f, 0.0f, s * std::sin(4.0f * t + kPi)}));
}

void Oven::Awake() { instance = Ref<Oven>(this); }

void Oven::OnDestroy() {
  // Clears the instance only if it is still this oven, so a newer one that has already registered
  // is kept.
  if (instance.get() == this) instance.reset();
}

void Oven::Start() {
  ovenLayout = LayoutFor(ovenLayouts, SaveData::profile().ovenItemsPurchased);
  if (oven)
    if (auto* r = oven->GetComponent<platform::MeshRenderer>(); r && ovenLayout.sprite) r->mesh = ovenLayout.sprite;
  const bool timingOven = platform::SceneManager::activeSceneName() == kOvenScene;
  if (timingOven && state == State::cooking && Orders::currentOrder) {
    KitchenReport::SceneReached(kOvenScene);
    KitchenReport::StepReached("oven");
  }
  if (timingOven && red) {
    // The red bar's width stands for the whole swing, and the same fractions are used by ZoneOf.
    // With a width of 800 and green 0.25 the band is 200 wide, and Update puts the marker 100 from
    // the centre at `i` 0.25, right at its edge.
    auto* redRect = red->rectTransform();
    float width = redRect->sizeDelta().x;
    if (orange) orange->rectTransform()->SetSizeDelta({width * ovenLayout.orange, orange->rectTransform()->sizeDelta().y});
    if (green) green->rectTransform()->SetSizeDelta({width * ovenLayout.green, green->rectTransform()->sizeDelta().y});
  }
  // Finishing here keeps Update from moving the marker or taking a tap when there is no order to
  // score.
  if (state == State::cooking && !KitchenScenes::HaveOrderOrLeave()) state = State::finished;
}

void Oven::Update() {
  const float t = Time::timeSinceLevelLoad();
  const float dt = Time::deltaTime();
  if (state == State::cooking) {
    i = std::sin(t * speed);
    if (marker && red) {
      glm::vec3 p = marker->transform().localPosition();
      marker->transform().SetLocalPosition({i * red->rectTransform()->sizeDelta().x * 0.5f, p.y, p.z});
    }
    // A tap, Space or the controller's A.
    if ((platform::Input::GetMouseButtonDown() || Zenn::Controls::ActionDown()) && !Zenn::Transition::transitioning)
      Stop();
    // This also runs in the frame of the tap, so the wobble starts from full strength and then
    // fades over one second.
    strength = 1.0f;
  }
  if (state == State::cooking || state == State::quickOven) strength = std::min(strength + dt, 1.0f);
  else strength = std::max(strength - dt, 0.0f);
  if (oven) Wobble(oven->transform(), strength, t);
}

void Oven::Stop() {
  // Set first so that Update no longer changes `i` or calls Stop again, which would add the score
  // twice.
  state = State::finished;
  // The animation holds its own Ref and tests it at each step, since the marker may be gone before
  // it ends.
  Ref<platform::Image> m = marker;
  Co::Animate(0.2f, [m](float h) {
    if (m) m->transform().SetLocalScale({1.0f + 0.2f * h, 1.0f + 0.2f * h, 1.0f});
  }, Co::Ease::Hump);
  const int ingredients = static_cast<int>(PizzaPrep::pizzaInfo.ingredients.size());
  const Zone zone = ZoneOf(i, ovenLayout);
  Debug::Log(zone == Zone::green ? "Green" : zone == Zone::orange ? "Orange" : "Red");
  // Mixes the bar's colour halfway to white, so a channel at 0.2 becomes 0.6; a missing bar gives
  // plain white.
  auto toward = [](const Ref<platform::Image>& bar) { return bar ? glm::mix(bar->color, glm::vec4(1.0f), 0.5f) : glm::vec4(1.0f); };
  if (marker) marker->color = toward(zone == Zone::green ? green : zone == Zone::orange ? orange : red);
  if (Orders::currentOrder) Orders::currentOrder->pizzaScore += ScoreFor(zone, ingredients);
  switch (zone) {
    case Zone::green:
      Zenn::Haptics::Heavy();
      Zenn::SFX::PlayClip(landOnGreen);
      break;
    case Zone::orange:
      Zenn::Haptics::Medium();
      Zenn::SFX::PlayClip(landOnOrange);
      break;
    case Zone::red: Zenn::Haptics::Light(); break;
  }
  const bool burnt = zone == Zone::red;
  KitchenReport::Burnt(burnt);
  if (onStopped) onStopped(zone);
  // The reward is queued half a second after the stop and the scene changes at two seconds. The
  // steps capture only `burnt`, by value, so they do not rely on the oven's members.
  Co::Wait(0.5f)
      ->Then([burnt] { KitchenRewards::QueuePizzaComplete(burnt); })
      ->Wait(1.5f)
      ->Then([] { Zenn::Transition::ToScene(kGameScene); });
}

}  // namespace game
