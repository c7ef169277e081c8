/*
 * Checks what a reflected field refers to and spells its type out for messages. The list and array
 * checks look one level down: they test the kind, then let the element's type answer through
 * IsAssetRefTo, where TypeInfo::IsA accepts derived asset types too.
 */
#include "engine/reflection/FieldType.h"

#include "engine/reflection/TypeInfo.h"

namespace engine {

bool FieldType::IsAssetRefTo(std::string_view assetType) const {
    return Kind == FieldKind::AssetRef && Target && Target->IsA(assetType);
}

bool FieldType::IsListOf(std::string_view assetType) const {
    return Kind == FieldKind::List && Element && Element->IsAssetRefTo(assetType);
}

bool FieldType::IsArrayOf(std::string_view assetType) const {
    return Kind == FieldKind::Array && Element && Element->IsAssetRefTo(assetType);
}

std::string FieldType::ToString() const {
    const std::string target = Target ? Target->Name() : std::string("?");
    switch (Kind) {
    case FieldKind::Enum:
        return "Enum " + target;
    case FieldKind::Record:
        return "Record " + target;
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef:
        return "Ref<" + target + ">";
    case FieldKind::List:
        return "List<" + Element->ToString() + ">";
    case FieldKind::Array:
        // Recurses through Element, so an array of four Int32 values reads Array<Int32, 4>.
        return "Array<" + Element->ToString() + ", " + std::to_string(Length) + ">";
    default:
        return std::string(engine::ToString(Kind));
    }
}

} // namespace engine
