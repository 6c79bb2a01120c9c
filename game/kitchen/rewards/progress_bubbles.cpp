/*
 * Runs the bar that shows how far the player is in a cycle of orders. Build only prepares the
 * canvas; Awake creates the bar and looks up its parts, and Start then plays the sequence. Play
 * reads the completed orders from the save data, so the order must be counted before Start runs.
 * Play and HideBar share one animation handle, and each stops the former routine so that two never
 * move the bar together. The callbacks hold a checked reference, since the component may go before
 * its routine ends.
 */
#include "game/kitchen/rewards/progress_bubbles.h"

#include <string>

#include "game/data/save_data.h"
#include "game/kitchen/rewards/pictures/reward_pictures.h"
#include "platform/assets/addressables.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_template.h"
#include "zenn/aspect.h"
#include "zenn/popup_manager.h"
#include "zenn/sfx.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Ref;
using Zenn::Co;

// The thump of a stamp landing, loaded once.
std::shared_ptr<platform::AudioClip>& StampSound() {
  // Kept for the whole run of the program, so later bars reuse the clip. It stays null until the
  // load has arrived.
  static std::shared_ptr<platform::AudioClip> clip;
  return clip;
}

void LoadStampSound() {
  static bool asked = false;
  if (asked) return;
  // Set before the request goes out, so the clip is asked for once even if the load fails.
  asked = true;
  platform::RegisterAudioClipLoader();
  platform::Addressables::LoadAssetAsync<platform::AudioClip>(
      "Stamp", [](platform::AsyncHandle<platform::AudioClip>& h) { StampSound() = h.result; });
}

// The popups' rule: match the width on phone shapes, the height on tablets.
float MatchForScreen() { return Zenn::Aspect::aspect() < Zenn::Aspect::kPhoneTabletBoundary ? 0.0f : 1.0f; }

}  // namespace

// The remainder of a negative number is negative in C++, so 5 is added and the remainder taken
// again. 1 gives 0, 5 gives 4, 6 gives 0, and 0 gives 4 instead of -1.
int ProgressBubbles::Place(int ordersCompleted) { return ((ordersCompleted - 1) % kPlaces + kPlaces) % kPlaces; }

ProgressBubbles* ProgressBubbles::Build(GameObject* canvasObject) {
  if (!canvasObject) return nullptr;
  // Over the receipt's overlay, so the stamps are not dimmed with the ride behind it; it
  // takes no touches (no raycaster), and lays out like the popups' canvas.
  auto* canvas = canvasObject->GetComponent<platform::Canvas>();
  // A canvas or scaler already on the object is reused and set up afresh; one is added only where
  // it is missing.
  if (!canvas) canvas = canvasObject->AddComponent<platform::Canvas>();
  canvas->sortingOrder = Zenn::PopupManager::kSortingOrder + 1;
  auto* scaler = canvasObject->GetComponent<platform::CanvasScaler>();
  if (!scaler) scaler = canvasObject->AddComponent<platform::CanvasScaler>();
  scaler->uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {800.0f, 1750.0f};
  scaler->matchWidthOrHeight = MatchForScreen();
  // The bar itself is made when the canvas first comes on (Awake): its pictures are painted
  // in the background during the ride, and a ride's start should not wait for them.
  return canvasObject->AddComponent<ProgressBubbles>();
}

void ProgressBubbles::Awake() {
  instance = this;
  // Must come before the template is made, because the template refers to the pictures by name.
  RewardPictures::EnsureReady();
  GameObject* barObj = platform::UiTemplate::Instantiate("ProgressBubbles", &transform());
  if (!barObj) return;
  bar = Ref<platform::RectTransform>(barObj->GetComponent<platform::RectTransform>());
  for (int i = 0; i < kPlaces; ++i)
    if (platform::Transform* t = barObj->transform().Find("Stamps/Stamp" + std::to_string(i))) stamps[i] = t->gameObject();
  if (platform::Transform* t = barObj->transform().Find("Stamper"))
    stamper = Ref<platform::Image>(t->gameObject()->GetComponent<platform::Image>());
  // Missing parts are reported once here; the animation then tests each reference and leaves out
  // what is not there.
  for (int i = 0; i < kPlaces; ++i)
    if (!stamps[i]) platform::Debug::LogError("Error - the progress bar has no Stamps/Stamp" + std::to_string(i));
  if (!stamper) platform::Debug::LogError("Error - the progress bar has no Stamper");
  LoadStampSound();
}

