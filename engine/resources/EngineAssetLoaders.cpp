/*
 * Supplies the loaders that turn files into textures, audio and animation clips, animator
 * controllers, sprites and prefabs. One table pairs each type name with its extensions and a
 * loader, and both registering and unregistering walk that table. Textures, audio and animation
 * are built from the bytes handed in, while sprites and prefabs ignore those bytes and go back to
 * the current resource store by path. The helpers here signal failure by throwing
 * std::runtime_error with the reason.
 */
#include "engine/resources/EngineAssetLoaders.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/WorkerPool.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/PngCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetTypes.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceAssetResolver.h"
#include "engine/resources/ResourceSceneSource.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/serialization/SceneLoader.h"

#include <algorithm>
#include <future>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

// "Graphics/Big/bg" for "Graphics/Big/bg.png" and for "Graphics/Big/bg": the file name without its extension.
std::string AssetName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last extension goes, so "bg.v2.png" gives "bg.v2"; a dot in first place is kept, so
    // ".meta" stays ".meta".
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

// Views the bytes without copying them, so the vector must outlive the view.
std::string_view Text(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Moves a parsed asset out of its Result as the base pointer a loader returns, and turns a failed
// Result into an exception carrying its message.
template <class T>
std::unique_ptr<Object> OrThrow(Result<std::unique_ptr<T>> result) {
    if (!result)
        throw std::runtime_error(result.Error());
    return std::move(result.Value());
}

ResourceStore& StoreFor(std::string_view kind) {
    ResourceStore* store = ResourceStore::TryCurrent();
    if (!store)
        throw std::runtime_error(std::string(kind) + " load only from a resource store");
    return *store;
}

// The texture of the same path, shared with Load<Texture>, as one sprite covering it all.
std::unique_ptr<Object> LoadSprite(const std::string& path) {
    auto* texture = StoreFor("sprites").Load<Texture>(path);
    if (!texture)
        throw std::runtime_error("its texture cannot be loaded");
    auto sprite = Sprite::Create(Ref<Texture>(texture), Rect(0, 0, float(texture->Width()), float(texture->Height())));
    sprite->SetName(AssetName(path));
    return sprite;
}

// Prefabs whose load is under way: one whose fields name itself, directly or through others, would otherwise
// load itself without end.
std::vector<std::string>& PrefabsLoading() {
    // Used as a stack shared by nested LoadPrefab calls; it has no lock, so they must all run on
    // one thread.
    static std::vector<std::string> loading;
    return loading;
}

std::unique_ptr<Object> LoadPrefab(const std::string& path) {
    ResourceStore& store = StoreFor("prefabs");
    if (!Engine::TryCurrent())
        throw std::runtime_error("prefabs need a running engine to hold their templates");
    std::vector<std::string>& loading = PrefabsLoading();
    // If A names B and B names A, the list holds A and B when A is asked for again, and that third
    // call stops here.
    if (std::ranges::find(loading, path) != loading.end())
        throw std::runtime_error("the prefab refers to itself");
    loading.push_back(path);
    // Takes the path off on a normal return and on a throw alike. Nested loads have removed theirs
    // by then, so the last entry is this call's own; a path left behind would make its next load
    // fail as a self-reference.
    struct Loading {
        std::vector<std::string>& Paths;
        ~Loading() { Paths.pop_back(); }
    } mark{loading};
    ResourceSceneSource source(store);
    ResourceAssetResolver assets(store);
    SceneLoader loader(source, &assets);
    const SceneLoadResult result = loader.LoadPrefab(path);
    if (!result.Ok())
        throw std::runtime_error(result.Error);
    // front() needs at least one root in a successful result. The Prefab takes charge of that
    // template and destroys it in its destructor.
    return std::make_unique<Prefab>(result.Roots.front());
}

// PNG pictures, nearly all of the pack's, are decoded on the worker pool: a scene's textures decode side by side
// while it loads, and a frame waits only for those it draws. Their size comes from the header at once, and a
// header that does not read fails the load here. Other formats are decoded at once.
std::unique_ptr<Texture> LoadTexture(std::vector<std::uint8_t> bytes) {
    if (ImageDecoder::Sniff(bytes) == ImageFormat::Png) {
        // Must come before the submit below, which moves the bytes away.
        const Result<PixelSize> size = PngCodec::ReadSize(bytes);
        if (!size)
            throw std::runtime_error(size.Error());
        const PngCodec::Checksum checksum =
            AssetTypes::LoaderBytesChecked() ? PngCodec::Checksum::Skip : PngCodec::Checksum::Verify;
        // The task owns the bytes, so it does not depend on this call's locals. A decoding failure
        // after a good header does not throw here; it reaches the texture through the future.
        std::future<DecodeResult> pixels = WorkerPool::Shared().Submit(
            [bytes = std::move(bytes), checksum] { return PngCodec::Decode(bytes, checksum); });
        return std::make_unique<Texture>(size.Value(), std::move(pixels));
    }
    DecodeResult image = ImageDecoder::Decode(bytes);
    if (!image)
        throw std::runtime_error(image.Error());
    return std::make_unique<Texture>(std::move(image.Value()));
}

// Built anew on each call, so a caller may move entries out of it.
std::vector<AssetType> EngineTypes() {
    std::vector<AssetType> types;
    types.push_back({std::string(Texture::AssetTypeName),
                     {".png", ".jpg", ".jpeg", ".bmp", ".tif", ".tga", ".psd"},
                     false,
                     [](std::vector<std::uint8_t> bytes, const std::string& path) -> std::unique_ptr<Object> {
                         std::unique_ptr<Texture> texture = LoadTexture(std::move(bytes));
                         texture->SetName(AssetName(path));
                         return texture;
                     }});
    types.push_back({std::string(AudioClip::AssetTypeName),
                     {".wav", ".ogg"},
                     false,
                     [](std::vector<std::uint8_t> bytes, const std::string& path) -> std::unique_ptr<Object> {
                         return AudioClip::FromBytes(AssetName(path), bytes);
                     }});
    types.push_back({std::string(AnimationClip::AssetTypeName),
                     {".anim", ".json"},
                     false,
                     [](std::vector<std::uint8_t> bytes, const std::string& path) {
                         return OrThrow(AnimationClip::FromJson(Text(bytes), AssetName(path)));
                     }});
    types.push_back({std::string(AnimatorController::AssetTypeName),
                     {".controller", ".json"},
                     false,
                     [](std::vector<std::uint8_t> bytes, const std::string& path) {
                         // With no current store a clip comes back null, where StoreFor would
                         // throw.
                         const auto loadClip = [](std::string_view clipPath) -> AnimationClip* {
                             ResourceStore* store = ResourceStore::TryCurrent();
                             return store ? store->Load<AnimationClip>(clipPath) : nullptr;
                         };
                         return OrThrow(AnimatorController::FromJson(Text(bytes), AssetName(path), loadClip));
                     }});
    // The bytes go unused because the picture comes through the texture of the same path. The
    // texture type's .tif and .psd are not offered here.
    types.push_back({"Sprite",
                     {".png", ".jpg", ".jpeg", ".bmp", ".tga"},
                     false,
                     [](std::vector<std::uint8_t>, const std::string& path) { return LoadSprite(path); }});
    // Read again through the scene loader, which also finds the prefabs this one includes.
    types.push_back({std::string(Prefab::AssetTypeName),
                     {".json", ".prefab"},
                     false,
                     [](std::vector<std::uint8_t>, const std::string& path) { return LoadPrefab(path); }});
    return types;
}

} // namespace

bool RegisterEngineAssetLoaders() {
    bool all = true;
    // Register stands to the left of && so that it runs even after a refusal; the other way round,
    // the first false would leave the later types unregistered.
    for (AssetType& type : EngineTypes())
        all = AssetTypes::Register(std::move(type)) && all;
    return all;
}

void UnregisterEngineAssetLoaders() {
    for (const AssetType& type : EngineTypes())
        AssetTypes::Unregister(type.Name);
}

} // namespace engine
