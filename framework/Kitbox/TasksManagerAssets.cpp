/*
 * Turns the JSON text of a manager file into a configured task manager. The map behind Entries()
 * joins the parts: Register fills it, FromJson takes the factory and field readers for a type name
 * from it, and RegisterAssetTypes gives its names loaders that call back into FromJson. The Read
 * functions check one JSON value and return false on a misfit, which FromJson turns into a message
 * with the path. Register managers before calling RegisterAssetTypes, because a name added later
 * has no loader until it is called again.
 */
#include "framework/Kitbox/TasksManagerAssets.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetTypes.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace BrightloomLib {
namespace {

using Json = nlohmann::json;

} // namespace

// Built on the first call, so the map exists whenever the first Register runs. Callers share this
// one instance and change it in place.
std::map<std::string, TasksManagerAssets::Entry, std::less<>>& TasksManagerAssets::Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

engine::Result<std::unique_ptr<TasksManagerBase>> TasksManagerAssets::FromJson(std::string_view text,
                                                                               std::string_view requestedType) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    using Result = engine::Result<std::unique_ptr<TasksManagerBase>>;
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // check turns into a failure.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded())
        return Result::Failure("$: not valid JSON");
    if (!root.is_object())
        return Result::Failure("$: not an object");
    for (const auto& [key, value] : root.items()) {
        if (key != "type" && key != "fields")
            return Result::Failure("$." + key + ": unknown key (a manager file has \"type\" and \"fields\")");
    }
    if (!root.contains("type") || !root["type"].is_string())
        return Result::Failure("$.type: the manager's registered type name is missing");
    const std::string typeName = root["type"].get<std::string>();
    const engine::TypeInfo* type = registry.Find(typeName);
    const auto entry = Entries().find(typeName);
    // Both lookups are needed: the registry knows what the type derives from, the map knows how to
    // build and fill it.
    if (!type || entry == Entries().end())
        return Result::Failure("$.type: no task manager type '" + typeName + "'");
    if (!type->IsA(requestedType))
        return Result::Failure("$.type: a " + typeName + " is not a " + std::string(requestedType));
    // Register leaves Create empty for an abstract class, and calling an empty std::function would
    // throw.
    if (!entry->second.Create)
        return Result::Failure("$.type: " + typeName + " is abstract");
    std::unique_ptr<TasksManagerBase> manager = entry->second.Create();
    if (root.contains("fields")) {
        const Json& fields = root["fields"];
        if (!fields.is_object())
            return Result::Failure("$.fields: not an object");
        // Fields the file leaves out keep the values the constructor gave them. A failure part way
        // destroys the half-filled manager, so the caller gets a complete one or none.
        for (const auto& [name, value] : fields.items()) {
            const auto field = entry->second.Fields.find(name);
            if (field == entry->second.Fields.end())
                return Result::Failure("$.fields." + name + ": " + typeName + " has no such field");
            if (!field->second(*manager, value))
                return Result::Failure("$.fields." + name + ": " + value.dump() + " does not fit the field");
        }
    }
    return Result::Success(std::move(manager));
}

void TasksManagerAssets::RegisterAssetTypes() {
    for (const auto& [name, entry] : Entries()) {
        // Skipping names that already have a loader lets this run again after more managers are
        // registered.
        if (engine::AssetTypes::Find(name))
            continue;
        // The lambda keeps its own copy of the name, which FromJson then uses as the requested
        // type, so a file may also hold a type derived from it.
        engine::AssetTypes::Register(
            {.Name = name,
             .Extensions = {".asset"},
             .Load = [typeName = name](std::vector<std::uint8_t> bytes,
                                       const std::string&) -> std::unique_ptr<engine::Object> {
                 auto manager =
                     FromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), typeName);
                 // The loader returns just a pointer, so the failure message travels as an
                 // exception.
                 if (!manager)
                     throw std::runtime_error(manager.Error());
                 return std::move(manager).Value();
             }});
    }
}

void TasksManagerAssets::UnregisterAssetTypes() {
    for (const auto& [name, entry] : Entries())
        engine::AssetTypes::Unregister(name);
}

// Accepts a member's name or its number. A number without a named member is refused, and out is
// written only on success.
bool TasksManagerAssets::ReadEnum(const Json& value, const std::type_info& type, std::int64_t& out) {
    const engine::TypeInfo* info = engine::TypeRegistry::Global().Find(std::type_index(type));
    if (!info || info->Category() != engine::TypeCategory::Enum)
        return false;
    std::optional<std::int64_t> member;
    if (value.is_string())
        member = info->EnumValueOf(value.get<std::string>());
    else if (value.is_number_integer() && info->EnumNameOf(value.get<std::int64_t>()))
        member = value.get<std::int64_t>();
    if (!member)
        return false;
    out = *member;
    return true;
}

bool TasksManagerAssets::ReadInteger(const Json& value, std::int64_t low, std::int64_t high, std::int64_t& out) {
    if (!value.is_number_integer())
        return false;
    // Must come before the signed read: 18446744073709551615 would turn into -1 there and could
    // pass the range check of a signed field.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high))
        return false;
    // A field of 8 unsigned bits has the range 0 to 255, so 300 is refused here. A value written
    // as 3.0 is a float in JSON and was refused above.
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high)
        return false;
    out = number;
    return true;
}

// Whole numbers are accepted too. Since out is assigned before the finite check, it may be changed
// even when the result is false; the field reader passes a local for that reason.
bool TasksManagerAssets::ReadFloat(const Json& value, double& out) {
    if (!value.is_number())
        return false;
    out = value.get<double>();
    return std::isfinite(out);
}

// No conversion from other kinds: 0, 1 and "true" are refused.
bool TasksManagerAssets::ReadBool(const Json& value, bool& out) {
    if (!value.is_boolean())
        return false;
    out = value.get<bool>();
    return true;
}

bool TasksManagerAssets::ReadString(const Json& value, std::string& out) {
    if (!value.is_string())
        return false;
    out = value.get<std::string>();
    return true;
}

} // namespace BrightloomLib
