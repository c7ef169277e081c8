#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object;
class TypeInfo;

// How scene files reach assets: the loader asks for an asset by resource path and registered asset type, the
// dump asks for an asset's path. Implemented by the resource store; tests use a fake. The assets stay owned by
// the resolver's store. Main thread only.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    // The asset at `path` whose type is `type` or derives from it, or null when there is none.
    virtual Object* Resolve(std::string_view path, const TypeInfo& type) = 0;
    // The resource path `asset` was loaded from; empty when it has none.
    virtual std::string PathOf(const Object& asset) const = 0;
    // A resolver of the same assets that the loader keeps for content it builds later; null when there is none,
    // and then such content is built with the rest.
    virtual std::unique_ptr<AssetResolver> Keep() const { return nullptr; }
};

} // namespace engine
