#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace BrightloomLib {

enum class PointerActionEnum { Down = 0, Up = 1, Move = 2 };

// One pointer of a frame's report: a finger (its platform id) or the mouse (id −1). Immutable.
class Pointer {
public:
    static constexpr int MouseId = -1;

    Pointer(int id, PointerActionEnum action, engine::Vector3 position, engine::Vector2 delta)
        : _action(action), _id(id), _position(position), _delta(delta) {}

    int Id() const { return _id; }
    PointerActionEnum Action() const { return _action; }
    // Screen pixels from the lower-left corner, z = 0.
    engine::Vector3 Position() const { return _position; }
    // Pixels moved since the previous report of this pointer; zero for mouse presses and releases.
    engine::Vector2 Delta() const { return _delta; }

private:
    PointerActionEnum _action;
    int _id;
    engine::Vector3 _position;
    engine::Vector2 _delta;
};

} // namespace BrightloomLib
