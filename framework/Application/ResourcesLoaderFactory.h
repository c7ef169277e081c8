#pragma once

#include "framework/Application/EntryPointBase.h"

#include <memory>

namespace BrightloomLib {

class ResourcesLoaderBase;

// Makes the resource loader a root component's LoadType names: Bytes reads raw image bytes, StreamingAssets reads
// asset bundles, anything else the built-in store.
class ResourcesLoaderFactory {
public:
    static std::shared_ptr<ResourcesLoaderBase> Create(EntryPointBase::ResourcesLoadType loadType);
};

} // namespace BrightloomLib
