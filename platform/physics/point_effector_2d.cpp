/*
 * Ties the effector's registration with the physics world to its enabled state; destruction
 * unregisters it as well.
 */
#include "platform/physics/point_effector_2d.h"

#include "platform/physics/physics_world.h"

namespace platform {

void PointEffector2D::OnEnable() { PhysicsWorld::Register(this); }
void PointEffector2D::OnDisable() { PhysicsWorld::Unregister(this); }
PointEffector2D::~PointEffector2D() { PhysicsWorld::Unregister(this); }

}  // namespace platform
