#include "engine/resources/EngineAssetLoaders.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/image/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetTypes.h"
#include "engine/resources/ResourceStore.h"

#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

constexpr std::string_view TextureTypeName = "Texture";

// "Graphics/Big/bg" for "Graphics/Big/bg.png" and for "Graphics/Big/bg": the file name without its extension.
std::string AssetName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

std::string_view Text(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

template <class T>
std::unique_ptr<Object> OrThrow(Result<std::unique_ptr<T>> result) {
    if (!result)
        throw std::runtime_error(result.Error());
    return std::move(result.Value());
}

std::vector<AssetType> EngineTypes() {
    std::vector<AssetType> types;
    types.push_back({std::string(TextureTypeName),
                     {".png", ".jpg", ".jpeg", ".bmp", ".tif", ".tga", ".psd"},
                     false,
                     [](std::vector<std::uint8_t> bytes, const std::string& path) -> std::unique_ptr<Object> {
                         DecodeResult image = ImageDecoder::Decode(bytes);
                         if (!image)
                             throw std::runtime_error(image.Error());
                         auto texture = std::make_unique<Texture>(std::move(image.Value()));
                         texture->SetName(AssetName(path));
                         return texture;
                     }});
    types.push_back({"AudioClip",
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
                         const auto loadClip = [](std::string_view clipPath) -> AnimationClip* {
                             ResourceStore* store = ResourceStore::TryCurrent();
                             return store ? store->Load<AnimationClip>(clipPath) : nullptr;
                         };
                         return OrThrow(AnimatorController::FromJson(Text(bytes), AssetName(path), loadClip));
                     }});
    return types;
}

} // namespace

bool RegisterEngineAssetLoaders() {
    bool all = true;
    for (AssetType& type : EngineTypes())
        all = AssetTypes::Register(std::move(type)) && all;
    return all;
}

void UnregisterEngineAssetLoaders() {
    for (const AssetType& type : EngineTypes())
        AssetTypes::Unregister(type.Name);
}

} // namespace engine
