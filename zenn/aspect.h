#pragma once
// What shape the screen has, and values blended between two reference shapes, so that
// layouts fit a classic 9:16 phone, a tall 9:19.5 phone and a 3:4 tablet alike.
#include <glm/glm.hpp>

namespace Zenn {

class Aspect {
 public:
  static constexpr float k916 = 0.5625f;
  static constexpr float k9195 = 0.46153846f;
  static constexpr float k34 = 0.75f;
  static constexpr float k43 = 1.3333334f;
  static constexpr float k169 = 1.7777778f;
  static constexpr float k1959 = 2.1666667f;
  static constexpr float kPhoneTabletBoundary = 0.581f;

  static float aspect();      // screen width / height in pixels
  static float safeAspect();  // of the safe area
  static bool isPortrait();
  static bool isLandscape();
  static bool isPhonePortrait();
  static bool isTabletPortrait();
  static bool is43Portrait();
  static bool is43Landscape();
  static bool is16Portrait();
  static bool is16Landscape();
  static bool is19Portrait();
  static bool is19Landscape();
  static bool IsCloseToValue(float value, float target, float tolerance = 0.01f);

  static float LerpPortraitPhone(float valueAt916, float valueAt9195, bool safeArea = false);
  static glm::vec3 LerpPortraitPhone(glm::vec3 valueAt916, glm::vec3 valueAt9195, bool safeArea = false);
  static float LerpPortraitTablet(float valueAt34, float valueAt916, bool safeArea = false);
  static glm::vec3 LerpPortraitTablet(glm::vec3 valueAt34, glm::vec3 valueAt916, bool safeArea = false);
  static float LerpLandscapeTablet(float valueAt43, float valueAt169, bool safeArea = false);

  // The blend rule itself: t = clamp01((r − a) / (b − a)) for the screen's ratio r.
  static float Blend(float ratioA, float ratioB, float valueA, float valueB, bool safeArea);
};

}  // namespace Zenn
