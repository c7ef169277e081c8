#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace gridgami {

// Each game enumeration specialises this with its names in value order, values counting up from 0:
//     template <> struct EnumNames<GameMode> { static constexpr std::array<std::string_view, 3> Values{...}; };
// The names are stored and matched exactly, so they are part of the save and asset formats.
template <class E>
struct EnumNames;

template <class E>
concept GameEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::Values.size() } -> std::convertible_to<std::size_t>;
};

// The exact name ("Salat"); a value without a name prints as its integer, as a managed enum does.
template <GameEnum E>
std::string ToString(E value) {
    const auto index = static_cast<std::int64_t>(value);
    const auto& names = EnumNames<E>::Values;
    if (index >= 0 && index < static_cast<std::int64_t>(names.size()))
        return std::string(names[static_cast<std::size_t>(index)]);
    return std::to_string(index);
}

// The name in ASCII lower case ("salat"), as sprite and folder names use it.
template <GameEnum E>
std::string ToLowerString(E value) {
    std::string text = ToString(value);
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The value whose exact name is `name` (case-sensitive); empty for anything else, integers included.
template <GameEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    const auto& names = EnumNames<E>::Values;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == name)
            return static_cast<E>(index);
    }
    return std::nullopt;
}

} // namespace gridgami
