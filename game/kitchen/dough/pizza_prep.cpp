/*
 * Runs the making of one pizza as a state machine: a flick starts the dough spinning, a tap or its
 * own slowing brakes it, and its resting size is scored. A poor dough ends in a retry popup that
 * reloads the scene; a good one brings in the plates, and the last needed ingredient leads to the
 * oven scene. FixedUpdate changes the spin speed, while Update adds that speed to doughFlatness,
 * from which PoseDough derives size, thickness and rotation. The order's pizzaScore is set by the
 * dough and raised by each topping.
 */
#include "game/kitchen/dough/pizza_prep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/data/orders.h"
#include "game/data/save_data_order.h"
#include "game/kitchen/kitchen_report.h"
#include "game/kitchen/kitchen_rewards.h"
#include "game/kitchen/kitchen_scenes.h"
#include "game/kitchen/look/kitchen_models.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/services/analytics.h"
#include "zenn/aspect.h"
#include "zenn/controls.h"
#include "zenn/edge_helpers_numbers.h"
#include "zenn/focus_navigator.h"
#include "zenn/game.h"
#include "zenn/haptics.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/transition.h"

namespace game {

using platform::Debug;
using platform::Input;
using platform::Ref;
using platform::Time;
using Zenn::Co;

platform::Ref<PizzaPrep> PizzaPrep::instance;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// "97.5" or "100": the accuracy as the log shows it.
std::string Figure(float v) {
  char buf[32];
  if (std::fabs(v - std::round(v)) < 1e-4f) std::snprintf(buf, sizeof buf, "%.0f", v);
  else std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

void SetScale(const Ref<platform::GameObject>& g, float s) {
  if (g) g->transform().SetLocalScale({s, s, 1.0f});
}

}  // namespace

// --- Rules --------------------------------------------------------------------------

float PizzaPrep::Accuracy(float flatness) {
  // Flatness 1 is the perfect size, and errors either way cost the same: 0.9 and 1.1 both give 90.
  // Beyond 2 the result is negative.
  return Zenn::EdgeHelpers::Round((1.0f - std::fabs(1.0f - flatness)) * 100.0f, 0.1f);
}

// Counts the thresholds reached, from 0 to 7. An accuracy of 93 passes 75, 80, 85, 90 and 92.5 and
// gives 5.
int PizzaPrep::Intensity(float accuracy) {
  int n = 0;
  for (float threshold : {75.0f, 80.0f, 85.0f, 90.0f, 92.5f, 95.0f}) n += accuracy >= threshold ? 1 : 0;
  if (accuracy >= 97.5f) ++n;
  return n;
}

// Degrees, evenly spaced. Four plates start at 45 and so sit on the diagonals; three lie at 90,
// 210 and 330.
float PizzaPrep::PlateAngle(int index, int count) {
  if (count <= 0) return 0.0f;
  float start = count == 4 ? 45.0f : 90.0f;
  return static_cast<float>(index) / static_cast<float>(count) * 360.0f + start;
}

// Icons 0 to 5 are the plain ones, and the added version of each lies six further on: cheese is 1,
// or 7 once added.
int PizzaPrep::IngredientSpriteIndex(Pizza::Ingredient ingredient, bool added) {
  int plain = 0;
  switch (ingredient) {
    case Pizza::Ingredient::tomato: plain = 0; break;
    case Pizza::Ingredient::cheese: plain = 1; break;
    case Pizza::Ingredient::pepperoni: plain = 2; break;
    case Pizza::Ingredient::mushroom: plain = 3; break;
    case Pizza::Ingredient::ham: plain = 4; break;
    case Pizza::Ingredient::pepper: plain = 5; break;
  }
  return added ? plain + 6 : plain;
}

bool PizzaPrep::InputOpen() { return !Zenn::PopupManager::PopupShowing() && !Zenn::Transition::transitioning; }

Pizza::PizzaInfo PizzaPrep::GetPizzaInfo() {
  if (!Orders::currentOrder) return Pizza::GetInfo(Pizza::Type::margherita);
  return GetPizzaInfo(*Orders::currentOrder);
}

Pizza::PizzaInfo PizzaPrep::GetPizzaInfo(const SaveData::Order& order) {
  std::vector<Pizza::Type> others;
  // Repeats are kept, so a type ordered twice is twice as likely to be picked as one ordered once.
  // Margherita is made only when the order holds nothing else.
  for (Pizza::Type t : order.pizzaTypes)
    if (t != Pizza::Type::margherita) others.push_back(t);
  if (others.empty()) return Pizza::GetInfo(Pizza::Type::margherita);
  return Pizza::GetInfo(others[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(others.size())))]);
}

