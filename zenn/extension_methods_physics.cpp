/*
 * Steers a 2D body toward a target velocity by applying the acceleration that would reach it
 * within one frame, limited to maxAccel.
 */
#include "zenn/extension_methods_physics.h"

#include <cmath>

#include "platform/core/time.h"

namespace Zenn::ExtensionMethods {

void AccelerateTo(platform::Rigidbody2D& body, glm::vec2 targetVelocity, float maxAccel) {
  float dt = platform::Time::deltaTime();
  // The division below needs a positive frame time.
  if (dt <= 0) return;
  glm::vec2 a = (targetVelocity - body.velocity()) / dt;
  float len2 = a.x * a.x + a.y * a.y;
  if (len2 > maxAccel * maxAccel) {
    float len = std::sqrt(len2);
    // Scales the length and keeps the direction: (30, 40) has length 50, so a limit of 10 gives
    // (6, 8).
    a = len > 0.00001f ? a * (maxAccel / len) : glm::vec2(0);
  }
  body.AddForce(a);
}

void AccelerateXTo(platform::Rigidbody2D& body, float targetVelocityX, float maxAccel) {
  float dt = platform::Time::deltaTime();
  if (dt <= 0) return;
  float a = (targetVelocityX - body.velocity().x) / dt;
  // Limits the size and keeps the sign: -50 with a limit of 10 becomes -10.
  if (std::abs(a) > maxAccel) a = (a > 0 ? 1.0f : -1.0f) * maxAccel;
  body.AddForce({a, 0});
}

}  // namespace Zenn::ExtensionMethods
