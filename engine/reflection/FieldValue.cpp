#include "engine/reflection/FieldValue.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <sstream>

namespace engine {

std::string_view ToString(FieldKind kind) {
    static constexpr std::string_view Names[] = {
        "Bool",     "Int16",     "Int32",        "Int64",        "Float",      "Double", "String",
        "Enum",     "Vector2",   "Vector3",      "Vector4",      "Quaternion", "Color",  "Rect",
        "TimeSpan", "ObjectRef", "TransformRef", "ComponentRef", "AssetRef",   "List",   "Array"};
    return Names[static_cast<std::size_t>(kind)];
}

namespace {

template <class T>
std::string Streamed(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string ObjectName(const Object* object) {
    if (!object)
        return "null";
    if (const auto* sceneObject = dynamic_cast<const SceneObject*>(object))
        return "'" + sceneObject->Path() + "'";
    if (const auto* component = dynamic_cast<const Component*>(object))
        return component->TypeName() + " on '" + component->GetSceneObject().Path() + "'";
    return "object";
}

} // namespace

std::string FieldValue::ToDebugString() const {
    const std::string kind(ToString(Kind()));
    return std::visit(
        [&kind](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                return kind + (value ? "(true)" : "(false)");
            else if constexpr (std::is_arithmetic_v<T>)
                return kind + "(" + std::to_string(value) + ")";
            else if constexpr (std::is_same_v<T, std::string>)
                return kind + "(\"" + value + "\")";
            else if constexpr (std::is_same_v<T, EnumValue>)
                return (value.TypeName.empty() ? kind : value.TypeName) + "(" + std::to_string(value.Value) + ")";
            else if constexpr (std::is_same_v<T, Ref<SceneObject>> || std::is_same_v<T, Ref<Component>>)
                return kind + "(" + ObjectName(value.Get()) + ")";
            else if constexpr (std::is_same_v<T, TransformRef>)
                return kind + "(" + ObjectName(value.Object().Get()) + ")";
            else if constexpr (std::is_same_v<T, AssetRef>)
                return kind + "(" + ObjectName(value.Target.Get()) + ")";
            else if constexpr (std::is_same_v<T, FieldList>) {
                std::string text = kind + "[";
                for (std::size_t i = 0; i < value.size(); ++i)
                    text += (i ? ", " : "") + value[i].ToDebugString();
                return text + "]";
            } else
                return kind + Streamed(value);
        },
        _value);
}

} // namespace engine
