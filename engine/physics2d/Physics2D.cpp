/*
 * Forwards gravity reads and writes to the current world, creating it if none exists yet.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

Vector2 Physics2D::Gravity() {
    return PhysicsWorld2D::Current()->Gravity();
}

void Physics2D::SetGravity(Vector2 gravity) {
    PhysicsWorld2D::Current()->SetGravity(gravity);
}

} // namespace engine
