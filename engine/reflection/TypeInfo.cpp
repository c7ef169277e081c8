/*
 * Answers lookups on one type by linear search. Type checks, fields and methods climb the _base
 * chain starting at the type itself, so the nearest entry of a name wins; enum members and record
 * fields are searched in this type alone. Returned pointers refer to elements of the types' own
 * vectors, so they hold only until more entries are added there.
 */
#include "engine/reflection/TypeInfo.h"

namespace engine {

// Compares addresses, which works because a registry keeps one entry per C++ type; an entry from
// another registry does not match.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type; type = type->_base)
        if (type == &other)
            return true;
    return false;
}

bool TypeInfo::IsA(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->_base)
        if (type->_name == name)
            return true;
    return false;
}

const TypeInfo* TypeInfo::OnlyOneAncestor() const {
    for (const TypeInfo* type = this; type; type = type->_base)
        if (type->_onlyOnePerObject)
            return type;
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    // TypeBuilder::Add also relies on this walk to refuse a field name that a base has already
    // declared.
    for (const TypeInfo* type = this; type; type = type->_base)
        for (const FieldInfo& field : type->_fields)
            if (field.Name == name)
                return &field;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::Settings() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* type = this; type; type = type->_base)
        chain.push_back(type);
    std::vector<const FieldInfo*> settings;
    // The chain was gathered from derived to base, so it is read backwards: for C deriving from B
    // deriving from A, the settings come out as A's, B's, then C's.
    for (auto type = chain.rbegin(); type != chain.rend(); ++type)
        for (const FieldInfo& field : (*type)->_fields)
            if (field.Setting)
                settings.push_back(&field);
    return settings;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->_base)
        for (const MethodInfo& method : type->_methods)
            if (method.Name == name)
                return &method;
    return nullptr;
}

std::optional<std::int64_t> TypeInfo::EnumValueOf(std::string_view name) const {
    for (const EnumMember& member : _enumMembers)
        if (member.Name == name)
            return member.Value;
    return std::nullopt;
}

const std::string* TypeInfo::EnumNameOf(std::int64_t value) const {
    // When two names share a value, the first one declared is returned.
    for (const EnumMember& member : _enumMembers)
        if (member.Value == value)
            return &member.Name;
    return nullptr;
}

const RecordField* TypeInfo::FindRecordField(std::string_view name) const {
    for (const RecordField& field : _recordFields)
        if (field.Name == name)
            return &field;
    return nullptr;
}

} // namespace engine
