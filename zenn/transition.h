#pragma once
// Every change of scene goes through here: a full-screen cover animates in, the action runs
// when the screen is fully covered (for a scene change: request the load, then save the
// profile), ten frames let the new scene set itself up behind the cover, and the cover
// animates out and is removed. One transition at a time; a request while one runs is
// dropped, so a double tap changes scene once. Runs on unscaled time.
//
// The look of each type is data (content/tuning/transitions.json, see TransitionSettings)
// drawn by the "Transition" shader (content/shaders/Transition.glsl). Only `cut` (no cover
// at all) and `spotlight` (centred on spotlightUvPosition) behave differently in code.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/material.h"
#include "zenn/transition_settings.h"

namespace platform {
class Canvas;
class Image;
}  // namespace platform

namespace Zenn {

class Transition {
 public:
  enum class Type : int32_t {
    cut = 0,
    wipeLeft = 1,
    wipeRight = 2,
    blink = 3,
    smoke = 4,
    curtains = 5,
    diamond = 6,
    hair = 7,
    bigBlur = 8,
    bricks = 9,
    shuttersHorizontal = 10,
    shuttersVertical = 11,
    spotlight = 12,
    squaresLeft = 13,
    squaresRight = 14,
    cogZoom = 15,
    cogRollRight = 16,
    cogRollLeft = 17,
  };
  static constexpr int kTypeCount = 18;
  static constexpr int kSortingOrder = 999;  // above popups (99)
  static constexpr int kSettleFrames = 10;

  static const char* TypeName(Type type);
  static std::optional<Type> TypeFromName(const std::string& name);

  // Divides both phase durations (values <= 0 count as 1).
  static float speed;
  static bool transitioning;
  static Type defaultType;
  // Run when the screen is covered, then cleared.
  static std::vector<std::function<void()>> OnTransitionMidpoint;
  // Run once when the next transition has finished, then cleared.
  static std::function<void()> OnTransitionFinish;
  // What ToScene runs right after requesting the load: the game points it at its profile's
  // save, so every change of scene persists the profile.
  static std::function<void()> saveProfile;

  static std::vector<TransitionSettings> tSettings;
  static std::shared_ptr<platform::Material> material;
  static platform::Ref<platform::Canvas> canvas;
  static platform::Ref<platform::Image> image;
  static const TransitionSettings* transitionSettings;
  static glm::vec2 spotlightUvPosition;
  static glm::vec2 offset;

  static void ToScene(const std::string& sceneName);
  static void ToScene(const std::string& sceneName, Type type);
  static void ToAction(std::function<void()> action);
  static void ToAction(std::function<void()> action, Type type);
  // Picks the settings of a type and prepares the material; false when none exist.
  static bool SetTransitionType(Type type);

  static glm::vec4 colour();
  // Ignored when (approximately) equal to the current colour; updates a live overlay at once.
  static void SetColour(const glm::vec4& c);
  // Centres the next spotlight on a world position (seen by the main camera).
  static void SetSpotlightWorldPosition(const glm::vec3& p);

  // Settings and material, loaded on first use (tests and tools may call it early).
  static void EnsureLoaded();
  // Forgets a running transition and everything loaded (tests, engine resets).
  static void Reset();

 private:
  static void RunChain(uint64_t serial);
  static void ApplyPhase(const TransitionSettings::Animation& a, float f);
  static void ApplyOffset(const TransitionSettings::Animation& a);
  static void RunMidpoint();
  static void Finish(uint64_t serial);
  static glm::vec4 colour_;
  static uint64_t serial_;
};

}  // namespace Zenn
