/*
 * Steers a ride from its first frame to its outcome: the camera follows the bike, the display is
 * refreshed, and arrival leads to a receipt or back to the tutorial. Awake publishes the
 * controller and stores the order's distance, against which the temperature rule measures ride
 * time. Start then sets up the camera, hints and sounds. RideView supplies position, speed and
 * pizza count; FixedUpdate moves rig and zoom towards targets computed from them, while Update
 * writes them to the display. Delayed chains that touch the controller hold a Ref and test it
 * first, because the scene may be gone by then.
 */
#include "game/ride/controller/game_controller.h"

#include "game/ride/vehicle/ride_math.h"

#include <algorithm>
#include <cmath>

#include "game/data/orders.h"
#include "game/data/save_data_order.h"
#include "game/kitchen/rewards/receipt.h"
#include "game/menus/settings_menu.h"
#include "game/ride/traffic/camera_area.h"
#include "game/ride/controller/ride_camera_tuning.h"
#include "game/ride/controller/ride_view.h"
#include "platform/assets/addressables.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "zenn/cached_sound_effects.h"
#include "zenn/co.h"
#include "zenn/controls.h"
#include "zenn/haptics.h"
#include "zenn/popup_manager.h"
#include "zenn/sfx.h"
#include "zenn/transition.h"