// Follows the recipe's order, not the order of tapping, so an icon changes in place when its
// ingredient is added.
std::string PizzaPrep::GetIngredientInstructions() const {
  std::string line;
  for (Pizza::Ingredient i : pizzaInfo.ingredients) {
    bool added = std::find(addedIngredients.begin(), addedIngredients.end(), i) != addedIngredients.end();
    if (!line.empty()) line += " + ";
    line += "<sprite=" + std::to_string(IngredientSpriteIndex(i, added)) + " tint>";
  }
  return line;
}

// --- Scene lifecycle ----------------------------------------------------------------

void PizzaPrep::Awake() { instance = Ref<PizzaPrep>(this); }

void PizzaPrep::OnDestroy() {
  // Leaves the pointer alone if another PizzaPrep has already taken it over.
  if (instance.get() == this) instance.reset();
  if (handAnimation) handAnimation->Stop();
}

void PizzaPrep::Start() {
  // Without an order started_ stays false, which also keeps Update and FixedUpdate from acting.
  if (!KitchenScenes::HaveOrderOrLeave()) {
    SetEnabled(false);
    return;
  }
  started_ = true;
  const std::string& scene = platform::SceneManager::activeSceneName();
  KitchenReport::SceneReached(kPizzaPrepScene);
  KitchenReport::StepReached("dough");
  // These scenes skip the flick and the spin: the dough is already at the perfect size, and it is
  // scored as soon as Update finds spinSpeed below 0.01.
  angry = scene.find("Angry") != std::string::npos;
  if (angry) {
    state = State::stoppingDough;
    doughFlatness = 1.0f;
  }
  platform::Analytics::GameStarted("PizzaPrep");
  AnimateHand();

  // The kitchen music plays on into the oven and fades as the ride begins. After a failed
  // dough the scene restarts with the music of the first try still playing.
  if (music) {
    if (SaveData::profile().soundEnabled && !dontPlayMusic) {
      music->volume = kMusicVolume;
      music->loop = true;
      music->Play();
      // Needed for the music to outlive this scene; from here on the sequence below is what
      // destroys it.
      platform::GameObject::DontDestroyOnLoad(music->gameObject());
      Ref<platform::AudioSource> m = music;
      Co::WaitUntil([] {
        const std::string& now = platform::SceneManager::activeSceneName();
        return now != kPizzaPrepScene && now != kOvenScene;
      })
          ->Animate(1.0f, [m](float f) {
            if (m) m->volume = kMusicVolume * (1.0f - f);
          })
          ->Then([m] {
            if (m) platform::GameObject::Destroy(m->gameObject());
          })
          ->Unscaled();
    } else {
      platform::GameObject::Destroy(music->gameObject());
    }
  }
  // Used up by one start, so only the restart right after a failed dough goes without new music.
  dontPlayMusic = false;

  // A slow device gives up the post effects for good.
  Ref<platform::Camera> cam(platform::Camera::main());
  Co::Wait(1.0f)->Then([cam] {
    // More than 0.025 s a frame is below 40 frames a second. The check waits a second so that
    // loading does not count, and the camera may be gone by then.
    if (cam && Time::smoothDeltaTime() > 0.025f) {
      cam->postProcessing.enabled = false;
      cam->postProcessing.antiAliasing = false;
      Debug::Log("PizzaPrep - slow frames: post effects off");
    }
  });

  // Kept for the whole scene because the pick can be random; asking again could name another pizza
  // halfway through.
  pizzaInfo = GetPizzaInfo();
  Debug::Log("PizzaPrep - making a " + pizzaInfo.name);

  // Jumps straight to the target, so Update's smoothing has nothing to do until FinishDough
  // changes it.
  if (platform::Camera* c = platform::Camera::main()) c->orthographicSize = targetCamSize;
  SetScale(handTap, 0.0f);

  for (Plate& p : plates)
    if (p.gameObject) {
      p.gameObject->SetActive(false);
      p.gameObject->transform().SetLocalScale(glm::vec3(0.0f));
    }
  // Two plates come with the game and each purchase adds one, up to the plates the scene has: one
  // purchase shows three. The shown plates stay at scale zero until BringInPlates.
  int n = std::clamp(SaveData::profile().ingredientItemsPurchased + 2, 0, static_cast<int>(plates.size()));
  for (int i = 0; i < n; ++i) {
    Plate& p = plates[static_cast<size_t>(i)];
    // The angle still counts this plate, so a missing object leaves a gap in the circle.
    if (!p.gameObject) continue;
    p.gameObject->SetActive(true);
    float a = glm::radians(PlateAngle(i, n));
    p.gameObject->transform().SetPosition(glm::vec3(std::cos(a), std::sin(a), 0.0f) * kPlateStartRadius);
  }
  PoseDough();
}

