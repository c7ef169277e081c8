#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored value; which alternative it holds is its kind.
using StoredValue = std::variant<std::int32_t, float, std::string>;
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

// The key-value file: one flat JSON object of key -> value. An integer is written without a fraction or exponent
// and a float always with one, so 1.0f stays a float; floats use the shortest text that reads back to the same
// bits. Reading is strict: anything else (nesting, other JSON types, out-of-range numbers, repeated keys, invalid
// UTF-8, trailing text) rejects the whole file. Pure functions, safe from any thread.
class KeyValueFormat {
public:
    struct ReadResult {
        StoredValues Values;
        // Empty when the text was a valid file; otherwise why not, and Values is empty.
        std::string Error;
    };

    // Every key and string must be valid UTF-8 and every float finite (KeyValueStore checks on the way in).
    static std::string Write(const StoredValues& values);
    static ReadResult Read(std::string_view text);

    static bool IsValidUtf8(std::string_view text);
    // `text` as a JSON string literal, quotes included; for files and for naming keys in messages.
    static std::string Quoted(std::string_view text);
};

} // namespace engine
