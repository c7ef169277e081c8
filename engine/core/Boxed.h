#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

namespace engine {

// In the order of Boxed's storage.
enum class BoxedKind {
    None,
    Boolean,
    Char,
    Int16,
    Int32,
    Int64,
    Single,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    DateTime,
    TimeSpan,
    Enum,
    Object
};

// An enumeration value as a box holds it.
struct BoxedEnum {
    std::string TypeName;
    std::int64_t Value = 0;

    friend bool operator==(const BoxedEnum&, const BoxedEnum&) = default;
};

// Thrown by Boxed::As on a type mismatch: a programming error, like an invalid cast.
class BadBoxedCast : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An enumeration boxes by itself, and reads back with Is<E> and As<E>, once its namespace declares
//     constexpr std::string_view BoxedEnumTypeName(Shape) { return "Shape"; }
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    { BoxedEnumTypeName(value) } -> std::convertible_to<std::string_view>;
};

namespace detail {

// Objects are shared between copies of a box, as a managed box refers to its object. Equal compares values
// when the type has ==; without it only the same object is equal.
struct BoxedObject {
    std::shared_ptr<const std::any> Value;
    bool (*Equal)(const std::any&, const std::any&) = nullptr;
};

using BoxedStorage =
    std::variant<std::monostate, bool, char16_t, std::int16_t, std::int32_t, std::int64_t, float, double, std::string,
                 Vector2, Vector3, Vector4, Quaternion, DateTime, TimeSpan, BoxedEnum, BoxedObject>;
static_assert(std::variant_size_v<BoxedStorage> == static_cast<std::size_t>(BoxedKind::Object) + 1);

template <class T, class Variant>
struct AlternativeIndex;
template <class T, class... Ts>
struct AlternativeIndex<T, std::variant<Ts...>> {
    static constexpr std::size_t Value = [] {
        constexpr bool matches[] = {std::is_same_v<T, Ts>...};
        std::size_t index = 0;
        while (index < sizeof...(Ts) && !matches[index])
            ++index;
        return index;
    }();
};

// The types a box stores as they are: everything but none and objects.
template <class T>
concept StoredAsIs = (AlternativeIndex<T, BoxedStorage>::Value != 0) &&
                     (AlternativeIndex<T, BoxedStorage>::Value < static_cast<std::size_t>(BoxedKind::Object));

template <class T>
concept Text = std::is_same_v<T, const char*> || std::is_same_v<T, char*> || std::is_same_v<T, std::string_view>;

template <class T>
concept Boxable = StoredAsIs<T> || Text<T> || NamedEnum<T> || std::is_same_v<T, std::nullptr_t>;

template <class T>
concept BoxableArgument = Boxable<std::decay_t<T>>;

} // namespace detail

// A value of one of a fixed set of kinds, as a managed runtime boxes it: page arguments, animation values and
// stored options travel in these. Each C++ type has one kind: an int is Int32, never Int16 or Int64; text is
// a UTF-8 String; unsigned and plain char values do not box, so the kind is always chosen on purpose. Other
// types box as an Object through FromObject. A value type whose copies share only an Object's value (never
// mutated through the box); usable from any thread like any value.
class Boxed {
public:
    Boxed() = default;
    // nullptr and a null C string box as none, as a null reference does.
    template <detail::BoxableArgument T>
    Boxed(T&& value) : _value(Store(std::forward<T>(value))) {}

    template <detail::BoxableArgument T>
    static Boxed From(T&& value) {
        return Boxed(std::forward<T>(value));
    }
    template <class E>
    static Boxed FromEnum(E value, std::string_view typeName) {
        static_assert(std::is_enum_v<E>, "FromEnum takes an enumeration value");
        Boxed box;
        box._value = BoxedEnum{std::string(typeName), static_cast<std::int64_t>(value)};
        return box;
    }
    // Copies of the box share the one object.
    template <class T>
    static Boxed FromObject(T&& value) {
        using U = std::decay_t<T>;
        static_assert(!detail::Boxable<U> && !std::is_enum_v<U> && !std::is_same_v<U, Boxed>,
                      "this type has a kind of its own: box it directly");
        detail::BoxedObject object{std::make_shared<const std::any>(std::in_place_type<U>, std::forward<T>(value))};
        if constexpr (std::equality_comparable<U>)
            object.Equal = &EqualObjects<U>;
        Boxed box;
        box._value = std::move(object);
        return box;
    }

