#pragma once
// Helpers on 2D rigid bodies and collisions.
#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/collision_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/mesh_renderer.h"

namespace Zenn::EdgeHelpers {

// Kinematic-style moves for the next physics step, one coordinate replaced or shifted.
void SetPosX(platform::Rigidbody2D& rb, float x);
void SetPosY(platform::Rigidbody2D& rb, float y);
void MoveX(platform::Rigidbody2D& rb, float x);
void MoveY(platform::Rigidbody2D& rb, float y);
void SetVelocityX(platform::Rigidbody2D& rb, float x);
void SetVelocityY(platform::Rigidbody2D& rb, float y);

// Mean of a collision's contact points, and of its normals (not renormalised). A collision
// without contacts (an exit) gives (0, 0).
glm::vec2 Average(const std::vector<platform::ContactPoint2D>& contacts);
glm::vec2 AverageNormal(const std::vector<platform::ContactPoint2D>& contacts);

// Gives the collider one path: the outline of the mesh seen along z. Our meshes are flat
// shaded (every face has its own vertices), so vertices are first welded by their x-y
// position; otherwise every triangle would count as outline. Logs what it did.
void MatchMeshFilter(platform::PolygonCollider2D& collider, const platform::MeshRenderer& meshHolder);

}  // namespace Zenn::EdgeHelpers
