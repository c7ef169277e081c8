/*
 * Passes asset references in scene files on to the resource store, with the field type's name
 * choosing the asset type.
 */
#include "engine/resources/ResourceAssetResolver.h"

#include "engine/reflection/TypeInfo.h"
#include "engine/resources/ResourceStore.h"

namespace engine {

Object* ResourceAssetResolver::Resolve(std::string_view path, const TypeInfo& type) {
    return _store.Load(path, type.Name());
}

std::string ResourceAssetResolver::PathOf(const Object& asset) const {
    return _store.PathOf(asset);
}

} // namespace engine
