#pragma once

#include "engine/core/Boxed.h"
#include "engine/reflection/FieldCodec.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/TypeRegistry.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// What a class's `static void Reflect(TypeBuilder<ThisClass>& type)` uses to declare its reflected members,
// one line each. Every call records the file it is made from (__builtin_FILE, as std::source_location does but
// also under clang 14), so the field audit finds the class's header (the Reflect definition's .cpp with .h). Lives only
// while TypeRegistry::Register runs.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : _registry(registry), _info(info) {}

    // A setting: copied by Instantiate, read from and written to scene files, reachable by name.
    template <class M, class C>
    TypeBuilder& Field(std::string_view name, M C::*member, const char* file = __builtin_FILE()) {
        return Add(name, member, true, file);
    }
    // Reachable by name only (run-time lookups); neither copied nor serialized.
    template <class M, class C>
    TypeBuilder& Lookup(std::string_view name, M C::*member, const char* file = __builtin_FILE()) {
        return Add(name, member, false, file);
    }
    // A data member of the class that is deliberately not reflected (events, caches, handles).
    TypeBuilder& NotReflected(std::string_view name, const char* file = __builtin_FILE()) {
        Note(file);
        _info._notReflected.emplace_back(name);
        return *this;
    }
    template <class C>
    TypeBuilder& Method(std::string_view name, void (C::*method)(), const char* file = __builtin_FILE()) {
        static_assert(std::is_base_of_v<C, T>);
        Note(file);
        _info._methods.push_back(
            {std::string(name), false, [method](Component& self, const Boxed&) { (static_cast<T&>(self).*method)(); }});
        return *this;
    }
    template <class C, class A>
    requires std::is_same_v<std::decay_t<A>, Boxed> TypeBuilder& Method(std::string_view name, void (C::*method)(A),
                                                                        const char* file = __builtin_FILE()) {
        static_assert(std::is_base_of_v<C, T>);
        Note(file);
        _info._methods.push_back({std::string(name), true, [method](Component& self, const Boxed& argument) {
                                      (static_cast<T&>(self).*method)(argument);
                                  }});
        return *this;
    }
    TypeBuilder& OnlyOnePerObject(const char* file = __builtin_FILE()) {
        Note(file);
        _info._onlyOnePerObject = true;
        return *this;
    }

private:
    template <class M, class C>
    TypeBuilder& Add(std::string_view name, M C::*member, bool setting, const char* file) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        static_assert(
            requires { detail::FieldCodec<M>::Type; }, "this member type is not a reflectable field kind");
        using Codec = detail::FieldCodec<M>;
        Note(file);
        FieldInfo field;
        field.Name = name;
        field.Type = Codec::Type(_registry);
        field.Setting = setting;
        field.Get = [member, type = field.Type](const Component& self) {
            return Codec::ToValue(static_cast<const T&>(self).*member, type);
        };
        field.Set = [member, type = field.Type](Component& self, const FieldValue& value) {
            return Codec::FromValue(value, type, static_cast<T&>(self).*member);
        };
        if (_info.FindField(name))
            throw std::logic_error("field \"" + std::string(name) + "\" of " + _info.Name() + " is declared twice");
        _info._fields.push_back(std::move(field));
        return *this;
    }

    void Note(const char* file) {
        if (!_info._headerPath.empty())
            return;
        std::string path = file;
        if (path.ends_with(".cpp"))
            path.replace(path.size() - 4, 4, ".h");
        _info._headerPath = std::move(path);
    }

    TypeRegistry& _registry;
    TypeInfo& _info;
};

// What a plain record's `static void Reflect(RecordBuilder<ThisStruct>& type)` uses to declare its fields, one
// line each. Record fields are settings: copied, serialized and reachable by name with the component that holds
// the record. Lives only while TypeRegistry::RegisterRecord runs.
template <class T>
class RecordBuilder {
public:
    RecordBuilder(TypeRegistry& registry, TypeInfo& info) : _registry(registry), _info(info) {}

    template <class M>
    RecordBuilder& Field(std::string_view name, M T::*member) {
        static_assert(
            requires { detail::FieldCodec<M>::Type; }, "this member type is not a reflectable field kind");
        using Codec = detail::FieldCodec<M>;
        if (_info.FindRecordField(name))
            throw std::logic_error("field \"" + std::string(name) + "\" of " + _info.Name() + " is declared twice");
        RecordField field;
        field.Name = name;
        field.Type = Codec::Type(_registry);
        field.Get = [member, type = field.Type](const void* self) {
            return Codec::ToValue(static_cast<const T*>(self)->*member, type);
        };
        field.Set = [member, type = field.Type](void* self, const FieldValue& value) {
            return Codec::FromValue(value, type, static_cast<T*>(self)->*member);
        };
        _info._recordFields.push_back(std::move(field));
        return *this;
    }

private:
    TypeRegistry& _registry;
    TypeInfo& _info;
};

} // namespace engine
