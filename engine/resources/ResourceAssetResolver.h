#pragma once

#include "engine/serialization/AssetResolver.h"

namespace engine {

class ResourceStore;

// Lets scene and prefab files name assets of a resource store by resource path: a field of asset type T loads
// the path as T's registered type name ("Texture", "Atlas", "Prefab", ...). A missing or bad asset is null, with
// the store's message logged. `store` must outlive the resolver; the assets stay the store's. Main thread only.
class ResourceAssetResolver : public AssetResolver {
public:
    explicit ResourceAssetResolver(ResourceStore& store) : _store(store) {}

    Object* Resolve(std::string_view path, const TypeInfo& type) override;
    std::string PathOf(const Object& asset) const override;
    std::unique_ptr<AssetResolver> Keep() const override { return std::make_unique<ResourceAssetResolver>(_store); }

private:
    ResourceStore& _store;
};

} // namespace engine
