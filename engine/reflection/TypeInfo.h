#pragma once

#include "engine/core/Boxed.h"
#include "engine/reflection/FieldType.h"
#include "engine/reflection/FieldValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

enum class TypeCategory { Unregistered, Component, Enum, Asset, Record };

// One reflected field. Settings are copied by Instantiate and read from and written to scene files; lookups are
// only reachable by name. Set returns false when the value does not fit the field (kind, range, target type).
struct FieldInfo {
    std::string Name;
    FieldType Type;
    bool Setting = true;
    std::function<FieldValue(const Component&)> Get;
    std::function<bool(Component&, const FieldValue&)> Set;
};

// A method callable by name (animation events, by-name lookups); it takes no argument or one Boxed.
struct MethodInfo {
    std::string Name;
    bool TakesArgument = false;
    std::function<void(Component&, const Boxed&)> Call;
};

// One field of a plain record type; Get and Set take the record itself (a T* of the record's type).
struct RecordField {
    std::string Name;
    FieldType Type;
    std::function<FieldValue(const void*)> Get;
    std::function<bool(void*, const FieldValue&)> Set;
};

struct EnumMember {
    std::string Name;
    std::int64_t Value = 0;
};

// What the registry knows of one component, enum or asset type. Owned by its TypeRegistry, which hands out
// stable pointers; a type that fields name before it is registered has the category Unregistered until then.
class TypeInfo {
public:
    const std::string& Name() const { return _name; }
    TypeCategory Category() const { return _category; }
    const TypeInfo* Base() const { return _base; }
    // This type or one of its bases.
    bool IsA(const TypeInfo& other) const;
    bool IsA(std::string_view name) const;

    bool IsAbstract() const { return !_factory; }
    // A new, unattached component of this type; null for abstract types. The caller owns it.
    std::unique_ptr<Component> Create() const { return _factory ? _factory() : nullptr; }
    // An object may carry at most one component of this type (or of a type derived from it).
    bool OnlyOnePerObject() const { return _onlyOnePerObject; }
    // The nearest type in this type's chain that is only-one-per-object, or null.
    const TypeInfo* OnlyOneAncestor() const;

    // This type's own fields, in registration order; FindField and Settings include the bases'.
    const std::vector<FieldInfo>& OwnFields() const { return _fields; }
    const FieldInfo* FindField(std::string_view name) const;
    // Every setting of the type and its bases, base fields first.
    std::vector<const FieldInfo*> Settings() const;
    const MethodInfo* FindMethod(std::string_view name) const;

    // A record type's fields, in declaration order; empty for other types.
    const std::vector<RecordField>& RecordFields() const { return _recordFields; }
    const RecordField* FindRecordField(std::string_view name) const;

    const std::vector<EnumMember>& EnumMembers() const { return _enumMembers; }
    std::optional<std::int64_t> EnumValueOf(std::string_view name) const;
    const std::string* EnumNameOf(std::int64_t value) const;

    // Where the class is declared (from the Reflect definition's file, .cpp -> .h), its C++ name, and the
    // members its Reflect declares deliberately unreflected; used by the field audit.
    const std::string& HeaderPath() const { return _headerPath; }
    const std::string& ClassName() const { return _className; }
    const std::vector<std::string>& NotReflected() const { return _notReflected; }

private:
    friend class TypeRegistry;
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend class RecordBuilder;

    std::string _name;
    std::string _className;
    TypeCategory _category = TypeCategory::Unregistered;
    const TypeInfo* _base = nullptr;
    std::function<std::unique_ptr<Component>()> _factory;
    bool _onlyOnePerObject = false;
    std::vector<FieldInfo> _fields;
    std::vector<MethodInfo> _methods;
    std::vector<RecordField> _recordFields;
    std::vector<EnumMember> _enumMembers;
    std::string _headerPath;
    std::vector<std::string> _notReflected;
};

} // namespace engine
