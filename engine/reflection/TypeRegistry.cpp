/*
 * Keeps one TypeInfo per C++ type and runs by-name access to component fields and methods. _byType
 * owns the entries and _byName points into them. Slot may create an entry before its type is
 * registered, for instance when it is named as a base, and Begin later fills in that same entry.
 * Access by name resolves the component's dynamic type, searches its chain and calls the stored
 * accessor, turning each failure into a ReflectionError.
 */
#include "engine/reflection/TypeRegistry.h"

#include "engine/reflection/ReflectionError.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

namespace engine {

TypeRegistry& TypeRegistry::Global() {
    // Built on the first call, so code running during static initialization can already use it.
    static TypeRegistry registry;
    return registry;
}

std::string TypeRegistry::ClassNameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keeps what follows the last "::", so engine::Light becomes Light; the 2 skips the colons
    // themselves.
    if (const std::size_t colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return name;
}

TypeInfo& TypeRegistry::Slot(std::type_index type, std::string_view className) {
    // Inserts an empty pointer for a new type. The map holds entries by unique_ptr, so their
    // addresses survive rehashing, which _base and _byName depend on.
    auto& slot = _byType[type];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->_className = className;
    }
    return *slot;
}

TypeInfo& TypeRegistry::Begin(std::type_index type, std::string_view className, std::string_view name,
                              TypeCategory category, const TypeInfo* base) {
    TypeInfo& info = Slot(type, className);
    // Both checks run before anything is written, so a refused registration leaves the entry's
    // name and category as they were.
    if (info._category != TypeCategory::Unregistered)
        throw std::logic_error("type " + std::string(className) + " is registered twice (as \"" + info._name +
                               "\" and \"" + std::string(name) + "\")");
    if (name.empty() || _byName.contains(std::string(name)))
        throw std::logic_error("type name \"" + std::string(name) + "\" of " + std::string(className) +
                               " is empty or already taken");
    info._name = name;
    info._category = category;
    info._base = base;
    _byName.emplace(info._name, &info);
    return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto found = _byName.find(std::string(name));
    return found == _byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    const auto found = _byType.find(type);
    // An entry that was only mentioned counts as not found, which keeps nameless types from
    // callers.
    if (found == _byType.end() || found->second->Category() == TypeCategory::Unregistered)
        return nullptr;
    return found->second.get();
}

const TypeInfo* TypeRegistry::TypeOf(const Component& component) const {
    // typeid gives the dynamic type and the match is exact: an unregistered class yields null even
    // if its base is registered.
    return Find(typeid(component));
}

std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::vector<const TypeInfo*> types;
    for (const auto& [type, info] : _byType)
        if (info->Category() != TypeCategory::Unregistered)
            types.push_back(info.get());
    // The hash map's order is unspecified; sorting by name makes the result repeatable.
    std::sort(types.begin(), types.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->Name() < b->Name(); });
    return types;
}

std::vector<std::string> TypeRegistry::UnregisteredTargets() const {
    std::vector<std::string> missing;
    for (const auto& [type, info] : _byType)
        if (info->Category() == TypeCategory::Unregistered)
            missing.push_back(info->ClassName());
    std::sort(missing.begin(), missing.end());
    return missing;
}

void TypeRegistry::Clear() {
    // Names go first because they point at entries that _byType owns. TypeInfo and FieldInfo
    // pointers handed out earlier dangle after this.
    _byName.clear();
    _byType.clear();
}

std::string TypeRegistry::NameOf(const Component& component) const {
    const TypeInfo* type = TypeOf(component);
    // Falls back to the C++ class name, so errors about unregistered types can still name them.
    return type ? type->Name() : ClassNameOf(typeid(component));
}

const FieldInfo& TypeRegistry::FindField(const Component& component, std::string_view name) const {
    const TypeInfo* type = TypeOf(component);
    const FieldInfo* field = type ? type->FindField(name) : nullptr;
    if (!field)
        throw FieldNotFound(NameOf(component), name);
    return *field;
}

FieldValue TypeRegistry::GetField(const Component& component, std::string_view name) const {
    return FindField(component, name).Get(component);
}

void TypeRegistry::SetField(Component& component, std::string_view name, const FieldValue& value) const {
    const FieldInfo& field = FindField(component, name);
    // Set reports a misfit only by returning false; the exception adds the declared type and the
    // rejected value.
    if (!field.Set(component, value))
        throw FieldTypeMismatch(NameOf(component), name, field.Type.ToString(), value.ToDebugString());
}

void TypeRegistry::Invoke(Component& component, std::string_view name, const Boxed& argument) const {
    const TypeInfo* type = TypeOf(component);
    const MethodInfo* method = type ? type->FindMethod(name) : nullptr;
    if (!method)
        throw MethodNotFound(NameOf(component), name);
    // The stored wrapper drops the argument for methods that take none, so passing one to them is
    // no error.
    method->Call(component, argument);
}

} // namespace engine
