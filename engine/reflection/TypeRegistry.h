#pragma once

#include "engine/core/Boxed.h"
#include "engine/reflection/FieldValue.h"
#include "engine/reflection/TypeInfo.h"

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;
template <class T>
class TypeBuilder;
template <class T>
class RecordBuilder;

// Every reflected component, enum and asset type by name and by C++ type: bases, factories, fields, methods.
// Each layer fills it from one start-up list (RegisterEngineTypes, RegisterFrameworkTypes, ...); the game uses
// Global(), tests may reset it or build their own. Not thread-safe: register at start-up, then only read.
class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The registry the engine's by-name services (Instantiate, scene files, Component::TypeName) use.
    static TypeRegistry& Global();

    // Registers component type T under `name` with its base (Component itself has none) and runs T::Reflect
    // when T declares one. Include engine/reflection/TypeBuilder.h where this is called. A second type of the
    // same name, or the same type twice, is a programming error (std::logic_error).
    template <class T, class Base = void>
    TypeInfo& Register(std::string_view name);
    // Registers an enumeration once with its names and values; files write the name and accept the value.
    template <class E>
    TypeInfo& RegisterEnum(std::string_view name, std::initializer_list<std::pair<std::string_view, E>> members);
    // Registers a plain record type (a struct held by value in fields and lists) and runs T::Reflect with a
    // RecordBuilder<T>. Include engine/reflection/TypeBuilder.h where this is called.
    template <class T>
    TypeInfo& RegisterRecord(std::string_view name);
    // Registers an asset type (a Ref<T> field refers to one by resource path).
    template <class T, class Base = void>
    TypeInfo& RegisterAsset(std::string_view name);

    // Registered types only; null otherwise.
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The registered type of the component's dynamic type, or null.
    const TypeInfo* TypeOf(const Component& component) const;
    std::vector<const TypeInfo*> Types() const;
    // Types that fields or bases name but nobody registered: each is a start-up list that forgot a type.
    std::vector<std::string> UnregisteredTargets() const;
    void Clear();

    // The type's entry, created unregistered when first named (a field may name a type registered later).
    TypeInfo& Slot(std::type_index type, std::string_view className);
    template <class T>
    TypeInfo& Slot() {
        return Slot(typeid(T), ClassNameOf(typeid(T)));
    }

    // By-name access on any registered component. Throw FieldNotFound (also for unregistered types),
    // FieldTypeMismatch or MethodNotFound; all derive from ReflectionError.
    const FieldInfo& FindField(const Component& component, std::string_view name) const;
    FieldValue GetField(const Component& component, std::string_view name) const;
    void SetField(Component& component, std::string_view name, const FieldValue& value) const;
    // Calls a method registered by name, passing `argument` when it takes one.
    void Invoke(Component& component, std::string_view name, const Boxed& argument = {}) const;

    static std::string ClassNameOf(const std::type_info& type);

private:
    TypeInfo& Begin(std::type_index type, std::string_view className, std::string_view name, TypeCategory category,
                    const TypeInfo* base);
    std::string NameOf(const Component& component) const;

    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> _byType;
    std::unordered_map<std::string, TypeInfo*> _byName;
};

template <class T, class Base>
TypeInfo& TypeRegistry::Register(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "Register takes component types; use RegisterAsset for assets");
    const TypeInfo* base = nullptr;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "the base given is not a base of the type");
        base = &Slot<Base>();
    }
    TypeInfo& info = Begin(typeid(T), ClassNameOf(typeid(T)), name, TypeCategory::Component, base);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info._factory = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(*this, info);
    if constexpr (requires { T::Reflect(builder); })
        T::Reflect(builder);
    return info;
}

template <class E>
TypeInfo& TypeRegistry::RegisterEnum(std::string_view name,
                                     std::initializer_list<std::pair<std::string_view, E>> members) {
    static_assert(std::is_enum_v<E>);
    TypeInfo& info = Begin(typeid(E), ClassNameOf(typeid(E)), name, TypeCategory::Enum, nullptr);
    for (const auto& [memberName, value] : members)
        info._enumMembers.push_back({std::string(memberName), static_cast<std::int64_t>(value)});
    return info;
}

template <class T>
TypeInfo& TypeRegistry::RegisterRecord(std::string_view name) {
    static_assert(!std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>);
    TypeInfo& info = Begin(typeid(T), ClassNameOf(typeid(T)), name, TypeCategory::Record, nullptr);
    RecordBuilder<T> builder(*this, info);
    T::Reflect(builder);
    return info;
}

template <class T, class Base>
TypeInfo& TypeRegistry::RegisterAsset(std::string_view name) {
    static_assert(std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T>);
    const TypeInfo* base = nullptr;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "the base given is not a base of the type");
        base = &Slot<Base>();
    }
    return Begin(typeid(T), ClassNameOf(typeid(T)), name, TypeCategory::Asset, base);
}

} // namespace engine
