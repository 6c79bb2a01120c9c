#pragma once
// Scene-wide lighting for the "Lit" shader: one soft directional light, a hemisphere
// ambient (sky above, ground below), a gentle rim and optional distance fog.
#include <glm/glm.hpp>

namespace platform {

struct RenderSettings {
  // The direction the light travels (from the sun into the scene).
  // From the upper left and a little in front, so the faces the game camera sees step
  // down in brightness: top, left, front.
  glm::vec3 lightDirection = glm::normalize(glm::vec3(0.6f, -0.75f, 0.3f));
  glm::vec3 lightColor{1.0f, 0.96f, 0.88f};
  float lightIntensity = 0.58f;
  float lightWrap = 0.35f;  // softens the terminator: 0 = hard Lambert
  glm::vec3 ambientSky{0.56f, 0.60f, 0.68f};
  glm::vec3 ambientGround{0.40f, 0.36f, 0.34f};
  float rimStrength = 0.12f;
  bool fog = false;
  glm::vec3 fogColor{0.80f, 0.88f, 0.95f};
  float fogStart = 40.0f;
  float fogEnd = 160.0f;

  static RenderSettings& Get();
  static void Reset();
};

}  // namespace platform
