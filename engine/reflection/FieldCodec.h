/*
 * Converts reflected C++ members to FieldValue and back, with one codec for each kind of member.
 * Type describes the member and, for enums, records, component references and assets, points at a
 * registry slot. That same FieldType has to be handed to ToValue and FromValue, which read names,
 * fields and element types from it. Simple kinds share a few templates, while lists, arrays and
 * records work through the codecs or setters of their parts. Those composite kinds fill a
 * temporary and move it into place last, so a failure partway leaves the member as it was.
 */
#pragma once

#include "engine/reflection/FieldType.h"
#include "engine/reflection/FieldValue.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/TransformRef.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine::detail {

// Maps a C++ member type to its FieldType and converts its values to and from FieldValue. FromValue leaves
// `out` unchanged and returns false when the value does not fit. A member type without a codec does not compile
// as a field: that is the list of reflectable kinds.
template <class T>
struct FieldCodec;

// For kinds that allow no conversion: the value must hold a T itself, so an integer 1 does not fit
// a bool field.
template <class T, FieldKind K>
struct ExactCodec {
    static FieldType Type(TypeRegistry&) { return {K}; }
    static FieldValue ToValue(const T& value, const FieldType&) { return FieldValue(value); }
    static bool FromValue(const FieldValue& value, const FieldType&, T& out) {
        const T* exact = value.TryGet<T>();
        if (exact)
            out = *exact;
        return exact != nullptr;
    }
};

// Any integer value whose number fits, so a caller need not know the field's width.
inline bool IntegerOf(const FieldValue& value, std::int64_t& out) {
    // Widening a signed 16- or 32-bit number to 64 bits loses nothing. Floating-point and bool
    // values are not taken, and `out` is then left untouched.
    if (const auto* v16 = value.TryGet<std::int16_t>())
        out = *v16;
    else if (const auto* v32 = value.TryGet<std::int32_t>())
        out = *v32;
    else if (const auto* v64 = value.TryGet<std::int64_t>())
        out = *v64;
    else
        return false;
    return true;
}

// The range check runs on the 64-bit number before the cast. An Int32 value of 40000 offered to an
// int16 field is above 32767 and is refused rather than wrapped, while 300 is stored whatever
// width it came in.
template <class T, FieldKind K>
struct IntegerCodec {
    static FieldType Type(TypeRegistry&) { return {K}; }
    static FieldValue ToValue(const T& value, const FieldType&) { return FieldValue(value); }
    static bool FromValue(const FieldValue& value, const FieldType&, T& out) {
        std::int64_t number = 0;
        if (!IntegerOf(value, number) || number < std::numeric_limits<T>::min() ||
            number > std::numeric_limits<T>::max())
            return false;
        out = static_cast<T>(number);
        return true;
    }
};

// Takes either floating width or an integer, so a whole number written without a fraction still
// fits. Precision may be lost without a refusal: the integer 16777217 becomes 16777216 in a float
// field.
template <class T, FieldKind K>
struct FloatingCodec {
    static FieldType Type(TypeRegistry&) { return {K}; }
    static FieldValue ToValue(const T& value, const FieldType&) { return FieldValue(value); }
    static bool FromValue(const FieldValue& value, const FieldType&, T& out) {
        std::int64_t number = 0;
        if (const auto* single = value.TryGet<float>())
            out = static_cast<T>(*single);
        else if (const auto* twice = value.TryGet<double>())
            out = static_cast<T>(*twice);
        else if (IntegerOf(value, number))
            out = static_cast<T>(number);
        else
            return false;
        return true;
    }
};

