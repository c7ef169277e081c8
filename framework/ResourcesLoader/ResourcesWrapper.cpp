/*
 * Loads a texture in one of two ways, chosen by the entry point's load type: as a ready asset from
 * the resource store, or decoded from raw bytes kept there as a text asset. A decoded texture is
 * owned by the store and also held in a process-wide list, which keeps it from being released as
 * unused until UnloadAsset removes it.
 */
#include "framework/ResourcesLoader/ResourcesWrapper.h"

#include "engine/resources/AssetRef.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/TextAsset.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/ResourcesLoader/AssetKind.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace BrightloomLib {
namespace {

// Never destroyed, like the byte loader's cache: it must not outlive the engine's tables at exit.
std::vector<engine::AssetRef<engine::Texture>>& TexturesFromBytes() {
    static auto* textures = new std::vector<engine::AssetRef<engine::Texture>>();
    return *textures;
}

// Checking first lets LoadBytes try one name after another without asking the store to load
// something it does not have.
engine::TextAsset* FindBytes(engine::ResourceStore& store, const std::string& path) {
    return store.Contains(path, engine::TextAsset::AssetTypeName) ? store.Load<engine::TextAsset>(path) : nullptr;
}

} // namespace

engine::Texture* ResourcesWrapper::Load(std::string_view path, engine::PixelFormat textureFormat,
                                        engine::FilterMode filterMode) {
    // Without an entry point the store is used directly. The format and filter arguments matter
    // only on the byte path; a stored texture keeps its own.
    const EntryPointBase* entryPoint = EntryPointBase::Current.Get();
    if (entryPoint != nullptr && entryPoint->LoadType == EntryPointBase::ResourcesLoadType::Bytes)
        return LoadBytes(path, textureFormat, filterMode);
    return dynamic_cast<engine::Texture*>(engine::ResourceStore::Current().Load(path, AssetKind<engine::Texture>()));
}

engine::Texture* ResourcesWrapper::LoadBytes(std::string_view path, engine::PixelFormat textureFormat,
                                             engine::FilterMode filterMode) {
    engine::ResourceStore& store = engine::ResourceStore::Current();
    // The exact path goes first, so "Graphics/bg" is tried before "Graphics/bg.png", and a path
    // that already has its extension matches at once.
    engine::TextAsset* bytes = FindBytes(store, std::string(path));
    if (bytes == nullptr)
        bytes = FindBytes(store, std::string(path) + ".png");
    if (bytes == nullptr)
        return nullptr;
    auto texture = std::make_unique<engine::Texture>(2, 2, textureFormat);
    texture->SetFilter(filterMode);
    texture->SetName(bytes->Name());
    // On a failed decode the unique_ptr destroys the texture, and neither the store nor the list
    // has seen it.
    if (!texture->LoadImage(bytes->Bytes()))
        return nullptr;
    // Taken before the move, which leaves the unique_ptr empty.
    engine::Texture* loaded = texture.get();
    store.Adopt(std::move(texture));
    TexturesFromBytes().emplace_back(loaded);
    return loaded;
}

void ResourcesWrapper::UnloadAsset(engine::Object* assetToUnload) {
    if (assetToUnload == nullptr)
        return;
    // The list lets go before the store unloads the texture. Entries whose texture has already
    // gone are swept out on the same pass.
    std::erase_if(TexturesFromBytes(), [&](const auto& texture) { return !texture || texture.Get() == assetToUnload; });
    if (engine::ResourceStore* store = engine::ResourceStore::TryCurrent())
        store->Unload(assetToUnload);
}

} // namespace BrightloomLib
