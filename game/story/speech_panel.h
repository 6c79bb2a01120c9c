#pragma once
// Bruno's speech panel, shared by the story and the tutorial: a translucent backing, the
// line's text and a frosted blur behind them (a UIBlur picture whose "_Size" is the blur).
// A change of line fades all three out over 0.25 s, swaps the text, and fades them back in.
#include <functional>
#include <memory>

#include "platform/core/object.h"
#include "zenn/co.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class SpeechPanel {
 public:
  static constexpr float kFadeTime = 0.25f;
  static constexpr float kBackgroundAlpha = 0.4f;
  static constexpr float kBlurSize = 5.0f;

  // Shows the panel at visibility f (0 gone, 1 fully shown): backing alpha 0.4 f, text
  // alpha f, blur 5 f.
  static void SetVisibility(platform::Image* background, platform::Text* text, platform::Image* blur, float f);

  // Fades out, runs `swap` (change the text, play the voice), fades back in and runs `done`.
  // Missing parts are skipped. Runs on unscaled time.
  static Zenn::Co::RoutinePtr Change(platform::Ref<platform::Image> background, platform::Ref<platform::Text> text,
                                     platform::Ref<platform::Image> blur, std::function<void()> swap,
                                     std::function<void()> done);
};

}  // namespace game