template <>
struct FieldCodec<bool> : ExactCodec<bool, FieldKind::Bool> {};
template <>
struct FieldCodec<std::int16_t> : IntegerCodec<std::int16_t, FieldKind::Int16> {};
template <>
struct FieldCodec<std::int32_t> : IntegerCodec<std::int32_t, FieldKind::Int32> {};
template <>
struct FieldCodec<std::int64_t> : IntegerCodec<std::int64_t, FieldKind::Int64> {};
template <>
struct FieldCodec<float> : FloatingCodec<float, FieldKind::Float> {};
template <>
struct FieldCodec<double> : FloatingCodec<double, FieldKind::Double> {};
template <>
struct FieldCodec<std::string> : ExactCodec<std::string, FieldKind::String> {};
template <>
struct FieldCodec<Vector2> : ExactCodec<Vector2, FieldKind::Vector2> {};
template <>
struct FieldCodec<Vector3> : ExactCodec<Vector3, FieldKind::Vector3> {};
template <>
struct FieldCodec<Vector4> : ExactCodec<Vector4, FieldKind::Vector4> {};
template <>
struct FieldCodec<Quaternion> : ExactCodec<Quaternion, FieldKind::Quaternion> {};
template <>
struct FieldCodec<Color> : ExactCodec<Color, FieldKind::Color> {};
template <>
struct FieldCodec<Rect> : ExactCodec<Rect, FieldKind::Rect> {};
template <>
struct FieldCodec<TimeSpan> : ExactCodec<TimeSpan, FieldKind::TimeSpan> {};

// An enum takes its own EnumValue (or one without a type name), a defined number, or a member's name.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    // The FieldType keeps the slot's address, so the slot must stay in place for as long as the
    // FieldType is used. The names are read from it only when a value is converted.
    static FieldType Type(TypeRegistry& registry) { return {FieldKind::Enum, &registry.Slot<E>()}; }
    static FieldValue ToValue(const E& value, const FieldType& type) {
        return FieldValue(EnumValue{type.Target->Name(), static_cast<std::int64_t>(value)});
    }
    static bool FromValue(const FieldValue& value, const FieldType& type, E& out) {
        std::int64_t number = 0;
        if (const auto* member = value.TryGet<EnumValue>()) {
            // A value of another enum is refused even when its number would be valid here.
            if (!member->TypeName.empty() && member->TypeName != type.Target->Name())
                return false;
            number = member->Value;
        } else if (const auto* name = value.TryGet<std::string>()) {
            // Only registered names are found: "Kinematic" for a RigidbodyType2D gives 1, and an
            // unknown name does not fit.
            const auto found = type.Target->EnumValueOf(*name);
            if (!found)
                return false;
            number = *found;
        } else if (!IntegerOf(value, number)) {
            return false;
        }
        // All three forms of input pass through this check, so the cast below cannot produce an
        // enumerator without a name. With RigidbodyType2D registered as 0 to 2, the number 7 is
        // refused.
        if (!type.Target->EnumNameOf(number))
            return false;
        out = static_cast<E>(number);
        return true;
    }
};

// An object field also accepts a transform reference and takes the object it belongs to.
template <>
struct FieldCodec<Ref<SceneObject>> {
    static FieldType Type(TypeRegistry&) { return {FieldKind::ObjectRef}; }
    static FieldValue ToValue(const Ref<SceneObject>& value, const FieldType&) { return FieldValue(value); }
    static bool FromValue(const FieldValue& value, const FieldType&, Ref<SceneObject>& out) {
        if (const auto* object = value.TryGet<Ref<SceneObject>>())
            out = *object;
        else if (const auto* transform = value.TryGet<TransformRef>())
            out = transform->Object();
        else
            return false;
        return true;
    }
};

// The mirror of the codec above: a transform field also accepts an object reference and wraps it.
template <>
struct FieldCodec<TransformRef> {
    static FieldType Type(TypeRegistry&) { return {FieldKind::TransformRef}; }
    static FieldValue ToValue(const TransformRef& value, const FieldType&) { return FieldValue(value); }
    static bool FromValue(const FieldValue& value, const FieldType&, TransformRef& out) {
        if (const auto* transform = value.TryGet<TransformRef>())
            out = *transform;
        else if (const auto* object = value.TryGet<Ref<SceneObject>>())
            out = TransformRef(*object);
        else
            return false;
        return true;
    }
};