void PizzaPrep::Update() {
  if (!started_) return;
  for (Topping& t : toppings)
    if (t.gameObject) {
      // Visibility is derived from addedIngredients each frame, so adding to that list is enough
      // to show a topping.
      bool on = std::find(addedIngredients.begin(), addedIngredients.end(), t.ingredient) != addedIngredients.end();
      if (t.gameObject->activeSelf() != on) t.gameObject->SetActive(on);
    }
  for (Plate& p : plates)
    if (p.gameObject && p.gameObject->activeSelf() && !p.empty()) p.TapTest(*this);
  UpdatePlateKeys();

  const float dt = Time::deltaTime();
  switch (state) {
    case State::start: UpdateFlick(); break;
    case State::spinningDough: UpdateSpinning(dt); break;
    case State::stoppingDough: UpdateStopping(dt, spinSpeed); break;
    case State::initIngredients:
    case State::failed: break;
  }
  PoseDough();
  if (platform::Camera* c = platform::Camera::main())
    c->orthographicSize = Zenn::EdgeHelpers::SmoothDampStep(c->orthographicSize, targetCamSize, sizeVelocity, 0.2f, dt);
}

// The damping is per physics step, which keeps it independent of the frame rate. From speed 1 the
// free spin needs 152 steps to fall below 0.01, while braking needs 44.
void PizzaPrep::FixedUpdate() {
  if (!started_) return;
  if (state == State::spinningDough && doughFlatness > 1.0f) {
    // Past the ring the spin dies away by itself; below it the dough spins until tapped.
    spinSpeed *= 0.97f;
    if (spinSpeed < 0.01f) state = State::stoppingDough;
  }
  // Tested after the block above, so a spin that has just died away is braked in the same step.
  if (state == State::stoppingDough) spinSpeed *= 0.9f;
}

// --- The dough ----------------------------------------------------------------------

