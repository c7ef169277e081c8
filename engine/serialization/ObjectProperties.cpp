/*
 * Reads and writes the built-in values of a scene object through one static table of getters,
 * setters and defaults, so callers handle them like ordinary fields. A getter wraps the object's
 * current value in a FieldValue; a setter first checks which type the value holds and returns
 * false without touching the object when it does not fit. The table's order is the order callers
 * see.
 */
#include "engine/serialization/ObjectProperties.h"

#include "engine/scene/SceneObject.h"

#include <array>

namespace engine {
namespace {

// Widens whichever integer type the value holds to 64 bits. bool has to be shut out by name
// because is_integral is true for it; otherwise true would be accepted as layer 1.
std::optional<std::int64_t> Integer(const FieldValue& value) {
    return std::visit(
        [](const auto& v) -> std::optional<std::int64_t> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
                return v;
            else
                return std::nullopt;
        },
        value.Get());
}

// No conversion is tried: apply runs only when the value holds exactly T, and the result tells the
// caller whether it ran.
template <class T, class Apply>
bool SetAs(const FieldValue& value, Apply apply) {
    const T* typed = value.TryGet<T>();
    if (typed)
        apply(*typed);
    return typed != nullptr;
}

constexpr int LayerCount = 32;

} // namespace

std::span<const ObjectProperty> ObjectProperties() {
    // Built on the first call and kept until the program ends, so the span handed out stays valid.
    static const std::array<ObjectProperty, 6> properties = {{
        {"name",
         {FieldKind::String},
         "a string",
         [](const SceneObject& o) -> FieldValue { return o.Name(); },
         [](SceneObject& o, const FieldValue& v) {
             return SetAs<std::string>(v, [&](const auto& x) { o.SetName(x); });
         },
         std::nullopt},
        {"layer",
         {FieldKind::Int32},
         "a layer number from 0 to 31",
         [](const SceneObject& o) -> FieldValue { return std::int64_t{o.Layer()}; },
         [](SceneObject& o, const FieldValue& v) {
             const auto layer = Integer(v);
             // Checked on the 64-bit number, before the cast: 4294967296 would become 0 as an int
             // and pass for a valid layer.
             if (!layer || *layer < 0 || *layer >= LayerCount)
                 return false;
             o.SetLayer(static_cast<int>(*layer));
             return true;
         },
         FieldValue(std::int64_t{0})},
        {"active",
         {FieldKind::Bool},
         "true or false",
         [](const SceneObject& o) -> FieldValue { return o.ActiveSelf(); },
         [](SceneObject& o, const FieldValue& v) { return SetAs<bool>(v, [&](bool x) { o.SetActive(x); }); },
         FieldValue(true)},
        {"position",
         {FieldKind::Vector3},
         "[x, y, z]",
         [](const SceneObject& o) -> FieldValue { return o.GetTransform().LocalPosition(); },
         [](SceneObject& o, const FieldValue& v) {
             return SetAs<Vector3>(v, [&](Vector3 x) { o.GetTransform().SetLocalPosition(x); });
         },
         FieldValue(Vector3::Zero())},
        {"rotation",
         {FieldKind::Quaternion},
         "[x, y, z]",
         [](const SceneObject& o) -> FieldValue { return o.GetTransform().LocalRotation(); },
         [](SceneObject& o, const FieldValue& v) {
             return SetAs<Quaternion>(v, [&](const Quaternion& x) { o.GetTransform().SetLocalRotation(x); });
         },
         FieldValue(Quaternion::Identity())},
        {"scale",
         {FieldKind::Vector3},
         "[x, y, z]",
         [](const SceneObject& o) -> FieldValue { return o.GetTransform().LocalScale(); },
         [](SceneObject& o, const FieldValue& v) {
             return SetAs<Vector3>(v, [&](Vector3 x) { o.GetTransform().SetLocalScale(x); });
         },
         FieldValue(Vector3::One())},
    }};
    return properties;
}

} // namespace engine
