/*
 * Adds accessors for the toolkit's texture and sprite widgets to the map the base class fills. On
 * load the base class uses only the texture setter, as it skips the Material kind; on unload it
 * calls both setters with null, which clears the widget.
 */
#include "framework/Pages/ResourcesLoaderSettingsWidgets.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/core/TextureWidget.h"

namespace BrightloomLib {
namespace {

void SetTexture(engine::Component& component, engine::Object* value) {
    static_cast<widgets::TextureWidget&>(component).Texture = dynamic_cast<engine::Texture*>(value);
}

engine::Object* GetTexture(engine::Component& component) {
    return static_cast<widgets::TextureWidget&>(component).Texture.Get();
}

void SetSpriteMaterial(engine::Component& component, engine::Object* value) {
    auto& widget = static_cast<widgets::SpriteWidget&>(component);
    auto* material = dynamic_cast<engine::Material*>(value);
    // Null is the unload case: the widget lets go of its atlas, and its material goes with it.
    if (!material) {
        widget.Atlas.Reset();
        return;
    }
    // The atlas's own material passes with nothing to write, as it is already in use. Without an
    // atlas, any material is refused.
    if (!widget.Atlas || material != &widget.Atlas->GetMaterial())
        engine::Log::Error("ResourcesLoaderSettings: the sprite widget on '" + widget.GetSceneObject().Path() +
                           "' takes only its own atlas's material");
}

engine::Object* GetSpriteMaterial(engine::Component& component) {
    auto& widget = static_cast<widgets::SpriteWidget&>(component);
    return widget.Atlas ? &widget.Atlas->GetMaterial() : nullptr;
}

} // namespace

void ResourcesLoaderSettingsWidgets::InitComponentsWithoutReflection() {
    // Must come first, because the base version clears the map and would wipe entries added before
    // it.
    ResourcesLoaderSettingsBase::InitComponentsWithoutReflection();
    ComponentsWithoutReflection[typeid(widgets::TextureWidget)].push_back(
        {SetTexture, GetTexture, AccessResourceType::Texture});
    ComponentsWithoutReflection[typeid(widgets::SpriteWidget)].push_back(
        {SetSpriteMaterial, GetSpriteMaterial, AccessResourceType::Material});
}

} // namespace BrightloomLib