void PizzaPrep::UpdateFlick() {
  // Forgets a swipe in progress, so that a release after a popup closes is not taken for a flick.
  if (!InputOpen()) {
    swiping = false;
    return;
  }
  platform::Camera* cam = platform::Camera::main();
  // A fraction of the screen's width, which makes the flick's speed the same on every resolution.
  auto viewportX = [cam] {
    glm::vec2 p = Input::mousePosition();
    if (cam) return cam->ScreenToViewportPoint(glm::vec3(p, 0.0f)).x;
    return p.x / static_cast<float>(std::max(1, platform::Screen::width()));
  };
  if (Input::GetMouseButtonDown()) {
    swipeStartTime = Time::timeSinceLevelLoad();
    swipeStartX = viewportX();
    swiping = true;
  }
  if (Input::GetMouseButtonUp() && swiping) {
    swiping = false;
    float x = viewportX();
    if (x <= swipeStartX + 0.1f) return;  // too short, or leftwards
    // The lower bound avoids dividing by zero when press and release share a frame. A swipe from
    // 0.2 to 0.75 in 0.25 s has speed 2.2.
    float duration = std::max(Time::timeSinceLevelLoad() - swipeStartTime, 1e-4f);
    Flick((x - swipeStartX) / duration);  // screen widths per second
    return;
  }
  // An arrow key, the D-pad or the stick is a brisk swipe; the skill left is the stop.
  if (!swiping && Zenn::Controls::NavigateDown() != Zenn::Controls::Direction::None) Flick(kKeyFlickSpeed);
}

void PizzaPrep::Flick(float speed) {
  // At 1 or below the state stays at start and another flick can follow. Speed 2.2 gives a
  // spinSpeed of about 0.73, and from 3 upwards it is capped at 1, which grows the flatness by 1 a
  // second.
  if (speed > 1.0f) {
    spinSpeed = Clamp01(speed / 3.0f);
    state = State::spinningDough;
    ChangeInstructions("Tap to stop spinning");
  }
  Debug::Log("Speed: " + Figure(speed));
  if (handAnimation) handAnimation->Stop();
  Ref<platform::GameObject> h = hand, tap = handTap;
  Ref<PizzaPrep> self(this);
  Co::Animate(0.2f, [h](float f) { SetScale(h, 1.0f - f); }, Co::Ease::In)
      ->Animate(0.3f, [tap](float f) { SetScale(tap, f); }, Co::Ease::OutElastic)
      ->Then([self] {
        if (self) self->AnimateHandTap();
      });
}

void PizzaPrep::UpdateSpinning(float dt) {
  doughFlatness += spinSpeed * dt;
  // Flatness times 1000 is the dough's rotation in degrees, so this gives a tick for every 30
  // degrees turned. The remainder is carried over, and a frame gives at most one tick.
  spinAmount += std::fabs(spinSpeed * dt * 1000.0f);
  if (spinAmount > 30.0f) {
    Zenn::Haptics::Light();
    spinAmount -= 30.0f;
  }
  // Checked after this frame's growth. The press only changes the state; the braking itself begins
  // with the next physics step, so the dough still grows a little after the tap.
  if ((Input::GetMouseButtonDown() || Zenn::Controls::ActionDown()) && InputOpen()) {
    state = State::stoppingDough;
    Zenn::Haptics::Medium();
  }
}

// The dough is scored in the first frame that begins below 0.01, after that frame's small growth
// is added.
void PizzaPrep::UpdateStopping(float dt, float speedAtFrameStart) {
  doughFlatness += spinSpeed * dt;
  if (speedAtFrameStart < 0.01f) FinishDough();
}

