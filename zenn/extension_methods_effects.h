#pragma once
// Visual effects on UI elements, each a routine on the element's own object (so it stops
// with the element):
//   BlurIn / BlurOut   the image's "_Size" (a backdrop blur, the "UIBlur" shader when the
//                      image has no material) from 0 to maxBlur or back over `duration`,
//                      unscaled; in makes the image catch touches, out lets them through and
//                      switches the image off at the end. Both stop the image's other routines.
//   FadeIn / FadeOut   a text's alpha to 1 or 0 over `duration`, unscaled.
//   MatrixEffect       reveals a text letter by letter with random capitals scrambling ahead
//                      and the hidden rest kept (transparent) so the layout never moves;
//   MatrixEffectNumbers the same with digits, counted in frames; non-digits come at once.
#include <functional>

#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Zenn::ExtensionMethods {

void BlurIn(platform::Image* image, float maxBlur, float duration);
void BlurOut(platform::Image* image, float maxBlur, float duration);
void FadeIn(platform::Text* text, float duration);
void FadeOut(platform::Text* text, float duration);
void MatrixEffect(platform::Text* tm, float shuffleLength = 3, int shuffleCount = 1, std::function<void()> then = {});
void MatrixEffectNumbers(platform::Text* tm, float shuffleLength = 3, int shuffleCount = 1,
                         std::function<void()> then = {});

}  // namespace Zenn::ExtensionMethods
