#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflection/FieldValue.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRef.h"
#include "framework/Localizer/SerializeType.h"

#include <cstdint>
#include <string>

namespace engine {
template <class T>
class RecordBuilder;
}

namespace BrightloomLib {

// One value of any of the kinds a localized field may take; Type says which slot holds it. A plain record.
struct SerializableValue {
    bool BooleanValue = false;
    engine::Color ColorValue;
    // Not a scene setting: curves are set from code.
    engine::AnimationCurve CurveValue;
    // An enumeration member by name, which any enum field takes.
    std::string EnumValue;
    float FloatValue = 0;
    std::int32_t IntValue = 0;
    engine::AssetRef<engine::Texture> ObjectValue;
    std::string StringValue;
    SerializeType Type = SerializeType::Int;
    engine::Vector2 Vector2Value;
    engine::Vector3 Vector3Vaulue;
    engine::Vector4 Vector4Value;

    // The slot Type selects, as a field value; none for Curve, which no field takes by name.
    engine::FieldValue Value() const;

    static void Reflect(engine::RecordBuilder<SerializableValue>& type);
};

} // namespace BrightloomLib