// Runs once per dough, because both outcomes leave the stopping state. The report gets the
// measured accuracy, before it is rounded up to 100.
void PizzaPrep::FinishDough() {
  float accuracy = Accuracy(doughFlatness);
  Debug::Log("Accuracy: " + Figure(accuracy) + "%");
  KitchenReport::DoughAccuracy(accuracy);
  // Flatness from about 0.66 to 1.34 passes.
  if (accuracy < 66.0f) {
    platform::Analytics::GameFinished(false, accuracy * 0.01f);
    auto popup = std::make_shared<Zenn::Popups::SingleButtonNoTitle>();
    popup->message = doughFlatness > 1.0f ? "You let the dough get too big!" : "You didn't let the dough get big enough!";
    popup->buttonLabel = "Retry";
    popup->clickAction = [] { Zenn::Transition::ToScene(Zenn::Game::sceneName()); };
    Zenn::PopupManager::AddToQueue(popup);
    state = State::failed;
    // Read by the Start that follows the retry, where the first try's music is still playing.
    dontPlayMusic = true;
    return;
  }
  int intensity = Intensity(accuracy);
  if (accuracy >= 97.5f) accuracy = 100.0f;
  Zenn::Haptics::Heavy();
  // Assigned rather than added, so an earlier try leaves nothing behind. The dough is worth up to
  // 0.5: accuracy 90 gives 0.45, and 98 counts as 100. With two toppings at 0.1 each, a perfect
  // dough ends at 0.7.
  if (Orders::currentOrder) Orders::currentOrder->pizzaScore = accuracy / 200.0f;
  KitchenRewards::QueuePraise(intensity);
  state = State::initIngredients;
  KitchenReport::StepReached("toppings");
  // Only the target changes here; Update eases the camera towards it.
  targetCamSize = Zenn::Aspect::LerpPortraitPhone(16.2f, 19.8f, false);
  Ref<platform::SpriteRenderer> ring = guideline;
  Co::Animate(0.5f, [ring](float f) {
    if (ring) ring->color.a = 1.0f - f;
  });
  BringInPlates();
  ChangeInstructions(GetIngredientInstructions());
}

// Each plate slides in along the direction Start gave it, 0.1 s after the one before. Only shown
// plates are counted, so hidden ones cause no pause.
void PizzaPrep::BringInPlates() {
  int k = 0;
  for (Plate& p : plates) {
    if (!p.gameObject || !p.gameObject->activeSelf()) continue;
    Ref<platform::GameObject> g = p.gameObject;
    Co::Animate(0.1f, [g](float f) {
      if (g) g->transform().SetLocalScale(glm::vec3(f));
    });
    glm::vec3 at = g->transform().position();
    // A plate at the very centre has no direction, and normalizing a zero vector would give NaN
    // positions.
    glm::vec3 dir = glm::length(at) > 1e-4f ? glm::normalize(at) : glm::vec3(1, 0, 0);
    Co::Wait(0.1f * static_cast<float>(k))
        ->Animate(0.5f, [g, dir](float f) {
          if (g) g->transform().SetPosition(dir * (kPlateStartRadius + (kPlateRadius - kPlateStartRadius) * f));
        }, Co::Ease::Out);
    ++k;
  }
}

// At flatness 0 the dough is 3 across and 3 thick, at 1 it is 8.5 across and 1 thick. Beyond that
// it keeps widening but gets no thinner.
void PizzaPrep::PoseDough() {
  const float f = doughFlatness;
  const float across = 3.0f + 5.5f * f;
  const float thick = 3.0f - 2.0f * Clamp01(f);
  if (dough) {
    dough->transform().SetLocalScale({across, across, thick});
    dough->transform().SetLocalRotation(platform::Transform::Euler({0.0f, 0.0f, f * 1000.0f}));
  }
  if (doughLook) {
    // The stretch itself: the ball gives way to a base with a rim, and a spinning dough
    // flops a little out of round.
    if (std::fabs(f - shapedFlatness_) > 0.002f)
      if (auto* r = doughLook->GetComponent<platform::MeshRenderer>(); r && r->mesh) {
        // The mesh is reshaped only after a change of more than 0.002, which spares a resting
        // dough the work in every frame.
        KitchenModels::ShapeDough(*r->mesh, std::max(f, 0.0f));
        shapedFlatness_ = f;
      }
    // One axis stretches as the other shrinks, by up to 3.5 percent. The wobble is at its full
    // size from spinSpeed 2/3 and fades with the speed.
    float flop = state == State::spinningDough || state == State::stoppingDough
                     ? 0.035f * std::min(spinSpeed * 1.5f, 1.0f) * std::sin(Time::timeSinceLevelLoad() * 23.0f)
                     : 0.0f;
    doughLook->transform().SetLocalScale({1.0f + flop, 1.0f - flop, 1.0f});
  }
  if (pizzaTop) {
    pizzaTop->transform().SetLocalScale({across, across, 1.0f});
    // The toppings are not scaled in depth with the dough, so its real height is worked out here.
    // The extra 0.02 keeps them just above the surface.
    pizzaTop->transform().SetLocalPosition({0.0f, 0.0f, -KitchenModels::DoughHeight(f) * thick - 0.02f});
    pizzaTop->transform().SetLocalRotation(platform::Transform::Euler({0.0f, 0.0f, f * 1000.0f}));
  }
}

