/*
 * Shows a texture or an atlas in a widget for as long as the component is enabled. Enabling runs
 * Load, which picks the kind from the assigned targets, fetches the asset, holds it in an AssetRef
 * and gives it to the widget; disabling runs Unload, which takes those steps back. Load reads
 * PathForLoading alone, so a changed FullPath has no effect until UpdatePathForLoad has run.
 */
#include "framework/ResourcesLoader/ResourcesLoaderDeprecated.h"

#include "engine/core/Log.h"
#include "engine/image/PixelFormat.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/resources/AssetHolds.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/SceneObject.h"
#include "framework/ResourcesLoader/ResourcePath.h"
#include "framework/ResourcesLoader/ResourcesWrapper.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/core/TextureWidget.h"

namespace BrightloomLib {
namespace {

constexpr std::string_view ResourcesFolder = "Resources";

} // namespace

// The reason is joined straight to the object's name, so each caller starts it with its own
// separator, a colon or a space.
void ResourcesLoaderDeprecated::LogError(const std::string& reason) const {
    engine::Log::Error("ResourcesLoaderDeprecated on " + GetSceneObject().Name() + reason);
}

void ResourcesLoaderDeprecated::OnEnable() {
    Load();
}

void ResourcesLoaderDeprecated::OnDisable() {
    Unload();
}

// The targets are public and may change between loads, so Load works the kind out afresh each
// time.
void ResourcesLoaderDeprecated::InitTypeOfResource() {
    _typeOfResource = TargetSprite ? ResourceType::Atlas : TargetTexture ? ResourceType::Texture : ResourceType::None;
}

bool ResourcesLoaderDeprecated::TextureOrSpriteAssigned() const {
    return TargetTexture || TargetSprite;
}

// Each failure returns before the widget or the held references are touched, so an earlier picture
// stays both shown and held.
void ResourcesLoaderDeprecated::Load() {
    InitTypeOfResource();
    if (!TextureOrSpriteAssigned())
        return LogError(": set TargetTexture or TargetSprite.");
    if (PathForLoading.empty())
        return LogError(": get correct PathForLoading.");
    if (_typeOfResource == ResourceType::Texture) {
        engine::Texture* texture =
            ResourcesWrapper::Load(PathForLoading, engine::PixelFormat::RGBA32, engine::FilterMode::Bilinear);
        if (!texture)
            return LogError(": Can not load Texture. Get correct PathForLoading.");
        _loadedTexture = texture;
        TargetTexture->Texture = texture;
        return;
    }
    // Contains is asked first, so a missing atlas or a missing store ends in this component's own
    // message, which names the object and the path.
    engine::ResourceStore* store = engine::ResourceStore::TryCurrent();
    widgets::Atlas* atlas = store && store->Contains(PathForLoading, widgets::Atlas::AssetTypeName)
                                ? store->Load<widgets::Atlas>(PathForLoading)
                                : nullptr;
    if (!atlas)
        return LogError(": Can not load the atlas at " + PathForLoading + ". Get correct PathForLoading.");
    _loadedAtlas = atlas;
    TargetSprite->Atlas = atlas;
}

void ResourcesLoaderDeprecated::Unload() {
    // The widget Load fed: the sprite one when both are set.
    widgets::SpriteWidget* sprite = TargetSprite.Get();
    if (widgets::TextureWidget* texture = TargetTexture.Get(); texture && !sprite)
        texture->Texture = nullptr;
    else if (sprite)
        sprite->Atlas = nullptr;
    // The exchange gives up this component's own hold before IsHeld is asked; otherwise that hold
    // would count as another user of the texture.
    if (engine::Texture* loaded = std::exchange(_loadedTexture, nullptr).Get()) {
        // A texture another widget still shows stays for it; unloading it outright would blank that widget.
        if (!engine::AssetHolds::IsHeld(loaded->Id()))
            ResourcesWrapper::UnloadAsset(loaded);
    }
    // The atlas is let go before the sweep below, because the store releases only what no AssetRef
    // holds.
    _loadedAtlas = nullptr;
    if (engine::ResourceStore* store = engine::ResourceStore::TryCurrent())
        store->UnloadUnusedAssets();
}

// For "Assets/Resources/Graphics/Resources/star.png" the first "Resources" opens the relative
// part, "Graphics/" and the second "Resources/" are appended to it, and the file name without
// extension completes "Graphics/Resources/star". A path with no such folder, or an empty one,
// clears PathForLoading, so a later Load stops at its empty-path check rather than using the old
// value.
void ResourcesLoaderDeprecated::UpdatePathForLoad() {
    if (FullPath.empty()) {
        PathForLoading.clear();
        CurrentPathStatus = PathStatus::EmptyPath;
        return;
    }
    const std::string_view directory = ResourcePath::DirectoryName(FullPath);
    const std::string_view fileName = std::string_view(FullPath).substr(directory.empty() ? 0 : directory.size() + 1);
    std::string relative;
    bool inside = false;
    std::size_t start = 0;
    while (start <= directory.size() && !directory.empty()) {
        // Past the last slash find gives npos, which min turns into the end of the directory;
        // start then moves beyond the size and the loop ends after that last part.
        const std::size_t end = std::min(directory.find('/', start), directory.size());
        const std::string_view part = directory.substr(start, end - start);
        if (inside)
            relative.append(part).push_back('/');
        else if (part == ResourcesFolder)
            inside = true;
        start = end + 1;
    }
    if (!inside) {
        LogError(" Please place the file " + std::string(fileName) + " inside the 'Resources' folder");
        PathForLoading.clear();
        CurrentPathStatus = PathStatus::OutsideOfResources;
        return;
    }
    PathForLoading = relative + std::string(ResourcePath::FileNameWithoutExtension(fileName));
    CurrentPathStatus = PathStatus::CorrectPath;
}

// Clears both widgets, where Unload clears only the one Load fed. The references taken by Load
// stay, so nothing is released here.
void ResourcesLoaderDeprecated::RemoveResourceFromInspector() {
    if (widgets::TextureWidget* texture = TargetTexture.Get())
        texture->Texture = nullptr;
    if (widgets::SpriteWidget* sprite = TargetSprite.Get())
        sprite->Atlas = nullptr;
}

// With both targets set the texture widget is the one served, the reverse of the choice in Load.
// The resource is not recorded in the loaded references, and on the sprite side anything but an
// atlas leaves the widget unchanged.
void ResourcesLoaderDeprecated::SetResource(engine::Object* resource) {
    if (widgets::TextureWidget* texture = TargetTexture.Get())
        texture->Texture = dynamic_cast<engine::Texture*>(resource);
    else if (widgets::SpriteWidget* sprite = TargetSprite.Get())
        if (auto* atlas = dynamic_cast<widgets::Atlas*>(resource))
            sprite->Atlas = atlas;
}

// The targets and paths are exposed by name. The loaded references and the resource kind are
// run-time state that Load sets again.
void ResourcesLoaderDeprecated::Reflect(engine::TypeBuilder<ResourcesLoaderDeprecated>& type) {
    type.Field("TargetTexture", &ResourcesLoaderDeprecated::TargetTexture)
        .Field("TargetSprite", &ResourcesLoaderDeprecated::TargetSprite)
        .Field("PathForLoading", &ResourcesLoaderDeprecated::PathForLoading)
        .Field("FullPath", &ResourcesLoaderDeprecated::FullPath)
        .Field("CurrentPathStatus", &ResourcesLoaderDeprecated::CurrentPathStatus)
        .NotReflected("_loadedTexture")
        .NotReflected("_loadedAtlas")
        .NotReflected("_typeOfResource");
}

} // namespace BrightloomLib
