/*
 * Checks and converts single JSON values for the animation readers. Each helper either returns the
 * value in the requested form or ends in Fail, which throws with the path its caller passed in, so
 * callers need no error checks of their own. CheckObject is meant to come first on an object; Find
 * and Require then fetch its members for the typed readers.
 */
#include "engine/animation/AnimationJson.h"

#include "engine/serialization/BoundedJson.h"

#include <algorithm>
#include <cmath>

namespace engine::animation_json {

Json Parse(std::string_view text) {
    try {
        return ParseBoundedJson(text);
    } catch (const JsonTooDeep& error) {
        // The depth error carries its own location, which is more precise than the root path used
        // for the other parse errors.
        Fail(error.Dotted(), error.what());
    } catch (const Json::exception& error) {
        // Besides syntax errors this covers numbers too large for a double, reported as out of range.
        Fail("$", std::string("not valid JSON: ") + error.what());
    }
}

void Fail(const std::string& path, std::string_view reason) {
    throw AnimationFileError(path + ": " + std::string(reason));
}

// Refuses unlisted keys but does not notice absent ones; that is left to Require.
const Json& CheckObject(const Json& value, const std::string& path, std::initializer_list<std::string_view> keys) {
    if (!value.is_object())
        Fail(path, "expected an object");
    for (const auto& [key, member] : value.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            Fail(Member(path, key), "unknown key");
    return value;
}

const Json& Array(const Json& value, const std::string& path) {
    if (!value.is_array())
        Fail(path, "expected an array");
    return value;
}

// Returns nullptr for an absent key, but a valid pointer for a key whose value is null. The
// pointer leads into the object and lives no longer than that member.
const Json* Find(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const Json& Require(const Json& object, const std::string& path, std::string_view key) {
    const Json* member = Find(object, key);
    if (member == nullptr)
        Fail(Member(path, key), "missing");
    return *member;
}

std::string String(const Json& value, const std::string& path) {
    if (!value.is_string())
        Fail(path, "expected a string");
    return value.get<std::string>();
}

double Number(const Json& value, const std::string& path) {
    if (!value.is_number())
        Fail(path, "expected a number");
    const double number = value.get<double>();
    // NumberAtLeast relies on this check: a NaN compares false with any minimum and would pass
    // there.
    if (!std::isfinite(number))
        Fail(path, "expected a finite number");
    return number;
}

double NumberAtLeast(const Json& value, const std::string& path, double minimum) {
    const double number = Number(value, path);
    // The minimum itself is accepted.
    if (number < minimum)
        Fail(path, "must not be below " + std::to_string(minimum));
    return number;
}

bool Boolean(const Json& value, const std::string& path) {
    // No conversion takes place: 0, 1 and "true" are refused.
    if (!value.is_boolean())
        Fail(path, "expected true or false");
    return value.get<bool>();
}

} // namespace engine::animation_json
