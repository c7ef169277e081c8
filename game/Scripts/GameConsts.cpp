/*
 * Fills the numbered placeholders of a pattern in a single pass from left to right, with the
 * arguments already turned into text by Format. With "a" and "7", "task_{0}_{1}" gives "task_a_7".
 * Inserted text is not scanned again, so braces inside an argument stay as they are.
 */
#include "game/Scripts/GameConsts.h"

#include <stdexcept>

namespace gridgami {

namespace {

[[noreturn]] void ThrowBadPattern(std::string_view pattern, std::string_view reason) {
    throw std::invalid_argument("format pattern \"" + std::string(pattern) + "\": " + std::string(reason));
}

} // namespace

std::string GameConsts::FormatTexts(std::string_view pattern, std::span<const std::string> args) {
    std::string result;
    result.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        // Braces pair up from the left: "{{0}}" gives "{0}", while "{{{0}" gives one brace and
        // then the argument.
        const bool doubled = at + 1 < pattern.size() && pattern[at + 1] == c;
        if (c == '}') {
            if (!doubled)
                ThrowBadPattern(pattern, "stray '}'");
            result += '}';
            ++at;
            continue;
        }
        if (c != '{') {
            result += c;
            continue;
        }
        if (doubled) {
            result += '{';
            ++at;
            continue;
        }
        std::size_t index = 0;
        std::size_t digitsEnd = at + 1;
        // Reads at most four digits, so the index cannot pass 9999 or overflow; a fifth digit is
        // found where '}' must be and throws.
        while (digitsEnd < pattern.size() && pattern[digitsEnd] >= '0' && pattern[digitsEnd] <= '9' &&
               digitsEnd - at <= 4) {
            index = index * 10 + static_cast<std::size_t>(pattern[digitsEnd] - '0');
            ++digitsEnd;
        }
        if (digitsEnd == at + 1 || digitsEnd >= pattern.size() || pattern[digitsEnd] != '}')
            ThrowBadPattern(pattern, "a '{' must start a placeholder such as {0}");
        if (index >= args.size())
            ThrowBadPattern(pattern, "placeholder {" + std::to_string(index) + "} has no argument (" +
                                         std::to_string(args.size()) + " given)");
        result += args[index];
        // Moves to the closing brace, which the loop's own step then passes, so it is never taken
        // for a stray one.
        at = digitsEnd;
    }
    return result;
}

} // namespace gridgami
