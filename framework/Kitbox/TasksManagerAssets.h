#pragma once

#include "engine/image/Result.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/Kitbox/TasksManagerBase.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace BrightloomLib {

// What a manager class's `static void Reflect(TasksManagerFields<Class>&)` declares: the settings its asset file
// may set, one line each. Integers, floats, bools, strings and enums the type registry knows by name.
template <class T>
class TasksManagerFields;

// Task managers as data assets. Each layer registers its manager classes in its start-up list; every registered
// name is then an asset type ("GridgamiTasksManager", ...) loaded from ".asset" files of this form:
//     {"type": "KitboxDrawByTemplateTasksManager", "fields": {"Theme": "Birds", "TaskNumber": 3}}
// A file whose type is not the asked one or derived from it, an unknown key or field, or a value of the wrong
// kind or range fails the load with one message naming the JSON path. Main thread only.
class TasksManagerAssets {
public:
    // Reads one field's JSON value into a manager; false when the value does not fit the field.
    using FieldReader = std::function<bool(TasksManagerBase&, const nlohmann::json&)>;

    // Registers the class with the type registry (as an asset type with its base) and as a manager the files may
    // name. T::Reflect(TasksManagerFields<T>&), when T declares one, lists its fields. A class registered again
    // (a registry cleared and filled anew) replaces the earlier entry.
    template <class T, class Base = void>
    static void Register(engine::TypeRegistry& registry, std::string_view name);

    // The manager the text describes, or why there is none; `requestedType` is the registered name it must be or
    // derive from. Types and enums are looked up in the global type registry.
    static engine::Result<std::unique_ptr<TasksManagerBase>> FromJson(std::string_view text,
                                                                      std::string_view requestedType);

    // One engine::AssetTypes entry per registered manager name, so Ref fields and the resource store load them.
    static void RegisterAssetTypes();
    static void UnregisterAssetTypes();

private:
    template <class T>
    friend class TasksManagerFields;

    struct Entry {
        std::function<std::unique_ptr<TasksManagerBase>()> Create;
        std::map<std::string, FieldReader, std::less<>> Fields;
    };
    static std::map<std::string, Entry, std::less<>>& Entries();
    static bool ReadEnum(const nlohmann::json& value, const std::type_info& type, std::int64_t& out);
    static bool ReadInteger(const nlohmann::json& value, std::int64_t low, std::int64_t high, std::int64_t& out);
    static bool ReadFloat(const nlohmann::json& value, double& out);
    static bool ReadBool(const nlohmann::json& value, bool& out);
    static bool ReadString(const nlohmann::json& value, std::string& out);
};

template <class T>
class TasksManagerFields {
public:
    explicit TasksManagerFields(std::map<std::string, TasksManagerAssets::FieldReader, std::less<>>& fields)
        : _fields(fields) {}

    template <class M, class C>
    TasksManagerFields& Field(std::string_view name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        _fields[std::string(name)] = [member](TasksManagerBase& manager, const nlohmann::json& value) {
            return Read(value, static_cast<T&>(manager).*member);
        };
        return *this;
    }

private:
    template <class M>
    static bool Read(const nlohmann::json& value, M& out) {
        if constexpr (std::is_same_v<M, bool>) {
            return TasksManagerAssets::ReadBool(value, out);
        } else if constexpr (std::is_enum_v<M>) {
            std::int64_t number = 0;
            if (!TasksManagerAssets::ReadEnum(value, typeid(M), number))
                return false;
            out = static_cast<M>(number);
            return true;
        } else if constexpr (std::is_integral_v<M>) {
            std::int64_t number = 0;
            if (!TasksManagerAssets::ReadInteger(value, std::numeric_limits<M>::min(), std::numeric_limits<M>::max(),
                                                 number))
                return false;
            out = static_cast<M>(number);
            return true;
        } else if constexpr (std::is_floating_point_v<M>) {
            double number = 0;
            if (!TasksManagerAssets::ReadFloat(value, number))
                return false;
            out = static_cast<M>(number);
            return true;
        } else {
            static_assert(std::is_same_v<M, std::string>, "not a field kind a manager file can set");
            return TasksManagerAssets::ReadString(value, out);
        }
    }

    std::map<std::string, TasksManagerAssets::FieldReader, std::less<>>& _fields;
};

template <class T, class Base>
void TasksManagerAssets::Register(engine::TypeRegistry& registry, std::string_view name) {
    static_assert(std::is_base_of_v<TasksManagerBase, T>);
    registry.RegisterAsset<T, Base>(name);
    Entry entry;
    if constexpr (!std::is_abstract_v<T>)
        entry.Create = [] { return std::unique_ptr<TasksManagerBase>(new T()); };
    TasksManagerFields<T> fields(entry.Fields);
    if constexpr (requires { T::Reflect(fields); })
        T::Reflect(fields);
    // A derived class may set its bases' fields too.
    if constexpr (!std::is_void_v<Base>) {
        if (const auto base = Entries().find(registry.Slot<Base>().Name()); base != Entries().end())
            entry.Fields.insert(base->second.Fields.begin(), base->second.Fields.end());
    }
    Entries()[std::string(name)] = std::move(entry);
}

} // namespace BrightloomLib