    BoxedKind Kind() const { return static_cast<BoxedKind>(_value.index()); }
    bool IsNone() const { return Kind() == BoxedKind::None; }
    // The managed type name ("Int32", "String", the enumeration's name, "Object"); empty for none. Valid while
    // the box lives unchanged.
    std::string_view TypeName() const;

    // For an enumeration, also the type name must match.
    template <class T>
    bool Is() const {
        if constexpr (NamedEnum<T>) {
            const auto* value = std::get_if<BoxedEnum>(&_value);
            return value && value->TypeName == std::string_view(BoxedEnumTypeName(T{}));
        } else {
            return TryGet<T>() != nullptr;
        }
    }

    // Points into the box (or its shared object): valid while the box lives unchanged. Null on a mismatch.
    template <class T>
    const T* TryGet() const {
        static_assert(!std::is_enum_v<T>, "read an enumeration with Is and As, or TryGet<BoxedEnum>");
        static_assert(detail::StoredAsIs<T> || !detail::Boxable<T>, "a box keeps text as std::string");
        if constexpr (detail::StoredAsIs<T>) {
            return std::get_if<T>(&_value);
        } else {
            const auto* object = std::get_if<detail::BoxedObject>(&_value);
            return object ? std::any_cast<T>(object->Value.get()) : nullptr;
        }
    }

    // A reference into the box (an enumeration by value). Throws BadBoxedCast naming both types on a mismatch.
    template <class T>
    decltype(auto) As() const {
        if constexpr (NamedEnum<T>) {
            if (!Is<T>())
                ThrowBadCast(BoxedEnumTypeName(T{}));
            return static_cast<T>(std::get<BoxedEnum>(_value).Value);
        } else {
            const T* value = TryGet<T>();
            if (value == nullptr)
                ThrowBadCast(RequestedTypeName<T>());
            return *value;
        }
    }

    // Same kind and same value. Floating point compares as managed Equals does: NaN equals NaN.
    friend bool operator==(const Boxed& a, const Boxed& b);

    // "none", "Int32(5)", "String(\"text\")", "Shape(2)", ...: for logs and test failures, not for storage.
    std::string ToDebugString() const;

private:
    template <class T>
    static detail::BoxedStorage Store(T&& value) {
        using U = std::decay_t<T>;
        if constexpr (std::is_same_v<U, std::nullptr_t>)
            return {};
        else if constexpr (std::is_pointer_v<U>) {
            const char* text = value;
            return text ? detail::BoxedStorage(std::in_place_type<std::string>, text) : detail::BoxedStorage();
        } else if constexpr (std::is_same_v<U, std::string_view>)
            return detail::BoxedStorage(std::in_place_type<std::string>, value);
        else if constexpr (NamedEnum<U>)
            return BoxedEnum{std::string(BoxedEnumTypeName(value)), static_cast<std::int64_t>(value)};
        else
            return detail::BoxedStorage(std::in_place_type<U>, std::forward<T>(value));
    }

    template <class T>
    static bool EqualObjects(const std::any& a, const std::any& b) {
        return *std::any_cast<T>(&a) == *std::any_cast<T>(&b);
    }

    template <class T>
    static std::string RequestedTypeName() {
        if constexpr (detail::StoredAsIs<T>)
            return std::string(
                KindTypeName(static_cast<BoxedKind>(detail::AlternativeIndex<T, detail::BoxedStorage>::Value)));
        else
            return DemangledName(typeid(T));
    }

    static std::string_view KindTypeName(BoxedKind kind);
    static std::string DemangledName(const std::type_info& type);
    [[noreturn]] void ThrowBadCast(std::string_view requested) const;

    detail::BoxedStorage _value;
};

std::ostream& operator<<(std::ostream& out, const Boxed& box);

} // namespace engine
