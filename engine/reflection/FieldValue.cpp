/*
 * Finds a record's field by name and turns field values into text for messages. ToDebugString
 * visits the alternative the variant holds and picks a format by its C++ type at compile time.
 * Records and lists call it again for each element, so nested values print in full, while
 * references go through ObjectName, which tells kinds of object apart at run time.
 */
#include "engine/reflection/FieldValue.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <sstream>

namespace engine {

// The kind's number is the index, so the table must keep FieldKind's order; a kind added only to
// the enum would shift the names after it.
std::string_view ToString(FieldKind kind) {
    static constexpr std::string_view Names[] = {
        "Bool",         "Int16",        "Int32",    "Int64",      "Float", "Double", "String",   "Enum",
        "Vector2",      "Vector3",      "Vector4",  "Quaternion", "Color", "Rect",   "TimeSpan", "ObjectRef",
        "TransformRef", "ComponentRef", "AssetRef", "Record",     "List",  "Array"};
    return Names[static_cast<std::size_t>(kind)];
}

const FieldValue* FieldRecord::Find(std::string_view name) const {
    // Stops at the end of the shorter vector, so a name without a value counts as not found. The
    // result points into Values and dangles once that vector reallocates.
    for (std::size_t i = 0; i < Names.size() && i < Values.size(); ++i)
        if (Names[i] == name)
            return &Values[i];
    return nullptr;
}

namespace {

// Gives an object pointer its own stream format; a bare pointer would print as an address.
struct ObjectName {
    const Object* Target;

    friend std::ostream& operator<<(std::ostream& out, ObjectName name) {
        if (!name.Target)
            return out << "null";
        if (const auto* sceneObject = dynamic_cast<const SceneObject*>(name.Target))
            return out << '\'' << sceneObject->Path() << '\'';
        if (const auto* component = dynamic_cast<const Component*>(name.Target))
            return out << component->TypeName() << " on '" << component->GetSceneObject().Path() << '\'';
        return out << "object";
    }
};

} // namespace

// Streamed rather than concatenated: g++ 12 at -O3 reports a false -Wrestrict on chained std::string +.
std::string FieldValue::ToDebugString() const {
    std::ostringstream out;
    // Branch order matters: bool and int16_t are arithmetic too, so they come before the general
    // number branch, without which true would print as 1. An enum value prints under its TypeName
    // when it has one. The last branch relies on the type's own stream operator for any brackets.
    std::visit(
        [this, &out](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            const std::string_view kind = ToString(Kind());
            if constexpr (std::is_same_v<T, bool>)
                out << kind << (value ? "(true)" : "(false)");
            else if constexpr (std::is_same_v<T, std::int16_t>)
                out << kind << '(' << static_cast<int>(value) << ')';
            else if constexpr (std::is_arithmetic_v<T>)
                out << kind << '(' << value << ')';
            else if constexpr (std::is_same_v<T, std::string>)
                out << kind << "(\"" << value << "\")";
            else if constexpr (std::is_same_v<T, EnumValue>)
                out << (value.TypeName.empty() ? std::string(kind) : value.TypeName) << '(' << value.Value << ')';
            else if constexpr (std::is_same_v<T, Ref<SceneObject>> || std::is_same_v<T, Ref<Component>>)
                out << kind << '(' << ObjectName{value.Get()} << ')';
            else if constexpr (std::is_same_v<T, TransformRef>)
                out << kind << '(' << ObjectName{value.Object().Get()} << ')';
            else if constexpr (std::is_same_v<T, AssetReference>)
                out << kind << '(' << ObjectName{value.Target.Get()} << ')';
            else if constexpr (std::is_same_v<T, FieldRecord>) {
                out << kind << '{';
                // Two Int32 fields X = 1 and Y = 2 read Record{X: Int32(1), Y: Int32(2)}; index 0
                // gets no separator.
                for (std::size_t i = 0; i < value.Names.size() && i < value.Values.size(); ++i)
                    out << (i ? ", " : "") << value.Names[i] << ": " << value.Values[i].ToDebugString();
                out << '}';
            } else if constexpr (std::is_same_v<T, FieldList>) {
                out << kind << '[';
                for (std::size_t i = 0; i < value.size(); ++i)
                    out << (i ? ", " : "") << value[i].ToDebugString();
                out << ']';
            } else
                out << kind << value;
        },
        _value);
    return out.str();
}

} // namespace engine
