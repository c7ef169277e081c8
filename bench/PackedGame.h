#pragma once

#include "app/AppTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/resources/ResourceStore.h"

#include <stdexcept>
#include <string>

namespace bench {

// The game's types and asset loaders registered afresh, and the pack the build writes mounted in `store`, as the
// host starts; throws without a pack.
inline void PrepareGame(engine::ResourceStore& store) {
    engine::TypeRegistry::Global().Clear();
    gridgami::app::RegisterAppTypes(engine::TypeRegistry::Global());
    gridgami::app::RegisterAppAssetLoaders();
    if (!store.Mount(GRIDGAMI_RESOURCE_PACK))
        throw std::runtime_error("no resource pack at " GRIDGAMI_RESOURCE_PACK);
}

} // namespace bench
