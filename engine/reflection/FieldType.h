#pragma once

#include "engine/reflection/FieldValue.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class TypeInfo;

// What a reflected field holds: its kind, the enum, component or asset type a reference or enum names, and for
// lists and arrays the element type (and an array's fixed length). Target points into the registry that made it.
struct FieldType {
    FieldKind Kind = FieldKind::Bool;
    const TypeInfo* Target = nullptr;
    std::shared_ptr<const FieldType> Element;
    std::size_t Length = 0;

    bool IsSequence() const { return Kind == FieldKind::List || Kind == FieldKind::Array; }
    // A Ref to an asset whose declared type is `assetType` or derives from it.
    bool IsAssetRefTo(std::string_view assetType) const;
    bool IsListOf(std::string_view assetType) const;
    bool IsArrayOf(std::string_view assetType) const;
    std::string ToString() const;
};

} // namespace engine
