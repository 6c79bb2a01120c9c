#pragma once
// Placement shortcuts on a scene object's Transform. Positions are world positions unless
// the name says local; rotations are about z only (x and y set to 0); scales are local.
// Float arguments take doubles too (converted to float); there are no separate double
// overloads because they would make integer literals ambiguous.
// ScaleToSize on sprite renderers is in edge_helpers_ui.h.
#include <glm/glm.hpp>

#include "platform/core/transform.h"
#include "zenn/animation_curve.h"

namespace Zenn::EdgeHelpers {

// World position: x and y from pos (z kept), or one coordinate.
void SetPos(platform::Transform& trans, const glm::vec2& pos);
void SetPosX(platform::Transform& trans, float x);
void SetPosY(platform::Transform& trans, float y);
void SetPosZ(platform::Transform& trans, float z);
// Local position likewise.
void SetLocalPos(platform::Transform& trans, const glm::vec2& pos);
void SetLocalPosX(platform::Transform& trans, float x);
void SetLocalPosY(platform::Transform& trans, float y);
void SetLocalPosZ(platform::Transform& trans, float z);
// Add to the world position.
void Move(platform::Transform& trans, const glm::vec2& pos);
void MoveX(platform::Transform& trans, float x);
void MoveY(platform::Transform& trans, float y);
// Each world coordinate clamped to its own bounds.
void ClampPosition(platform::Transform& trans, float minX, float maxX, float minY, float maxY,
                   float minZ = -1e9f, float maxZ = 1e9f);
// Local position = start + (end - start) * clamp01(i).
void Lerp(platform::Transform& trans, const glm::vec3& startPosition, const glm::vec3& endPosition, float i);
// Local position = start + (end - start) * clamp01(animationCurve(i)).
void Animate(platform::Transform& trans, const glm::vec3& startPosition, const glm::vec3& endPosition, float i,
             const AnimationCurve& animationCurve);

// Rotation (0, 0, z), world or local.
void SetRotation(platform::Transform& trans, float z);
void SetLocalRotation(platform::Transform& trans, float z);
// Adds z to the world rotation's z; its x and y are kept.
void Rotate(platform::Transform& trans, float z);
// Turns the object (world rotation about z) so that +x points at position, plus offset degrees.
void PointAt(platform::Transform& trans, const glm::vec3& position, float offset = 0.0f);
// The same angle from local positions; it still sets the world rotation.
void PointAtLocal(platform::Transform& trans, const glm::vec3& localPosition, float offset = 0.0f);

// Local scale: x and y from a 2D vector (z kept), one component, x and y, or all three.
void SetScale(platform::Transform& trans, const glm::vec2& scale);
void SetScaleX(platform::Transform& trans, float x);
void SetScaleY(platform::Transform& trans, float y);
void SetScaleZ(platform::Transform& trans, float z);
void SetScaleXY(platform::Transform& trans, float t);
void SetScaleXYZ(platform::Transform& trans, float t);

}  // namespace Zenn::EdgeHelpers
