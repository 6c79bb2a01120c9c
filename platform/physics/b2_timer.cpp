// Box2D's own timers, without a clock. Box2D times the parts of every step (collide, solve,
// broad phase...) for b2World::GetProfile, which nothing here reads; on this kind of machine
// each reading of the clock costs a tenth of a microsecond, about a tenth of a ride's step.
// These definitions take the place of the library's (the step's calls go through the
// dynamic linker to them), so Box2D itself is left as it is. GetProfile reads zeros.
#include <box2d/b2_timer.h>

#include "platform/physics/physics_world.h"

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

namespace platform {
// Referenced by the physics world so that the linker keeps this file in every program.
void PhysicsWorld::UseQuietBox2DTimers() {}
}  // namespace platform
