#include "framework/ResourcesLoader/ResourcesLoaderBase.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetHolds.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"

namespace BrightloomLib {

void ResourcesLoaderBase::DestroyOrUnload(engine::Object* asset) {
    if (asset == nullptr)
        return;
    if (dynamic_cast<engine::SceneObject*>(asset) || dynamic_cast<engine::Component*>(asset)) {
        engine::Destroy(asset);
        return;
    }
    // An asset some field still holds is shown elsewhere (two pages may share a background): freeing it would blank
    // that widget. It is left to "unload unused", which frees it once nothing holds it.
    if (engine::AssetHolds::IsHeld(asset->Id()))
        return;
    if (engine::ResourceStore* store = engine::ResourceStore::TryCurrent())
        store->Unload(asset);
    else
        engine::Log::Error("ResourcesLoader: no resource store to unload an asset from; left alone");
}

} // namespace BrightloomLib
