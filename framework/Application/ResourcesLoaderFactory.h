#pragma once

#include "framework/Application/EntryPointBase.h"

#include <memory>

namespace BrightloomLib {

class ResourcesLoaderBase;

// Makes the resource loader a root component's LoadType names: Bytes reads raw image bytes, StreamingAssets reads
// asset bundles, anything else the built-in store, with the sprites the pack keeps for its images (PackSprites).
class ResourcesLoaderFactory {
public:
    static std::shared_ptr<ResourcesLoaderBase> Create(EntryPointBase::ResourcesLoadType loadType);
};

} // namespace BrightloomLib
