#pragma once

#include "engine/reflection/FieldType.h"

#include <optional>
#include <span>
#include <string_view>

namespace engine {

class SceneObject;

// A property that every scene object has besides its components. Described once so that the scene loader, the
// scene dump and Instantiate agree on which properties there are and how each is read and written; a file names
// each by its Key, and its value is what a field of Type holds in a file.
struct ObjectProperty {
    std::string_view Key;
    FieldType Type;
    // What a file must give, for messages: "a layer number from 0 to 31".
    std::string_view Expected;
    // A value of Type; integers come as Int64.
    FieldValue (*Get)(const SceneObject&);
    // Sets a value of Type (any integer kind for an integer); false, changing nothing, when it is out of range.
    bool (*Set)(SceneObject&, const FieldValue&);
    // What a new object has, so a dump may leave it out; none for a property every new object must be given.
    std::optional<FieldValue> Default;
};

// Name, layer, active flag, local position, rotation and scale, in the order files list them.
std::span<const ObjectProperty> ObjectProperties();

} // namespace engine
