/*
 * Three floats, zero by default, with exact component-by-component equality.
 */
#pragma once

namespace engine {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend bool operator==(const Vector3&, const Vector3&) = default;
};

} // namespace engine