namespace game {
namespace {

using platform::Debug;
using platform::GameObject;
using platform::Ref;
using platform::Time;
using Zenn::Co;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Without an order this is false, so such a ride takes the ordinary path.
bool TutorialOrder() { return Orders::currentOrder && Orders::currentOrder->isTutorial; }

// Alpha of every text and image of the start hint; "Shadow" images stay faint.
void FadeHint(GameObject* hint, float f) {
  // f is the progress of the fade: at 0.5 texts and ordinary images have alpha 0.5, a shadow 0.05.
  for (auto* t : hint->GetComponentsInChildren<platform::Text>(true)) t->SetAlpha(1.0f - f);
  for (auto* i : hint->GetComponentsInChildren<platform::Image>(true))
    i->SetAlpha(i->gameObject()->name == "Shadow" ? 0.1f * (1.0f - f) : 1.0f - f);
}

// Waits `delay` seconds of game time, then turns edge smoothing off if frames run slow.
platform::Routine WatchFrameRate(Ref<platform::Camera> cam, float delay, float slowFrame) {
  // The deadline is in game time, so a pause does not use up the delay.
  float until = Time::timeSinceLevelLoad() + delay;
  while (Time::timeSinceLevelLoad() < until) co_await platform::NextFrame{};
  // The camera may have been destroyed during the wait, so the Ref is tested before use. The check
  // runs once, and nothing here turns edge smoothing on again.
  if (cam && Time::smoothDeltaTime() > slowFrame) {
    cam->postProcessing.antiAliasing = false;
    Debug::Log("GameController - slow frames (" + std::to_string(Time::smoothDeltaTime()) +
               " s): edge smoothing off");
  }
}

// Puts the time scale back once the settings popup (and anything queued after it) is gone.
platform::Routine ResumeAfterPopups() {
  // One frame passes before the first look, so a popup that was only just queued has a chance to
  // show; otherwise the ride could resume beneath it. Waiting by frames works while the time scale
  // is 0.
  co_await platform::NextFrame{};
  while (Zenn::PopupManager::PopupShowing()) co_await platform::NextFrame{};
  Time::SetTimeScale(1.0f);
}

// The cash-register sounds the receipt plays, loaded once by address and kept: it picks one
// by the total, from a few coins to the drawer flying open.
constexpr const char* kKerchings[] = {"KerchingSmall", "CashRegister", "KerchingBig"};

// This static list outlives the controller, so a restarted ride reuses what has loaded. Entries
// match kKerchings by index, and a null entry is one not loaded yet.
std::vector<std::shared_ptr<platform::AudioClip>>& Kerchings() {
  static std::vector<std::shared_ptr<platform::AudioClip>> clips;
  return clips;
}

void LoadKerchings(Ref<GameController> controller) {
  auto& clips = Kerchings();
  clips.resize(std::size(kKerchings));
  // The controller gets its own copy of the vector, which is why each finished load below assigns
  // the whole list again.
  controller->kerchings = clips;
  platform::RegisterAudioClipLoader();
  // Any still missing (the first ride, or loads an engine reset dropped) are asked for again.
  for (size_t i = 0; i < std::size(kKerchings); ++i) {
    if (clips[i]) continue;
    platform::Addressables::LoadAssetAsync<platform::AudioClip>(
        kKerchings[i], [controller, i](platform::AsyncHandle<platform::AudioClip>& h) {
          // The shared list is filled even if the controller has gone, which serves the next ride.
          // A failed load leaves the entry null, so the next ride asks again.
          if (h.result) Kerchings()[i] = h.result;
          if (controller) controller->kerchings = Kerchings();
        });
  }
}

// Every tap of the display's buttons sounds and buzzes like any other button.
void PlayClick() {
  Zenn::SFX::PlayClip(Zenn::CachedSoundEffects::Get("Click"));
  Zenn::Haptics::Light();
}

}  // namespace

// --- rules ---------------------------------------------------------------------------------

GameController::Temperature GameController::TemperatureAt(float t, float distance) {
  // Cold is tested first, since a time past 60 percent is also past 30. Both limits are strict:
  // for distance 200, 60 s is still hot, 61 s is warm, 120 s is still warm and 121 s is cold. With
  // distance 0, any time above 0 is cold.
  if (t > distance * 60.0f / 100.0f) return Temperature::cold;
  if (t > distance * 30.0f / 100.0f) return Temperature::warm;
  return Temperature::hot;
}

const char* GameController::TemperatureName(Temperature t) {
  switch (t) {
    case Temperature::hot: return "HOT";
    case Temperature::warm: return "WARM";
    case Temperature::cold: return "COLD";
  }
  return "HOT";
}

std::string GameController::PizzasText(int alive, int ordered) {
  // Two-digit orders would crowd the counter; their slash is drawn smaller.
  const char* slash = ordered >= 10 ? "<size=30>/" : "/";
  return std::to_string(alive) + slash + std::to_string(ordered);
}

std::string GameController::DistanceText(float totalLevelLength, float riderX) {
  // One unit of road counts as two metres and the last 20 metres are cut off, so the counter
  // reaches 0 ten units before the level's end. Length 200 with the rider at 50 gives 300 - 20,
  // shown as 280m; the floor of 0 stops it going negative after that.
  float metres = std::max((totalLevelLength - riderX) * 2.0f - 20.0f, 0.0f);
  return std::to_string(static_cast<long long>(std::round(metres))) + "m";
}

float GameController::TargetZoom(const RideCameraTuning& t, float riderX, float frameSpeed) {
  // Progress and speed widen the view separately, each share clamped to 0..1. With the default
  // tuning, x 2.5 and speed 5 give 5 + 0.5 + 1.5 = 7, and the result stays between 5 and 9. Both
  // divisors must be above 0, which FromJson enforces.
  float zoom = t.startZoom + t.zoomOutAmount * Clamp01(riderX / t.zoomOutDistance);
  return zoom + t.speedZoom * Clamp01(frameSpeed / t.speedForFullZoom);
}

float GameController::SmoothDamp(float current, float target, float& vel, float smoothTime, float maxSpeed,
                                 float dt) {
  return RideMath::SmoothDamp(current, target, vel, smoothTime, maxSpeed, dt);
}

glm::vec3 GameController::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& vel,
                                     float smoothTime, float maxSpeed, float dt) {
  // A step of no length would divide by zero where the speed is recomputed below, so the position
  // comes back as it was and vel is left alone.
  if (dt <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // This polynomial approximates exp(-x). With smoothTime 0.3 and dt 0.02, x is about 0.133 and
  // decay about 0.875.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec3 change = current - target;
  glm::vec3 goal = target;
  float maxChange = maxSpeed * smoothTime;
  float len = glm::length(change);
  // Limits the distance chased to maxSpeed * smoothTime, scaling the whole vector so its direction
  // is kept. The real target stays in goal for the overshoot test.
  if (len > maxChange) change *= maxChange / len;
  glm::vec3 t = current - change;
  glm::vec3 temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * decay;
  glm::vec3 out = t + (change + temp) * decay;
  // A positive dot product means out has passed goal. It is then put exactly on goal, which makes
  // the new speed zero, so the camera does not swing back.
  if (glm::dot(goal - current, out - goal) > 0.0f) {
    out = goal;
    vel = (out - goal) / dt;
  }
  return out;
}

GameController::Temperature GameController::temperature() {
  if (!instance) return Temperature::hot;
  // Time counts from the loading of the scene, so a restart begins with hot pizzas again.
  return TemperatureAt(Time::timeSinceLevelLoad(), instance->orderDistance_);
}

int GameController::GetAlivePizzaCount() const { return RideView::current().alivePizzas(); }

// --- set-up --------------------------------------------------------------------------------

void GameController::Awake() {
  instance = this;
  if (!cam) cam = gameObject()->GetComponentInChildren<platform::Camera>(true);
  if (Orders::currentOrder) {
    // If distance() throws, the ride goes on with orderDistance_ left at 0.
    try {
      orderDistance_ = Orders::currentOrder->distance();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Error - the ride's order has no distance: ") + e.what());
    }
  }
}

void GameController::Start() {
  const RideCameraTuning& tuning = RideCameraTuning::Get();
  if (!cam) cam = platform::Camera::main();
  if (cam) {
    cam->postProcessing.enabled = false;  // the crash turns it on
    cam->backgroundColor = {1, 1, 1, 1};
    StartCoroutine(WatchFrameRate(cam, tuning.slowFrameCheckDelay, tuning.slowFrameTime));
  }
  if (brakeInstructions) brakeInstructions->SetAlpha(0.0f);
  if (brakeInstructionsBg) brakeInstructionsBg->SetAlpha(0.0f);
  StartHints();
  // Returns at once if there is no ride to frame yet; RideStart calls it again after building the
  // bike.
  SnapCamera();
  LoadKerchings(Ref<GameController>(this));
}

void GameController::StartHints() {
  const RideCameraTuning& tuning = RideCameraTuning::Get();
  Ref<GameController> self(this);
  // The chain runs on the toolkit's host and outlives the scene; every step checks that this
  // ride is still the one on screen.
  float startX = tuning.hintStartX;
  // The wait also ends once the controller is gone, otherwise it would poll for ever; the If after
  // it tests for that case. The tuning values are read now, while the chain is built.
  Co::WaitUntil([self, startX] { return !self || RideView::current().riderPosition().x > startX; })
      ->If([self] { return static_cast<bool>(self); })
      ->Animate(tuning.hintFadeTime, [self](float f) {
        if (self && self->instructions) FadeHint(self->instructions.get(), f);
      })
      ->Then([self] {
        if (self && self->instructions) self->instructions->SetActive(false);
      })
      ->If([self] { return self && TutorialOrder(); })
      ->Animate(tuning.brakeHintInTime, [self](float f) {
        // The background rises only to 0.2, and the fade-out starts from the same 0.2, so there is
        // no jump between the two.
        if (!self) return;
        if (self->brakeInstructions) self->brakeInstructions->SetAlpha(f);
        if (self->brakeInstructionsBg) self->brakeInstructionsBg->SetAlpha(0.2f * f);
      })
      ->WaitUntil([self] { return !self || (!platform::Input::GetMouseButton(0) && !Zenn::Controls::PrimaryHeld()); })
      ->Animate(tuning.brakeHintOutTime, [self](float f) {
        if (!self) return;
        if (self->brakeInstructions) self->brakeInstructions->SetAlpha(1.0f - f);
        if (self->brakeInstructionsBg) self->brakeInstructionsBg->SetAlpha(0.2f * (1.0f - f));
      })
      ->Then([self] {
        if (self) SaveData::profile().firstPlay = false;
      });
}

void GameController::OnDestroy() {
  // The next scene's controller may already have put itself into instance, and an unconditional
  // reset would remove it.
  if (instance.get() == this) instance.reset();
}

// --- camera --------------------------------------------------------------------------------

glm::vec3 GameController::TargetPosition() const {
  const RideCameraTuning& t = RideCameraTuning::Get();
  // A camera area takes precedence over the bike, also after a crash.
  if (CameraArea* area = currentCameraArea.get()) return area->transform().position() + t.offset;
  RideView& ride = RideView::current();
  glm::vec3 anchor;
  if (ride.dead()) {
    anchor = ride.ragdollAnchor().value_or(ride.riderPosition());
  } else {
    anchor = ride.bikeModelPosition();
    // Frames more road the faster the bike goes: at x speed 10 and a lookAhead of 0.3 the anchor
    // moves 3 units ahead. Vertical speed does not shift it.
    anchor.x += t.lookAhead * ride.frameVelocity().x;
  }
  return anchor + t.offset;
}

float GameController::TargetSize() const {
  const RideCameraTuning& t = RideCameraTuning::Get();
  if (CameraArea* area = currentCameraArea.get()) return area->size;
  RideView& ride = RideView::current();
  // Progress uses x alone, but speed is the full length of the velocity, so a fast fall widens the
  // view too.
  return TargetZoom(t, ride.riderPosition().x, glm::length(ride.frameVelocity()));
}

void GameController::SnapCamera() {
  if (!RideView::current().exists()) return;
  transform().SetPosition(TargetPosition());
  if (cam) cam->orthographicSize = TargetSize();
  // Speeds left from before the jump would push the camera off its target in the next FixedUpdate,
  // so both are cleared.
  velocity = glm::vec3(0.0f);
  sizeVelocity = 0.0f;
}

void GameController::FixedUpdate() {
  if (!RideView::current().exists()) return;
  const RideCameraTuning& t = RideCameraTuning::Get();
  float dt = Time::fixedDeltaTime();
  // velocity and sizeVelocity carry the smoothing from one step to the next; each needs its own
  // variable, passed back unchanged.
  transform().SetPosition(SmoothDamp(transform().position(), TargetPosition(), velocity, t.smoothTime,
                                     t.maxSpeed, dt));
  if (cam) cam->orthographicSize = SmoothDamp(cam->orthographicSize, TargetSize(), sizeVelocity, t.smoothTime,
                                               t.maxSpeed, dt);
}

// --- display -------------------------------------------------------------------------------

void GameController::Update() { ui.Update(*this); }

void GameController::UI::Update(const GameController& c) {
  bool popup = Zenn::PopupManager::PopupShowing();
  // A closing popup no longer counts, so the bars slide back in while it leaves. After gameOver
  // they stay out.
  bool hidden = c.gameOver || (popup && !Zenn::PopupManager::IsClosing());
  // The settings popup sets the time scale to 0, and with scaled time the bars would stand still
  // under it.
  float dt = Time::unscaledDeltaTime();
  if (bar) {
    glm::vec2 p = bar->anchoredPosition();
    p.y = SmoothDamp(p.y, hidden ? kBarHiddenY : kBarShownY, barVelocity, 0.1f, 99999.0f, dt);
    bar->SetAnchoredPosition(p);
  }
  if (sideBar) {
    glm::vec2 p = sideBar->anchoredPosition();
    p.x = SmoothDamp(p.x, hidden ? kSideBarHiddenX : kSideBarShownX, sideBarVelocity, 0.1f, 99999.0f, dt);
    sideBar->SetAnchoredPosition(p);
  }
  RideView& ride = RideView::current();
  float riderX = ride.exists() ? ride.riderPosition().x : 0.0f;
  if (distanceRemaining) distanceRemaining->SetText(DistanceText(ride.totalLevelLength(), riderX));
  if (popup) return;  // temperature and count keep their last values under a popup
  Temperature t = temperature();
  int ti = static_cast<int>(t);
  if (heat) {
    heat->SetText(TemperatureName(t));
    heat->color = t == Temperature::hot ? red : t == Temperature::warm ? orange : blue;
  }
  // The enum's values 0 to 2 index pizzaSprites, so the order of the sprites must match hot, warm,
  // cold.
  if (pizzaIcon && pizzaSprites[ti]) pizzaIcon->sprite = pizzaSprites[ti];
  if (pizzas) {
    int ordered = Orders::currentOrder ? Orders::currentOrder->pizzaCount() : 0;
    pizzas->SetText(PizzasText(c.GetAlivePizzaCount(), ordered));
  }
}

// --- arrival and buttons -------------------------------------------------------------------

void GameController::ShowReceipt() {
  // Only the first call starts the two-second wait, so repeated arrivals cannot queue a second
  // receipt.
  if (shownReceipt) return;
  shownReceipt = true;
  Debug::Log("GameController - arrived at the customer with " + std::to_string(GetAlivePizzaCount()) +
             " pizzas on board");
  Ref<GameController> self(this);
  Co::Wait(2.0f)->Then([self] {
    if (self) self->FinishReceipt();
  });
}

void GameController::FinishReceipt() {
  if (TutorialOrder()) {
    // The next instruction depends on the result: 3 pizzas on board give 5. It is handed over
    // before the scene change, and the return leaves receipt empty and gameOver false.
    int next = GetAlivePizzaCount() + 2;
    if (setTutorialInstruction) setTutorialInstruction(next);
    Zenn::Transition::ToScene("Tutorial");
    return;
  }
  auto r = std::make_shared<Receipt>();
  if (auto& order = Orders::currentOrder) {
    r->pizzaTypes = order->pizzaTypes;
    // The order records what was dropped and the receipt what arrived, so each flag is inverted:
    // false, true, false becomes true, false, true.
    for (bool dropped : order->droppedPizzas) r->pizzasDelivered.push_back(!dropped);
    r->pizzaScore = order->pizzaScore;
  }
  r->temperature = temperature();
  receipt = r;
  Zenn::PopupManager::AddToQueue(r);
  gameOver = true;
}

void GameController::SettingsButton() {
  PlayClick();
  OpenSettings();
}

void GameController::OpenSettings() {
  // ResumeAfterPopups is what sets the scale back to 1, so a pause made here must be paired with
  // that coroutine.
  Time::SetTimeScale(0.0f);
  auto menu = std::make_shared<SettingsMenu>();
  menu->inGameVersion = true;
  Zenn::PopupManager::AddToQueue(menu);
  StartCoroutine(ResumeAfterPopups());
}

void GameController::RestartButton() {
  PlayClick();
  // Loading the scene again builds a new controller, so gameOver and shownReceipt start out false,
  // while the order stays in Orders.
  Zenn::Transition::ToScene(platform::SceneManager::activeSceneName());
}

void GameController::IntroAnimation() {
  Ref<GameController> self(this);
  // Holds the ride while the camera flies. The chain must therefore be Unscaled or its waits would
  // not advance, and its last step restores the time scale without testing self, so a destroyed
  // controller cannot leave the game frozen.
  Time::SetTimeScale(0.0f);
  glm::vec3 fromPos(4.02f, 1.31f, -1.47f), toPos(-15.8f, 19.42f, -28.6f);
  glm::quat fromRot = platform::Transform::Euler({-25.0f, -90.0f, 8.6f}), toRot(1, 0, 0, 0);
  transform().SetPosition(fromPos);
  transform().SetRotation(fromRot);
  if (cam) cam->orthographicSize = 0.5f;
  Co::Wait(3.0f)
      ->Animate(3.0f, [self, fromPos, toPos, fromRot, toRot](float f) {
        if (!self) return;
        self->transform().SetPosition(fromPos + (toPos - fromPos) * f);
        // Blending two rotations component by component gives a quaternion that is not of unit
        // length, so it has to be normalized.
        self->transform().SetRotation(glm::normalize(glm::quat(fromRot * (1.0f - f) + toRot * f)));
        if (self->cam) self->cam->orthographicSize = 0.5f + (5.0f - 0.5f) * f;
      }, Co::Ease::InOut)
      ->Then([] { Time::SetTimeScale(1.0f); })
      ->Unscaled();
}

}  // namespace game
