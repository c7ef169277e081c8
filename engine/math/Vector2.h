/*
 * Two floats, zero by default, with exact component-by-component equality.
 */
#pragma once

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    friend bool operator==(const Vector2&, const Vector2&) = default;
};

} // namespace engine