// A reference's target as T: a non-null target of another type does not fit; a destroyed one reads as null.
template <class T>
bool TargetAs(Object* target, T*& out) {
    // A null target casts to null and passes, which lets a reference be cleared. A target of the
    // wrong type also casts to null, but the target itself is not null, so the result is false.
    out = dynamic_cast<T*>(target);
    return !target || out;
}

// A reference to a component of T (or derived).
template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static FieldType Type(TypeRegistry& registry) { return {FieldKind::ComponentRef, &registry.Slot<T>()}; }
    // Stored as a reference to the base class, so component fields of every T share one value
    // type. The exact type is checked again by the cast in FromValue.
    static FieldValue ToValue(const Ref<T>& value, const FieldType&) { return FieldValue(Ref<Component>(value.Get())); }
    static bool FromValue(const FieldValue& value, const FieldType&, Ref<T>& out) {
        const auto* ref = value.TryGet<Ref<Component>>();
        T* typed = nullptr;
        if (!ref || !TargetAs(ref->Get(), typed))
            return false;
        out = Ref<T>(typed);
        return true;
    }
};

// Components and SceneObject are shut out because they have reference codecs of their own.
template <class T>
concept AssetClass =
    std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T> && !std::is_same_v<T, SceneObject>;

// An asset of T (or derived), held: whatever a scene sets shows or plays it, so "unload unused" must keep it. A
// weak Ref<T> to an asset is not a field kind, so no scene-set asset can be freed under the widget that draws it.
template <AssetClass T>
struct FieldCodec<AssetRef<T>> {
    static FieldType Type(TypeRegistry& registry) { return {FieldKind::AssetRef, &registry.Slot<T>()}; }
    static FieldValue ToValue(const AssetRef<T>& value, const FieldType&) {
        // The AssetReference wrapper is what FromValue looks for, so a component or object
        // reference does not fit an asset field.
        return FieldValue(AssetReference{Ref<Object>(value.Get())});
    }
    static bool FromValue(const FieldValue& value, const FieldType&, AssetRef<T>& out) {
        const auto* ref = value.TryGet<AssetReference>();
        T* typed = nullptr;
        if (!ref || !TargetAs(ref->Target.Get(), typed))
            return false;
        out = AssetRef<T>(typed);
        return true;
    }
};

// A plain struct that declares its fields (`static void Reflect(RecordBuilder<T>&)`) and is registered with
// RegisterRecord. A record value names some or all of the fields; those it leaves out keep what the struct holds,
// and a name the record type lacks does not fit.
template <class T>
concept RecordClass = std::is_class_v<T> && !std::is_base_of_v<Object, T> && requires(RecordBuilder<T> & builder) {
    // Having this Reflect overload is what makes a plain struct a record; classes derived from
    // Object are excluded above.
    T::Reflect(builder);
};

template <RecordClass T>
struct FieldCodec<T> {
    static FieldType Type(TypeRegistry& registry) { return {FieldKind::Record, &registry.Slot<T>()}; }
    static FieldValue ToValue(const T& value, const FieldType& type) {
        FieldRecord record;
        // Names and Values are parallel lists: entry i of one belongs to entry i of the other, in
        // the order of the type's RecordFields.
        for (const RecordField& field : type.Target->RecordFields()) {
            record.Names.push_back(field.Name);
            record.Values.push_back(field.Get(&value));
        }
        return FieldValue(std::move(record));
    }
    static bool FromValue(const FieldValue& value, const FieldType& type, T& out) {
        const auto* record = value.TryGet<FieldRecord>();
        // Unequal lengths would leave a name without a value, and the loop below indexes both
        // lists by the same i.
        if (!record || record->Names.size() != record->Values.size())
            return false;
        // Starts from the current struct so that fields not named keep their values: {a = 1, b =
        // 2} given a record with only b = 5 becomes {1, 5}. An unknown name or a value that does
        // not fit returns before `out` is touched. If a name occurs twice, the later value wins.
        T result = out;
        for (std::size_t i = 0; i < record->Names.size(); ++i) {
            const RecordField* field = type.Target->FindRecordField(record->Names[i]);
            if (!field || !field->Set(&result, record->Values[i]))
                return false;
        }
        out = std::move(result);
        return true;
    }
};

