#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Settings of the current engine's 2-D physics world. Gravity defaults to (0, -9.81); bodies scale it by their
// GravityScale, which is 0 unless set. Throws std::logic_error when no engine exists. Main thread only.
struct Physics2D {
    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);
};

} // namespace engine
