/*
 * Animates UI images and texts over several frames. Blurs and fades are coroutines started on the
 * element's own object, while the text reveals run through Delayer::DoUntil with their state in a
 * shared Reveal. Both kinds hold the element through a Ref and test it before each use, because it
 * may disappear between frames.
 */
#include "zenn/extension_methods_effects.h"

#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "zenn/delayer.h"

namespace Zenn::ExtensionMethods {

namespace {

using platform::Ref;

platform::Routine BlurRoutine(Ref<platform::Image> image, float maxBlur, float duration, bool in) {
  float p = 0.0f;
  while (image) {
    // Progress advances before the first write: with duration 0.5 and frames of 0.1 s, p starts at
    // 0.2, and a blur out from 10 first shows 8. A duration of zero or less finishes in the first
    // pass.
    p += duration > 0.0f ? platform::Time::unscaledDeltaTime() / duration : 1.0f;
    if (p >= 1.0f) {
      // p can overshoot 1, so the end value is set exactly rather than computed from p.
      image->material->SetFloat("_Size", in ? maxBlur : 0.0f);
      if (!in) image->SetEnabled(false);
      co_return;
    }
    image->material->SetFloat("_Size", in ? maxBlur * p : maxBlur * (1.0f - p));
    co_await platform::NextFrame{};
  }
}

void Blur(platform::Image* image, float maxBlur, float duration, bool in) {
  if (!image) return;
  // An earlier blur out leaves the image switched off, so it has to be switched on again here.
  image->SetEnabled(true);
  image->raycastTarget = in;
  // The routine uses the material without testing it, so one must exist before the start.
  if (!image->material) image->material = std::make_shared<platform::Material>("UIBlur");
  // Ends a blur still in progress, which would otherwise keep writing "_Size" too. It has to come
  // before StartCoroutine, or it would stop the new routine as well.
  image->gameObject()->StopAllCoroutines();
  image->gameObject()->StartCoroutine(BlurRoutine(Ref<platform::Image>(image), maxBlur, duration, in));
}

platform::Routine FadeRoutine(Ref<platform::Text> text, float duration, bool in) {
  float p = 0.0f;
  while (text) {
    p += duration > 0.0f ? platform::Time::unscaledDeltaTime() / duration : 1.0f;
    if (p >= 1.0f) {
      text->color.a = in ? 1.0f : 0.0f;
      co_return;
    }
    // The alpha follows p alone, not the text's current value: a half-transparent text fading in
    // first drops to nearly 0.
    text->color.a = in ? p : 1.0f - p;
    co_await platform::NextFrame{};
  }
}

void Fade(platform::Text* text, float duration, bool in) {
  if (text) text->gameObject()->StartCoroutine(FadeRoutine(Ref<platform::Text>(text), duration, in));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One reveal: state shared by the per-frame step and its end.
struct Reveal {
  Ref<platform::Text> text;
  // The original text, kept because the element's own text is overwritten at each step.
  std::string full;
  // How many chars of full are final; it never exceeds full.size().
  size_t shown = 0;
  float counter = 0.0f;
  // The counter must exceed this: counted in frames, the default 3 reveals a character on every
  // fourth step.
  float shuffleLength = 3;
  int shuffleCount = 1;
  bool numbers = false;
};

// Writes one frame of the reveal. For "HELLO" with shown 2 and shuffleCount 1 the text becomes
// "HE", one random letter, the transparent tag and "LO".
void Step(Reveal& r) {
  if (!r.text) return;
  std::string s = r.full.substr(0, r.shown);
  for (int k = 0; k < r.shuffleCount; ++k)
    s += r.numbers ? static_cast<char>('0' + platform::Random::Range(0, 10))
                   : static_cast<char>('A' + platform::Random::Range(0, 26));
  // Near the end the random characters can reach past the text; the cap keeps substr from throwing
  // std::out_of_range.
  size_t displayed = std::min(s.size(), r.full.size());
  s += "<alpha=#00>" + r.full.substr(displayed);
  r.text->SetText(s);
  // Letters count in sixtieths of a second, so their pace doesn't depend on the frame rate.
  r.counter += r.numbers ? 1.0f : platform::Time::unscaledDeltaTime() * 60.0f;
  if (r.counter > r.shuffleLength) {
    r.counter = 0.0f;
    ++r.shown;
    // In "12:45", once the 2 is final the colon is passed over too, and the shuffling goes on at
    // the 4.
    if (r.numbers)
      while (r.shown < r.full.size() && !IsDigit(r.full[r.shown])) ++r.shown;
  }
}

void Matrix(platform::Text* tm, float shuffleLength, int shuffleCount, std::function<void()> then, bool numbers) {
  if (!tm) return;
  // Shared by the three callbacks below, which are still needed after this function has returned.
  auto r = std::make_shared<Reveal>();
  r->text = Ref<platform::Text>(tm);
  // Must be read before SetText("") clears it.
  r->full = tm->text;
  r->shuffleLength = shuffleLength;
  r->shuffleCount = shuffleCount;
  r->numbers = numbers;
  tm->SetText("");
  tm->color.a = 1.0f;
  // This doesn't run on the text's object, so the condition also ends it once the text is gone.
  // The end callback restores the plain text without the tag, and calls then even if the text has
  // disappeared.
  Delayer::DoUntil([r] { return !r->text || r->shown >= r->full.size(); }, [r] { Step(*r); },
                   [r, then] {
                     if (r->text) r->text->SetText(r->full);
                     if (then) then();
                   });
}

}  // namespace

void BlurIn(platform::Image* image, float maxBlur, float duration) { Blur(image, maxBlur, duration, true); }
void BlurOut(platform::Image* image, float maxBlur, float duration) { Blur(image, maxBlur, duration, false); }
void FadeIn(platform::Text* text, float duration) { Fade(text, duration, true); }
void FadeOut(platform::Text* text, float duration) { Fade(text, duration, false); }
void MatrixEffect(platform::Text* tm, float shuffleLength, int shuffleCount, std::function<void()> then) {
  Matrix(tm, shuffleLength, shuffleCount, std::move(then), false);
}
void MatrixEffectNumbers(platform::Text* tm, float shuffleLength, int shuffleCount, std::function<void()> then) {
  Matrix(tm, shuffleLength, shuffleCount, std::move(then), true);
}

}  // namespace Zenn::ExtensionMethods
