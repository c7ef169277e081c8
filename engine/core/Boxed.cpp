/*
 * Compares, names and prints the values held in a box, working on the variant behind it. The
 * variant's index decides the kind, so equality rejects differing indices before looking at
 * values, and both the type name and the cast error start from it. Debug text is built by
 * appending to one string, with a lambda chosen per stored type. Nothing here changes a box.
 */
#include "engine/core/Boxed.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <ostream>

namespace engine {
namespace {

// Merges several lambdas into one visitor by inheriting their call operators. A lambda naming the
// exact type beats a generic one, so an `auto` lambda can serve as the fallback.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
// clang 14 does not deduce aggregate bases by itself.
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// NaN matches NaN, and +0 matches -0 because == treats them as equal. Floats widen to double
// exactly, so one function serves both.
bool SameFloat(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool SameFloats(std::initializer_list<std::pair<float, float>> pairs) {
    for (const auto& [a, b] : pairs)
        if (!SameFloat(a, b))
            return false;
    return true;
}

template <class T>
void AppendNumber(std::string& out, T value) {
    // Room for the longest result: an int64 needs up to 20 characters and a shortest-form double
    // up to 24, so the error code needs no check. No terminator is written, hence the append by
    // range.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendFloats(std::string& out, std::initializer_list<float> values) {
    // Empty before the first value and ", " afterwards, so {1, 2.5} becomes "1, 2.5".
    const char* separator = "";
    for (float value : values) {
        out += separator;
        AppendNumber(out, value);
        separator = ", ";
    }
}

// Printable ASCII appears in quotes, other UTF-16 units as four hex digits: a line feed gives
// U+000A.
void AppendChar(std::string& out, char16_t unit) {
    if (unit >= 0x20 && unit < 0x7f) {
        out += '\'';
        out += static_cast<char>(unit);
        out += '\'';
        return;
    }
    constexpr char Hex[] = "0123456789ABCDEF";
    out += "U+";
    // Highest four bits first: 0x20AC yields 2, 0, A, C.
    for (int shift = 12; shift >= 0; shift -= 4)
        out += Hex[(unit >> shift) & 0xf];
}

} // namespace

std::string_view Boxed::KindTypeName(BoxedKind kind) {
    switch (kind) {
    case BoxedKind::None:
        return "";
    case BoxedKind::Boolean:
        return "Boolean";
    case BoxedKind::Char:
        return "Char";
    case BoxedKind::Int16:
        return "Int16";
    case BoxedKind::Int32:
        return "Int32";
    case BoxedKind::Int64:
        return "Int64";
    case BoxedKind::Single:
        return "Single";
    case BoxedKind::Double:
        return "Double";
    case BoxedKind::String:
        return "String";
    case BoxedKind::Vector2:
        return "Vector2";
    case BoxedKind::Vector3:
        return "Vector3";
    case BoxedKind::Vector4:
        return "Vector4";
    case BoxedKind::Quaternion:
        return "Quaternion";
    case BoxedKind::DateTime:
        return "DateTime";
    case BoxedKind::TimeSpan:
        return "TimeSpan";
    case BoxedKind::Enum:
        return "Enum";
    case BoxedKind::Object:
        return "Object";
    }
    return "";
}

std::string Boxed::DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so std::free must release it. On failure the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// An enumeration answers with the name stored in the box. "Enum" comes up when a cast requests
// BoxedEnum itself.
std::string_view Boxed::TypeName() const {
    if (const auto* value = std::get_if<BoxedEnum>(&_value))
        return value->TypeName;
    return KindTypeName(Kind());
}

// None needs its own word because its type name is empty. Reading a boxed 5 as std::string reports
// "a boxed Int32 as String".
void Boxed::ThrowBadCast(std::string_view requested) const {
    std::string held;
    if (const auto* object = std::get_if<detail::BoxedObject>(&_value))
        held = "Object (" + DemangledName(object->Value->type()) + ")";
    else
        held = IsNone() ? "none" : std::string(TypeName());
    throw BadBoxedCast("Boxed: cannot read a boxed " + held + " as " + std::string(requested));
}

bool operator==(const Boxed& a, const Boxed& b) {
    // Int32 5 and Int64 5 differ here already. The dereference of get_if below relies on this
    // check.
    if (a._value.index() != b._value.index())
        return false;
    // Two boxes sharing one object are equal even when its type has no ==. Otherwise the types
    // must match before Equal runs, since its any_cast yields null for another type.
    return std::visit(
        [&b](const auto& left) {
            using T = std::decay_t<decltype(left)>;
            const T& right = *std::get_if<T>(&b._value);
            if constexpr (std::is_floating_point_v<T>)
                return SameFloat(left, right);
            else if constexpr (std::is_same_v<T, Vector2>)
                return SameFloats({{left.x, right.x}, {left.y, right.y}});
            else if constexpr (std::is_same_v<T, Vector3>)
                return SameFloats({{left.x, right.x}, {left.y, right.y}, {left.z, right.z}});
            else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>)
                return SameFloats({{left.x, right.x}, {left.y, right.y}, {left.z, right.z}, {left.w, right.w}});
            else if constexpr (std::is_same_v<T, detail::BoxedObject>)
                return left.Value == right.Value || (left.Equal && left.Value->type() == right.Value->type() &&
                                                     left.Equal(*left.Value, *right.Value));
            else
                return left == right;
        },
        a._value);
}

std::string Boxed::ToDebugString() const {
    // None prints without parentheses. The empty monostate lambda below remains necessary because
    // visit must accept every alternative.
    if (IsNone())
        return "none";
    std::string out(TypeName());
    out += '(';
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&out](bool value) { out += value ? "true" : "false"; },
                   [&out](char16_t value) { AppendChar(out, value); },
                   [&out](const std::string& value) { out += '"' + value + '"'; },
                   [&out](const Vector2& value) {
                       AppendFloats(out, {value.x, value.y});
                   },
                   [&out](const Vector3& value) {
                       AppendFloats(out, {value.x, value.y, value.z});
                   },
                   [&out](const Vector4& value) {
                       AppendFloats(out, {value.x, value.y, value.z, value.w});
                   },
                   [&out](const Quaternion& value) {
                       AppendFloats(out, {value.x, value.y, value.z, value.w});
                   },
                   [&out](DateTime value) { out += value.ToIso8601(); },
                   [&out](TimeSpan value) { out += value.ToString(); },
                   [&out](const BoxedEnum& value) { AppendNumber(out, value.Value); },
                   [&out](const detail::BoxedObject& value) { out += DemangledName(value.Value->type()); },
                   [&out](auto number) { AppendNumber(out, number); },
               },
               _value);
    out += ')';
    return out;
}

std::ostream& operator<<(std::ostream& out, const Boxed& box) {
    return out << box.ToDebugString();
}

} // namespace engine
