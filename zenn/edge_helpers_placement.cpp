/*
 * Changes single parts of a Transform, such as one coordinate, one scale component or the z angle,
 * while keeping the rest where the function allows it. Most position and scale setters go through
 * three small helpers that read the whole vector, let a lambda change it, and write it back once.
 * Blending and clamping rely on the number helpers, and aiming relies on ToAngle, with the result
 * passed on to SetRotation.
 */
#include "zenn/edge_helpers_placement.h"

#include <algorithm>
#include <cmath>

#include "zenn/edge_helpers_numbers.h"
#include "zenn/edge_helpers_vectors.h"

namespace Zenn::EdgeHelpers {
namespace {
// edit works on a copy, so the Transform changes only at the final SetPosition, once, however many
// coordinates the lambda touches. The lambda must take its argument by reference or its changes
// are lost.
void EditPosition(platform::Transform& t, auto edit) {
  glm::vec3 p = t.position();
  edit(p);
  t.SetPosition(p);
}
void EditLocalPosition(platform::Transform& t, auto edit) {
  glm::vec3 p = t.localPosition();
  edit(p);
  t.SetLocalPosition(p);
}
// Same pattern on the local scale; components the lambda leaves alone are written back as read.
void EditScale(platform::Transform& t, auto edit) {
  glm::vec3 s = t.localScale();
  edit(s);
  t.SetLocalScale(s);
}
}  // namespace

void SetPos(platform::Transform& t, const glm::vec2& pos) {
  EditPosition(t, [&](glm::vec3& p) { p.x = pos.x, p.y = pos.y; });
}
void SetPosX(platform::Transform& t, float x) { EditPosition(t, [&](glm::vec3& p) { p.x = x; }); }
void SetPosY(platform::Transform& t, float y) { EditPosition(t, [&](glm::vec3& p) { p.y = y; }); }
void SetPosZ(platform::Transform& t, float z) { EditPosition(t, [&](glm::vec3& p) { p.z = z; }); }

void SetLocalPos(platform::Transform& t, const glm::vec2& pos) {
  EditLocalPosition(t, [&](glm::vec3& p) { p.x = pos.x, p.y = pos.y; });
}
void SetLocalPosX(platform::Transform& t, float x) { EditLocalPosition(t, [&](glm::vec3& p) { p.x = x; }); }
void SetLocalPosY(platform::Transform& t, float y) { EditLocalPosition(t, [&](glm::vec3& p) { p.y = y; }); }
void SetLocalPosZ(platform::Transform& t, float z) { EditLocalPosition(t, [&](glm::vec3& p) { p.z = z; }); }

void Move(platform::Transform& t, const glm::vec2& d) {
  EditPosition(t, [&](glm::vec3& p) { p.x += d.x, p.y += d.y; });
}
void MoveX(platform::Transform& t, float x) { EditPosition(t, [&](glm::vec3& p) { p.x += x; }); }
void MoveY(platform::Transform& t, float y) { EditPosition(t, [&](glm::vec3& p) { p.y += y; }); }

void ClampPosition(platform::Transform& t, float minX, float maxX, float minY, float maxY, float minZ,
                   float maxZ) {
  EditPosition(t, [&](glm::vec3& p) {
    // Each axis is limited on its own, so a position outside two bounds ends up in the corner of
    // the box.
    p.x = Clamp(p.x, minX, maxX);
    p.y = Clamp(p.y, minY, maxY);
    p.z = Clamp(p.z, minZ, maxZ);
  });
}

void Lerp(platform::Transform& t, const glm::vec3& start, const glm::vec3& end, float i) {
  // The inner call picks the vec3 overload from the number helpers, since its first argument is a
  // float. An i of 0.25 from x = 0 to x = 8 places the object at 2.
  t.SetLocalPosition(Lerp(i, start, end));
}

void Animate(platform::Transform& t, const glm::vec3& start, const glm::vec3& end, float i,
             const AnimationCurve& curve) {
  // The curve's output is used as the fraction and Lerp clamps it, so a curve that rises to 1.2
  // holds the object at end instead of carrying it past.
  t.SetLocalPosition(Lerp(curve.Evaluate(i), start, end));
}

void SetRotation(platform::Transform& t, float z) { t.SetEulerAngles({0.0f, 0.0f, z}); }
void SetLocalRotation(platform::Transform& t, float z) { t.SetLocalEulerAngles({0.0f, 0.0f, z}); }

void Rotate(platform::Transform& t, float z) {
  // Starts from the current angles, unlike SetRotation, which would zero x and y.
  glm::vec3 e = t.eulerAngles();
  e.z += z;
  t.SetEulerAngles(e);
}

void PointAt(platform::Transform& t, const glm::vec3& position, float offset) {
  // The direction runs from the object to the target, so swapping the operands would turn it away
  // by half a circle. An offset of -90 makes +y face the target instead of +x. Any tilt about x or
  // y is cleared by SetRotation.
  SetRotation(t, ToAngle(position - t.position()) + offset);
}

void PointAtLocal(platform::Transform& t, const glm::vec3& localPosition, float offset) {
  // localPosition must be in the same parent space as the object's own local position, or the
  // difference means nothing.
  SetRotation(t, ToAngle(localPosition - t.localPosition()) + offset);
}

void SetScale(platform::Transform& t, const glm::vec2& scale) {
  EditScale(t, [&](glm::vec3& s) { s.x = scale.x, s.y = scale.y; });
}
void SetScaleX(platform::Transform& t, float x) { EditScale(t, [&](glm::vec3& s) { s.x = x; }); }
void SetScaleY(platform::Transform& t, float y) { EditScale(t, [&](glm::vec3& s) { s.y = y; }); }
void SetScaleZ(platform::Transform& t, float z) { EditScale(t, [&](glm::vec3& s) { s.z = z; }); }
void SetScaleXY(platform::Transform& t, float v) { EditScale(t, [&](glm::vec3& s) { s.x = v, s.y = v; }); }
// All three components are replaced, so there is no need to read the old scale first.
void SetScaleXYZ(platform::Transform& t, float v) { t.SetLocalScale(glm::vec3(v)); }

}  // namespace Zenn::EdgeHelpers
