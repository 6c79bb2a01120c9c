/*
 * Drives the shared speech panel from one visibility number: SetVisibility spreads it over the
 * three parts, and Change animates it down and up again around the swap.
 */
#include "game/story/speech_panel.h"

#include "platform/render/material.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

void SpeechPanel::SetVisibility(platform::Image* background, platform::Text* text, platform::Image* blur, float f) {
  if (background) background->color.a = kBackgroundAlpha * f;
  if (text) text->color.a = f;
  if (blur && blur->material) blur->material->SetFloat("_Size", kBlurSize * f);
}

Zenn::Co::RoutinePtr SpeechPanel::Change(platform::Ref<platform::Image> background, platform::Ref<platform::Text> text,
                                         platform::Ref<platform::Image> blur, std::function<void()> swap,
                                         std::function<void()> done) {
  // The references are resolved on every step, so a part that goes away mid-fade is simply
  // skipped.
  auto apply = [background, text, blur](float f) { SetVisibility(background.get(), text.get(), blur.get(), f); };
  // Inverted for the fade-out: at 0.25 visibility is 0.75, giving backing alpha 0.3 and blur 3.75.
  return Zenn::Co::Animate(kFadeTime, [apply](float f) { apply(1.0f - f); })
      ->Then([swap] {
        if (swap) swap();
      })
      ->Animate(kFadeTime, apply)
      ->Then([done] {
        if (done) done();
      })
      ->Unscaled();
}

}  // namespace game
