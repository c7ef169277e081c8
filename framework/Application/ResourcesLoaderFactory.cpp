/*
 * Maps a load type to a newly made loader; sharing one loader between root components is left to
 * the caller, InitResourcesLoader.
 */
#include "framework/Application/ResourcesLoaderFactory.h"

#include "framework/ResourcesLoader/PackSprites.h"
#include "framework/ResourcesLoader/ResourcesLoaderBytes.h"
#include "framework/ResourcesLoader/ResourcesLoaderDefault.h"
#include "framework/ResourcesLoader/ResourcesLoaderStreamingAssets.h"

namespace BrightloomLib {

std::shared_ptr<ResourcesLoaderBase> ResourcesLoaderFactory::Create(EntryPointBase::ResourcesLoadType loadType) {
    switch (loadType) {
    case EntryPointBase::ResourcesLoadType::Bytes:
        return std::make_shared<ResourcesLoaderBytes>();
    case EntryPointBase::ResourcesLoadType::StreamingAssets:
        return std::make_shared<ResourcesLoaderStreamingAssets>();
    // Leaves the switch rather than returning, so Default and a value outside the enum both reach
    // the final return and the result is never null.
    case EntryPointBase::ResourcesLoadType::Default:
        break;
    }
    return std::make_shared<ResourcesLoaderDefault>(&PackSprites::Of);
}

} // namespace BrightloomLib
