#pragma once

#include "engine/core/Object.h"

#include <cstddef>

namespace engine {

// How many AssetRefs hold each asset, keyed by object id, so a destroyed asset's count never passes to whatever
// reuses its slot. Stores and bundles ask it before releasing unused assets. Main thread only.
class AssetHolds {
public:
    static void Acquire(ObjectId id);
    static void Release(ObjectId id);
    static std::size_t Count(ObjectId id);
    static bool IsHeld(ObjectId id) { return Count(id) > 0; }
};

} // namespace engine