// Needs room for list.size() elements at `out`. It stops at the first element that does not fit,
// with the earlier ones already overwritten, so callers pass a temporary and not the member
// itself.
template <class T>
bool ElementsFrom(const FieldList& list, const FieldType& element, T* out) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!FieldCodec<T>::FromValue(list[i], element, out[i]))
            return false;
    return true;
}

// The element's FieldType goes along to each conversion because enum and record elements read
// their names from its target.
template <class T>
FieldList ElementsTo(const T* items, std::size_t count, const FieldType& element) {
    FieldList list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(FieldCodec<T>::ToValue(items[i], element));
    return list;
}

// Lists and arrays are written whole or not at all.
template <class T>
struct FieldCodec<std::vector<T>> {
    static FieldType Type(TypeRegistry& registry) {
        // The list has no target of its own; the element type carries it. Since that element may
        // be a list too, a vector of vectors of float becomes List of List of Float.
        return {FieldKind::List, nullptr, std::make_shared<const FieldType>(FieldCodec<T>::Type(registry))};
    }
    static FieldValue ToValue(const std::vector<T>& value, const FieldType& type) {
        return FieldValue(ElementsTo(value.data(), value.size(), *type.Element));
    }
    static bool FromValue(const FieldValue& value, const FieldType& type, std::vector<T>& out) {
        const auto* list = value.TryGet<FieldList>();
        if (!list)
            return false;
        // Elements start out value-initialised, not as copies of the old ones, so a record element
        // that names only some fields gets the struct's defaults for the rest. An empty list skips
        // the loop and leaves the vector empty.
        std::vector<T> items(list->size());
        if (!ElementsFrom(*list, *type.Element, items.data()))
            return false;
        out = std::move(items);
        return true;
    }
};

// std::vector<bool> packs its bits and has no data(), so it gets its own element loop.
template <>
struct FieldCodec<std::vector<bool>> {
    static FieldType Type(TypeRegistry& registry) {
        return {FieldKind::List, nullptr, std::make_shared<const FieldType>(FieldCodec<bool>::Type(registry))};
    }
    static FieldValue ToValue(const std::vector<bool>& value, const FieldType&) {
        return FieldValue(FieldList(value.begin(), value.end()));
    }
    static bool FromValue(const FieldValue& value, const FieldType&, std::vector<bool>& out) {
        const auto* list = value.TryGet<FieldList>();
        if (!list)
            return false;
        // Collected separately so that one item that is not a bool leaves the old flags in place.
        std::vector<bool> items;
        for (const FieldValue& item : *list) {
            const bool* flag = item.TryGet<bool>();
            if (!flag)
                return false;
            items.push_back(*flag);
        }
        out = std::move(items);
        return true;
    }
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static FieldType Type(TypeRegistry& registry) {
        // The length N is part of the field's type, unlike a list's.
        return {FieldKind::Array, nullptr, std::make_shared<const FieldType>(FieldCodec<T>::Type(registry)), N};
    }
    static FieldValue ToValue(const std::array<T, N>& value, const FieldType& type) {
        return FieldValue(ElementsTo(value.data(), N, *type.Element));
    }
    static bool FromValue(const FieldValue& value, const FieldType& type, std::array<T, N>& out) {
        const auto* list = value.TryGet<FieldList>();
        // The count must match exactly: three values for an array of four do not fit, and nothing
        // is padded or cut.
        if (!list || list->size() != N)
            return false;
        // A copy of the current elements, where the vector codec starts afresh. A record element
        // that names only some fields therefore keeps the others from the element already at that
        // index.
        std::array<T, N> items = out;
        if (!ElementsFrom(*list, *type.Element, items.data()))
            return false;
        out = std::move(items);
        return true;
    }
};

} // namespace engine::detail
