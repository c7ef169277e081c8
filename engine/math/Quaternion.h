/*
 * Four floats, all zero by default, with exact component-by-component equality.
 */
#pragma once

namespace engine {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

} // namespace engine
