/*
 * Picks the line of key hints from the input device and from what is on screen, and hands that
 * choice to the hint display as a callback. The text is worked out whenever the callback runs, so
 * it follows scene and popup changes without being told.
 */
#include "game/desktop/key_hint_lines.h"

#include "game/kitchen/dough/pizza_prep.h"
#include "game/kitchen/kitchen_scenes.h"
#include "game/ride/controller/game_scene.h"
#include "platform/core/core.h"
#include "zenn/key_hint.h"
#include "zenn/popup_manager.h"

namespace game {

using Device = Zenn::Controls::Device;

std::string KeyHintLines::For(Device device) {
  const bool pad = device == Device::Gamepad;
  // Tested before the scene, so an open popup's keys replace those of the scene beneath it.
  if (Zenn::PopupManager::PopupShowing())
    return pad ? "D-pad: choose  ·  A: press  ·  B: back" : "Tab or arrows: choose  ·  Enter: press  ·  Esc: back";
  const std::string& scene = platform::SceneManager::activeSceneName();
  if (scene == kGameScene) return pad ? "Hold A: pedal  ·  Start: settings" : "Hold Space: pedal  ·  Esc: settings  ·  R: restart";
  if (scene == kPizzaPrepScene) {
    // The instance can be null, in which case the dough hint is given.
    const PizzaPrep* prep = PizzaPrep::instance.get();
    if (prep && prep->state == PizzaPrep::State::initIngredients)
      return pad ? "D-pad: choose a plate  ·  A: tap it" : "Number keys: tap the plates";
    return pad ? "D-pad: flick the dough  ·  A: stop it" : "Arrow key: flick the dough  ·  Space: stop it";
  }
  if (scene == kOvenScene) return pad ? "A: stop the marker" : "Space: stop the marker";
  if (scene == kOvenQuickScene) return pad ? "A: start the oven" : "Space: start the oven";
  if (scene == "Bruno" || scene == "Tutorial") return pad ? "A: next" : "Space or Enter: next";
  // Other scenes get an empty text.
  return "";
}

void KeyHintLines::Install() { Zenn::KeyHint::Install([](Device d) { return For(d); }); }

}  // namespace game
