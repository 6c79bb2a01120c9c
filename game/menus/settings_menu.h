#pragma once
// The settings popup: sound and vibration switches, deleting the save after two
// confirmations, and (in the menu's version) a play button. The ride opens the in-game
// version: no play button (the window loses that band), a close button in the corner, and a
// tap beside the window closes it too.
//
// The switches change the profile in memory only; the next change of scene saves it.
#include <functional>
#include <glm/glm.hpp>

#include "zenn/popup_manager.h"

namespace platform {
class Button;
}

namespace game {

class SettingsMenu : public Zenn::PopupManager::Popup {
 public:
  bool inGameVersion = false;
  // Deep enough for white "On" to stand out (3.6:1), as do the popups' go-ahead buttons.
  glm::vec4 green{0.18f, 0.6f, 0.235f, 1.0f};
  glm::vec4 red{0.78f, 0.2f, 0.27f, 1.0f};

  static constexpr const char* kDeleteQuestion = "Are you sure you want to delete your save data?";
  static constexpr const char* kDeleteWarning =
      "Are you REALLY sure? There's no getting your save data back if you delete it!";

  // What the play button does: the main menu points it at its own play action (the tutorial
  // for a new player, otherwise the order board).
  static std::function<void()> play;

  void Show() override;
  // Green with "On", or red with "Off", on the button and its state text.
  void UpdateButton(platform::Button* button, bool on) const;

 private:
  void OnSound(platform::Button* button) const;
  void OnHaptics(platform::Button* button) const;
  void OnDelete() const;
  void OnPlay() const;
};

}  // namespace game
