#pragma once

namespace engine {

// Dynamic bodies move under forces, joints and gravity; kinematic ones only by their velocity or MovePosition,
// unaffected by joints; static ones stay put.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

} // namespace engine
