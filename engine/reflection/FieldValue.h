#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/TransformRef.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Component;
class SceneObject;

// The kinds of reflected fields, in the order of FieldValue's storage; Array is only a field kind (its values
// are lists of the declared length).
enum class FieldKind {
    Bool,
    Int16,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Rect,
    TimeSpan,
    ObjectRef,
    TransformRef,
    ComponentRef,
    AssetRef,
    Record,
    List,
    Array
};

std::string_view ToString(FieldKind kind);

// An enumeration value; TypeName is the registered enum's name (empty when a caller does not know it).
struct EnumValue {
    std::string TypeName;
    std::int64_t Value = 0;

    friend bool operator==(const EnumValue&, const EnumValue&) = default;
};

// A reference to an asset; distinct from component references although both hold an Object.
struct AssetReference {
    Ref<Object> Target;

    friend bool operator==(const AssetReference&, const AssetReference&) = default;
};

class FieldValue;
using FieldList = std::vector<FieldValue>;

// A plain record's fields by name (a struct that declares its fields, held in a component's field or list), in
// the record type's field order; Values[i] belongs to Names[i].
struct FieldRecord {
    std::vector<std::string> Names;
    FieldList Values;

    // Null when the record has no field of that name.
    const FieldValue* Find(std::string_view name) const;

    friend bool operator==(const FieldRecord&, const FieldRecord&) = default;
};

// Any reflected field's value, untyped: what get/set by name, Instantiate and the scene files pass around.
// References are weak (Ref), so a value may outlive its targets. Plain value; main thread for the refs.
class FieldValue {
public:
    using Storage = std::variant<bool, std::int16_t, std::int32_t, std::int64_t, float, double, std::string, EnumValue,
                                 Vector2, Vector3, Vector4, Quaternion, Color, Rect, TimeSpan, Ref<SceneObject>,
                                 TransformRef, Ref<Component>, AssetReference, FieldRecord, FieldList>;

    FieldValue() = default;
    template <class T>
    requires std::is_constructible_v<Storage, T> FieldValue(T&& value) : _value(std::forward<T>(value)) {}
    FieldValue(const char* text) : _value(std::string(text)) {}

    FieldKind Kind() const { return static_cast<FieldKind>(_value.index()); }
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&_value);
    }
    template <class T>
    T* TryGet() {
        return std::get_if<T>(&_value);
    }
    const Storage& Get() const { return _value; }

    friend bool operator==(const FieldValue&, const FieldValue&) = default;

    // "Int32(5)", "List[3]", "ComponentRef(null)": for messages and test failures.
    std::string ToDebugString() const;

private:
    Storage _value;
};

} // namespace engine
