/*
 * Drives the settings popup from its opening to the wiping of the save. Show opens the window,
 * finds its buttons by their order and attaches listeners that work on a copy of the popup. The
 * two switches flip a flag in the shared profile and repaint their button, while deleting closes
 * the popup and queues two questions, one after the other. The four tap handlers do nothing while
 * a popup is closing, so a tap during that time cannot act twice.
 */
#include "game/menus/settings_menu.h"

#include <algorithm>
#include <memory>

#include "game/data/save_data.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "zenn/popups.h"
#include "zenn/sfx.h"
#include "zenn/transition.h"

namespace game {

using Zenn::PopupManager;
using Zenn::Popups;

std::function<void()> SettingsMenu::play;

namespace {

// The first playing-or-ready audio source of the scene that is not a throw-away sound
// effect: the menu music.
platform::AudioSource* FirstActiveAudioSource() {
  platform::Transform* sfx = Zenn::SFX::_container ? &Zenn::SFX::_container->transform() : nullptr;
  for (const auto& go : platform::World::objects()) {
    if (!go || go->destroyed() || !go->activeInHierarchy()) continue;
    // Sources under the sound effects' container are skipped; otherwise a passing click could be
    // taken for the music and be stopped or started in its place. The first match in the world's
    // order wins.
    if (sfx && (&go->transform() == sfx || go->transform().IsChildOf(sfx))) continue;
    for (auto* s : go->GetComponents<platform::AudioSource>())
      if (s->isActiveAndEnabled()) return s;
  }
  return nullptr;
}

// Where a child's bottom edge sits above its parent's bottom edge, in the parent's units.
float BottomAboveParent(platform::RectTransform& rt, float parentHeight) {
  // Stretched anchors add a share of the parent's height to the size. With both anchors at 0, a
  // height of 100, a middle pivot and a position of 80, the bottom edge is at 0 + 80 - 50 = 30.
  float height = (rt.anchorMax().y - rt.anchorMin().y) * parentHeight + rt.sizeDelta().y;
  float anchorY = (rt.anchorMin().y + (rt.anchorMax().y - rt.anchorMin().y) * rt.pivot().y) * parentHeight;
  return anchorY + rt.anchoredPosition().y - rt.pivot().y * height;
}

// The hidden play button leaves a band at the window's bottom: shorten the window by it,
// keeping below the lowest remaining row the margin the play button had.
void DropBand(platform::GameObject* window, platform::GameObject* band) {
  auto* wrt = window ? window->GetComponent<platform::RectTransform>() : nullptr;
  auto* brt = band->GetComponent<platform::RectTransform>();
  if (!wrt || !brt) return;
  const float h = wrt->rect().height;
  float lowest = h;
  for (platform::Transform* child : window->transform().children()) {
    platform::GameObject* go = child->gameObject();
    if (go == band || !go->activeSelf()) continue;
    if (auto* rt = go->GetComponent<platform::RectTransform>()) lowest = std::min(lowest, BottomAboveParent(*rt, h));
  }
  // With the lowest remaining row at 190 and the band's bottom at 30, the window loses 160.
  float cut = lowest - BottomAboveParent(*brt, h);
  // Nothing is cut when the band was not below the other rows, or when the cut would use up the
  // window's whole height.
  if (cut > 0.0f && cut < h) wrt->SetSizeDelta(wrt->sizeDelta() - glm::vec2(0.0f, cut));
}

// Going back from a question queues a fresh popup, and the version flag is all it needs to carry
// over.
std::shared_ptr<SettingsMenu> Reopened(bool inGame) {
  auto s = std::make_shared<SettingsMenu>();
  s->inGameVersion = inGame;
  return s;
}

}  // namespace

void SettingsMenu::UpdateButton(platform::Button* button, bool on) const {
  if (!button) return;
  if (auto* img = button->gameObject()->GetComponent<platform::Image>()) img->color = on ? green : red;
  if (auto* label = button->gameObject()->GetComponentInChildren<platform::Text>(true)) label->SetText(on ? "On" : "Off");
}

void SettingsMenu::Show() {
  animationType = PopupManager::AnimationType::slideVertical;
  prefabName = "SettingsMenu";
  if (inGameVersion) closeOnBackgroundClick = true;
  // The fields above must be set before this call, and the buttons are looked up after it, once
  // the window exists.
  Popup::Show();
  auto buttons = Buttons();
  if (buttons.size() < 4) {
    platform::Debug::LogError("Error - SettingsMenu - the window needs 4 buttons (sound, haptics, delete, play), has " +
                              std::to_string(buttons.size()));
    return;
  }
  platform::Button* sound = buttons[0];
  platform::Button* haptics = buttons[1];
  platform::Button* del = buttons[2];
  platform::Button* playButton = buttons[3];

  // The popup object outlives this call (currentPopup holds it); the listeners copy what
  // they need so they never depend on it.
  auto self = std::make_shared<SettingsMenu>(*this);
  // The copy gives up its hold on the window. It was taken at this moment, so colours changed on
  // the popup later do not reach the listeners.
  self->window.reset();

  if (inGameVersion) {
    if (auto* container = playButton->transform().parent()) {
      // The button's parent is hidden rather than the button alone, because that container is the
      // band DropBand measures.
      container->gameObject()->SetActive(false);
      DropBand(window.get(), container->gameObject());
    }
    if (buttons.size() > 4) {
      buttons[4]->gameObject()->SetActive(true);
      buttons[4]->onClick.AddListener(Popups::CloseHandler(nullptr));
      cancelButton = buttons[4];
    }
  } else {
    playButton->onClick.AddListener([self] { self->OnPlay(); });
  }

  UpdateButton(sound, SaveData::profile().soundEnabled);
  UpdateButton(haptics, SaveData::profile().hapticsEnabled);
  // The listeners check these references before use, as a button may be gone by the time one runs.
  platform::Ref<platform::Button> soundRef(sound), hapticsRef(haptics);
  sound->onClick.AddListener([self, soundRef] {
    if (soundRef) self->OnSound(soundRef.get());
  });
  haptics->onClick.AddListener([self, hapticsRef] {
    if (hapticsRef) self->OnHaptics(hapticsRef.get());
  });
  del->onClick.AddListener([self] { self->OnDelete(); });
}

void SettingsMenu::OnSound(platform::Button* button) const {
  if (PopupManager::IsClosing()) return;
  auto& p = SaveData::profile();
  p.soundEnabled = !p.soundEnabled;
  UpdateButton(button, p.soundEnabled);
  Popups::TapFeedback();
  // The flag has already been flipped here, so the music follows the new setting.
  if (platform::AudioSource* music = FirstActiveAudioSource()) {
    if (p.soundEnabled) music->Play();
    else music->Stop();
  }
}

void SettingsMenu::OnHaptics(platform::Button* button) const {
  if (PopupManager::IsClosing()) return;
  auto& p = SaveData::profile();
  p.hapticsEnabled = !p.hapticsEnabled;
  UpdateButton(button, p.hapticsEnabled);
  Popups::TapFeedback();
}

void SettingsMenu::OnDelete() const {
  if (PopupManager::IsClosing()) return;
  Popups::TapFeedback();
  PopupManager::Close(false);
  // The flag is copied out so that the queued actions do not refer back to this popup.
  const bool inGame = inGameVersion;

  auto reopen = [inGame] { PopupManager::AddToQueue(Reopened(inGame)); };
  auto confirm = std::make_shared<Popups::TwoButtonNoTitle>();
  confirm->message = kDeleteQuestion;
  confirm->destructive = true;
  confirm->leftButtonAction = reopen;
  // Agreeing here erases nothing yet; it queues the second question. The left button of either
  // question leads back to the settings in the same version.
  confirm->rightButtonAction = [reopen] {
    auto really = std::make_shared<Popups::TwoButtonNoTitle>();
    really->message = kDeleteWarning;
    really->destructive = true;
    really->leftButtonAction = reopen;
    really->rightButtonAction = [] {
      // The save is cleared before the change of scene is requested, so the new start does not
      // begin from the old data.
      SaveData::Clear();
      // The flow starts again from the top.
      Zenn::Transition::ToScene("Splash");
    };
    PopupManager::AddToQueue(really);
  };
  PopupManager::AddToQueue(confirm);
}

void SettingsMenu::OnPlay() const {
  if (PopupManager::IsClosing()) return;
  // Calling an empty std::function throws, so with no play action set a tap gives feedback and
  // nothing more.
  if (play) play();
  Popups::TapFeedback();
}

}  // namespace game
