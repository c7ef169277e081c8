#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/Component.h"
#include "framework/ResourcesLoader/PathStatus.h"
#include "widgets/assets/Atlas.h"

#include <string>

namespace engine {
class Object;
template <class T>
class TypeBuilder;
} // namespace engine

namespace widgets {
class SpriteWidget;
class TextureWidget;
} // namespace widgets

namespace BrightloomLib {

// The older per-widget loader: while its object is active it shows the picture at PathForLoading in
// TargetTexture (through ResourcesWrapper, so raw bytes when the app loads Bytes), or the atlas there in
// TargetSprite (which wins when both are set); deactivating clears the widget and lets the picture go. Problems
// are logged as "ResourcesLoaderDeprecated on <object><reason>" and leave the widget as it was. Owned by its
// scene object; main thread only.
class ResourcesLoaderDeprecated : public engine::Component {
public:
    enum class ResourceType { None, Texture, Atlas };

    static void Reflect(engine::TypeBuilder<ResourcesLoaderDeprecated>& type);

    engine::Ref<widgets::TextureWidget> TargetTexture;
    engine::Ref<widgets::SpriteWidget> TargetSprite;
    // Relative to the resource root, without extension.
    std::string PathForLoading;
    // The source file's project path, which UpdatePathForLoad derives PathForLoading from.
    std::string FullPath;
    PathStatus CurrentPathStatus = PathStatus::EmptyPath;

    ResourceType TypeOfResource() const { return _typeOfResource; }

    void Load();
    void Unload();
    void InitTypeOfResource();
    bool TextureOrSpriteAssigned() const;
    // PathForLoading from FullPath: the part after its first "Resources" folder, without extension.
    void UpdatePathForLoad();
    void RemoveResourceFromInspector();
    // Shows `resource` (a texture in TargetTexture, an atlas in TargetSprite); anything else clears the texture.
    void SetResource(engine::Object* resource);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LogError(const std::string& reason) const;

    engine::AssetRef<engine::Texture> _loadedTexture;
    engine::AssetRef<widgets::Atlas> _loadedAtlas;
    ResourceType _typeOfResource = ResourceType::None;
};

} // namespace BrightloomLib
