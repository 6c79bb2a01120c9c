#pragma once
// The stage of the story and the tutorial: Bruno behind his counter, the pizzeria's kitchen
// behind him softly out of focus, and his speech panel over the lower part of the screen.
//
// The kitchen is drawn by its own camera into a small picture, blurred once at that size by a
// second camera, and shown on a screen behind Bruno, so that he stays sharp in front of it.
// The kitchen does not move: both cameras draw their pictures in the first frames and rest.
#include <string>

#include "platform/core/object.h"

namespace platform {
class Camera;
class Image;
class Text;
}  // namespace platform

namespace game {

class BrunoCharacter;

struct StorySet {
  static constexpr int kBackdropLayer = 21;  // drawn only by the kitchen's camera
  static constexpr int kBlurLayer = 22;      // the blurring pass's quad
  static constexpr float kBackdropBlur = 1.1f;  // texels of the kitchen's picture, between taps

  platform::Ref<platform::Camera> camera;
  platform::Ref<BrunoCharacter> bruno;
  // The speech panel (content/ui/SpeechPanel.json).
  platform::Ref<platform::Image> blur, background;
  platform::Ref<platform::Text> line, hint;

  // Builds everything in the current scene.
  static StorySet Build();
};

}  // namespace game
