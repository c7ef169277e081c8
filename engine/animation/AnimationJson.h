#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Thrown while reading an animation file; the message starts with the JSON path of the offending value.
class AnimationFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Strict reading of the animation files' JSON: every read names the value's path ("$.states[2].speed") in
// its error, and objects with keys the format does not know are refused, so a misspelt key is an error rather
// than a silent default. Stateless helpers; any thread.
namespace animation_json {

using Json = nlohmann::json;

Json Parse(std::string_view text);
[[noreturn]] void Fail(const std::string& path, std::string_view reason);
const Json& CheckObject(const Json& value, const std::string& path, std::initializer_list<std::string_view> keys);
const Json& Array(const Json& value, const std::string& path);
const Json* Find(const Json& object, std::string_view key);
const Json& Require(const Json& object, const std::string& path, std::string_view key);
std::string String(const Json& value, const std::string& path);
double Number(const Json& value, const std::string& path);
// A number that is finite and not below `minimum`.
double NumberAtLeast(const Json& value, const std::string& path, double minimum);
bool Boolean(const Json& value, const std::string& path);
inline std::string Member(const std::string& path, std::string_view key) {
    return path + "." + std::string(key);
}
inline std::string Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

} // namespace animation_json
} // namespace engine