// --- Toppings -----------------------------------------------------------------------

bool PizzaPrep::AddIngredient(Pizza::Ingredient ingredient) {
  const auto& needed = pizzaInfo.ingredients;
  // An ingredient outside the recipe changes nothing, and the false result tells the caller so.
  if (std::find(needed.begin(), needed.end(), ingredient) == needed.end()) return false;
  addedIngredients.push_back(ingredient);
  if (instructions) instructions->text = GetIngredientInstructions();
  // Compares counts only, and so relies on each needed ingredient being added once.
  if (addedIngredients.size() == needed.size()) {
    // The pizza lies at the world's origin, so the spotlight closes on it. The half second before
    // the transition leaves the last topping on view.
    Zenn::Transition::SetSpotlightWorldPosition(glm::vec3(0.0f));
    Co::Wait(0.5f)->Then([] { Zenn::Transition::ToScene(kOvenScene, Zenn::Transition::Type::spotlight); });
  }
  Debug::Log("Increasing pizza score");
  if (Orders::currentOrder) Orders::currentOrder->pizzaScore += 0.1f;
  return true;
}

// The pointers lead into plates itself and are meant for use within the frame. Positions in this
// list, not in plates, are what chosenPlate and the number keys refer to.
std::vector<PizzaPrep::Plate*> PizzaPrep::shownPlates() {
  std::vector<Plate*> out;
  for (Plate& p : plates)
    if (p.gameObject && p.gameObject->activeSelf()) out.push_back(&p);
  return out;
}

void PizzaPrep::UpdatePlateKeys() {
  // Only once the plates are out: before that they wait off the counter.
  if (state != State::initIngredients || !InputOpen()) return;
  std::vector<Plate*> shown = shownPlates();
  const int count = static_cast<int>(shown.size());
  if (chosenPlate >= count) chosenPlate = -1;
  // Ignores -1, which means no plate is chosen, as well as plates already emptied.
  auto tap = [&](int i) {
    if (i >= 0 && i < count && !shown[static_cast<size_t>(i)]->empty()) shown[static_cast<size_t>(i)]->Tap(*this);
  };
  // Keys count from 1. A number beyond the shown plates does nothing, but still ends the key
  // handling for this frame.
  if (const int n = Zenn::Controls::NumberDown(); n > 0) {
    if (n <= count) {
      chosenPlate = n - 1;
      tap(chosenPlate);
    }
    return;
  }
  // The arrows move among the full plates as they lie round the dough on screen.
  if (const auto d = Zenn::Controls::NavigateDown(); d != Zenn::Controls::Direction::None) {
    platform::Camera* cam = platform::Camera::main();
    std::vector<int> full;
    std::vector<platform::Rect> rects;
    // The chosen plate counts as a starting point even once emptied.
    for (int i = 0; i < count; ++i) {
      Plate& p = *shown[static_cast<size_t>(i)];
      if ((p.empty() && i != chosenPlate) || !cam) continue;
      glm::vec3 at = cam->WorldToScreenPoint(p.gameObject->transform().position());
      full.push_back(i);
      // A tiny square around the plate's centre, so that the search goes by position and not by
      // the plate's size.
      rects.push_back({at.x - 1.0f, at.y - 1.0f, 2.0f, 2.0f});
    }
    auto it = std::find(full.begin(), full.end(), chosenPlate);
    int next = -1;
    if (it != full.end()) {
      // Toward works with positions in rects, and full turns them back into plate numbers: with
      // full holding 0 and 2, a result of 1 means plate 2.
      next = full[static_cast<size_t>(Zenn::FocusNavigator::Toward(rects, static_cast<int>(it - full.begin()), d))];
    } else if (!full.empty()) {
      next = full.front();  // the first press only shows which plate is chosen: the first full one
    }
    // The search can end on the emptied plate it started from, and then the choice stays as it
    // was.
    if (next >= 0 && !shown[static_cast<size_t>(next)]->empty()) {
      chosenPlate = next;
      Zenn::Haptics::Light();
    }
    return;
  }
  if (Zenn::Controls::ActionDown()) tap(chosenPlate);
}