void ProgressBubbles::LateUpdate() {
  if (auto* scaler = GetComponent<platform::CanvasScaler>()) scaler->matchWidthOrHeight = MatchForScreen();
}

void ProgressBubbles::OnDestroy() {
  if (animation) animation->Stop();
  // Another bar may have taken over instance already, so it is cleared only if it still points to
  // this one.
  if (instance.get() == this) instance.reset();
}

void ProgressBubbles::Start() { Play(); }

void ProgressBubbles::SetBarY(float y) {
  if (!bar) return;
  glm::vec2 p = bar->anchoredPosition();
  bar->SetAnchoredPosition({p.x, y});
}

void ProgressBubbles::Play() {
  // With three orders completed k is 2: stamps 0 and 1 show from the start and stamp 2 is the one
  // to be pressed.
  const int k = Place(SaveData::profile().ordersCompleted);
  for (int i = 0; i < kPlaces; ++i)
    if (stamps[i]) stamps[i]->SetActive(i < k);
  if (stamper) {
    glm::vec3 p = stamper->transform().localPosition();
    stamper->transform().SetLocalPosition({StamperX(k), p.y, p.z});
    // The stamper is already above its place but stays transparent until the bar has slid in.
    stamper->SetAlpha(0.0f);
  }
  // Puts the bar out of view at once, so it is not seen at the template's own position before the
  // slide begins.
  SetBarY(kHiddenY);

  Ref<ProgressBubbles> self(this);
  // Fades and scales the stamper in one step. It comes down by shrinking from 2 to 1 while it
  // appears, and lifts by growing back to 2 while it fades.
  auto press = [self](float alpha, float scale) {
    if (!self || !self->stamper) return;
    self->stamper->SetAlpha(alpha);
    self->stamper->transform().SetLocalScale({scale, scale, 1.0f});
  };
  auto slide = [self](float from, float to) {
    // Returns the function that the animation calls with its progress f; sliding from 150 to -150,
    // f = 0.5 puts the bar at 0.
    return [self, from, to](float f) {
      if (self) self->SetBarY(from + (to - from) * f);
    };
  };
  if (animation) animation->Stop();
  animation = Co::Animate(0.5f, slide(kHiddenY, kShownY), Co::Ease::Out)
                  ->Wait(0.2f)
                  ->Animate(0.3f, [press](float f) { press(f, 2.0f - f); }, Co::Ease::In)
                  ->Then([self, k] {
                    if (!self) return;
                    // The stamp appears when the stamper is down at normal size and fully opaque,
                    // about one second after the start, so it looks left behind when the stamper
                    // lifts.
                    if (self->stamps[k]) self->stamps[k]->SetActive(true);
                    Zenn::SFX::PlayClip(StampSound());
                  })
                  ->Wait(0.2f)
                  ->Animate(0.3f, [press](float f) { press(1.0f - f, 1.0f + f); }, Co::Ease::In)
                  ->If([k] { return k == kPlaces - 1; })
                  ->Wait(0.5f)
                  ->Animate(0.5f, slide(kShownY, kHiddenY), Co::Ease::In)
                  ->Then([self] {
                    if (!self) return;
                    // This runs while the bar is out of view, so the stamps vanish unseen and the
                    // bar returns empty. Only the last place, k = 4, gets this far.
                    for (auto& s : self->stamps)
                      if (s) s->SetActive(false);
                  })
                  ->Wait(0.2f)
                  ->Animate(0.5f, slide(kHiddenY, kShownY), Co::Ease::Out)
                  ->Unscaled();
}

void ProgressBubbles::HideBar() {
  // Without this the remaining steps of Play could slide the bar back into view after a button was
  // tapped.
  if (animation) animation->Stop();
  Ref<ProgressBubbles> self(this);
  animation = Co::Animate(0.2f, [self](float f) {
                if (self) self->SetBarY(kShownY + (kHiddenY - kShownY) * f);
              }, Co::Ease::In)
                  ->Unscaled();
}

}  // namespace game
