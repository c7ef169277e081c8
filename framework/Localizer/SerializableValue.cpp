/*
 * Turns a record with one slot per kind into the single field value that the type registry can
 * write. Type alone decides which slot is read; the others are ignored even when they are filled.
 */
#include "framework/Localizer/SerializableValue.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

// A record left at its defaults has Type Int and so yields the integer 0, not an empty value.
engine::FieldValue SerializableValue::Value() const {
    switch (Type) {
    case SerializeType::Int:
        return IntValue;
    case SerializeType::Boolean:
        return BooleanValue;
    case SerializeType::Color:
        return ColorValue;
    case SerializeType::Object:
        // The texture is passed on as a plain engine::Object reference, so the result does not
        // carry the slot's static texture type.
        return engine::AssetReference{engine::Ref<engine::Object>(ObjectValue.Get())};
    case SerializeType::Vector2:
        return Vector2Value;
    case SerializeType::Vector3:
        return Vector3Vaulue;
    case SerializeType::Vector4:
        return Vector4Value;
    case SerializeType::Float:
        return FloatValue;
    case SerializeType::String:
        return StringValue;
    case SerializeType::Enum:
        return EnumValue;
    case SerializeType::Curve:
        break;
    }
    // Reached for Curve and for a number outside the enumeration, which the switch does not match.
    return {};
}

void SerializableValue::Reflect(engine::RecordBuilder<SerializableValue>& type) {
    type.Field("BooleanValue", &SerializableValue::BooleanValue)
        .Field("ColorValue", &SerializableValue::ColorValue)
        .Field("EnumValue", &SerializableValue::EnumValue)
        .Field("FloatValue", &SerializableValue::FloatValue)
        .Field("IntValue", &SerializableValue::IntValue)
        .Field("ObjectValue", &SerializableValue::ObjectValue)
        .Field("StringValue", &SerializableValue::StringValue)
        .Field("Type", &SerializableValue::Type)
        .Field("Vector2Value", &SerializableValue::Vector2Value)
        .Field("Vector3Vaulue", &SerializableValue::Vector3Vaulue)
        .Field("Vector4Value", &SerializableValue::Vector4Value);
}

} // namespace BrightloomLib
