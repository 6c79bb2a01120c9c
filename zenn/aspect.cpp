/*
 * Reads the current screen size on each call and derives shape tests and blended values from its
 * width to height ratio. The tests compare that ratio with fixed bounds, and the Lerp functions
 * hand a pair of reference ratios to Blend. Nothing is cached, so results follow a resize or
 * rotation.
 */
#include "zenn/aspect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/input.h"

namespace Zenn {

float Aspect::aspect() {
  return static_cast<float>(platform::Screen::width()) / static_cast<float>(platform::Screen::height());
}

float Aspect::safeAspect() {
  platform::Rect s = platform::Screen::safeArea();
  // A safe area without height falls back to the whole screen, which avoids dividing by zero.
  return s.height > 0 ? s.width / s.height : aspect();
}

bool Aspect::isPortrait() { return platform::Screen::width() < platform::Screen::height(); }
bool Aspect::isLandscape() { return platform::Screen::height() < platform::Screen::width(); }
// The phone test uses its own boundary, so 0.5625 is a phone and 0.6 already a tablet.
bool Aspect::isPhonePortrait() { return aspect() < kPhoneTabletBoundary; }
bool Aspect::isTabletPortrait() { return aspect() < 1.0f && !isPhonePortrait(); }
bool Aspect::IsCloseToValue(float value, float target, float tolerance) {
  return std::abs(value - target) <= tolerance;
}
bool Aspect::is43Portrait() { return IsCloseToValue(aspect(), k34); }
bool Aspect::is43Landscape() { return IsCloseToValue(aspect(), k43); }
bool Aspect::is16Portrait() { return IsCloseToValue(aspect(), k916); }
bool Aspect::is16Landscape() { return IsCloseToValue(aspect(), k169); }
bool Aspect::is19Portrait() { return IsCloseToValue(aspect(), k9195); }
bool Aspect::is19Landscape() { return IsCloseToValue(aspect(), k1959); }

float Aspect::Blend(float a, float b, float valueA, float valueB, bool safeArea) {
  float r = safeArea ? safeAspect() : aspect();
  // The ratios must differ, but a may be the larger, as both differences then change sign. From
  // 0.5625 to 0.4615, a screen of 0.5 gives t of about 0.62; ratios outside the pair clamp to the
  // nearer value.
  float t = std::clamp((r - a) / (b - a), 0.0f, 1.0f);
  return valueA + t * (valueB - valueA);
}

float Aspect::LerpPortraitPhone(float v916, float v9195, bool safe) { return Blend(k916, k9195, v916, v9195, safe); }
glm::vec3 Aspect::LerpPortraitPhone(glm::vec3 a, glm::vec3 b, bool safe) {
  return {LerpPortraitPhone(a.x, b.x, safe), LerpPortraitPhone(a.y, b.y, safe), LerpPortraitPhone(a.z, b.z, safe)};
}
float Aspect::LerpPortraitTablet(float v34, float v916, bool safe) { return Blend(k34, k916, v34, v916, safe); }
glm::vec3 Aspect::LerpPortraitTablet(glm::vec3 a, glm::vec3 b, bool safe) {
  return {LerpPortraitTablet(a.x, b.x, safe), LerpPortraitTablet(a.y, b.y, safe), LerpPortraitTablet(a.z, b.z, safe)};
}
float Aspect::LerpLandscapeTablet(float v43, float v169, bool safe) { return Blend(k43, k169, v43, v169, safe); }

}  // namespace Zenn