// --- Hints and the instruction panel --------------------------------------------------

void PizzaPrep::AnimateHand() {
  if (!hand) return;
  hand->transform().SetLocalPosition({-300.0f, -700.0f, 0.0f});
  SetScale(hand, 0.0f);
  Ref<platform::GameObject> h = hand;
  Ref<PizzaPrep> self(this);
  // Each round stores its own sequence, so that Flick and OnDestroy stop the one now playing. A
  // round lasts 0.9 s and starts the next only while the dough still waits for a flick.
  handAnimation = Co::Animate(0.3f, [h](float f) { SetScale(h, f); }, Co::Ease::OutElastic)
                      ->Animate(0.5f, [h](float f) {
                        if (h) h->transform().SetLocalPosition({-300.0f + 600.0f * f, -700.0f, 0.0f});
                      }, Co::Ease::In)
                      ->Animate(0.1f, [h](float f) { SetScale(h, 1.0f - f); })
                      ->Then([self] {
                        if (self && self->state == State::start) self->AnimateHand();
                      });
}

// Pulses for as long as the dough spins. The state is looked at only between pulses, so the hint
// finishes its current half second before it shrinks away.
void PizzaPrep::AnimateHandTap() {
  Ref<platform::GameObject> tap = handTap;
  Ref<PizzaPrep> self(this);
  Co::Animate(0.5f, [tap](float h) { SetScale(tap, 1.0f + 0.2f * h); }, Co::Ease::Hump)->Then([self, tap] {
    if (!self) return;
    if (self->state == State::spinningDough) {
      self->AnimateHandTap();
      return;
    }
    Co::Animate(0.2f, [tap](float f) { SetScale(tap, 1.0f - f); }, Co::Ease::In);
  });
}

void PizzaPrep::ChangeInstructions(const std::string& newText) {
  Ref<platform::Text> text = instructions;
  Ref<platform::Image> bg = instructionsBg, backdrop = blur;
  // Takes a visibility from 0 to 1 and scales the panel's parts to their own full values: 0.4 for
  // the background, 1 for the text, 5 for the blur.
  auto fade = [text, bg, backdrop](float shown) {
    if (bg) bg->color.a = 0.4f * shown;
    if (text) text->color.a = shown;
    if (backdrop && backdrop->material) backdrop->material->SetFloat("_Size", 5.0f * shown);
  };
  // The text is exchanged between the two fades, while nothing of the panel can be seen.
  Co::Animate(0.25f, [fade](float f) { fade(1.0f - f); })
      ->Then([text, newText] {
        if (text) text->text = newText;
      })
      ->Animate(0.25f, [fade](float f) { fade(f); });
}

}  // namespace game
