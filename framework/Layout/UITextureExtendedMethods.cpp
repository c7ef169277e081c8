/*
 * Reads and writes the size, position and texture of a texture widget, handling a null widget here
 * so that callers need no check. Size has two sources: GetScale and SetScale use the widget's
 * Width and Height, while Height and Widht read the transform's local scale. LoadTexture obtains
 * the texture first and touches the widget only once it has one.
 */
#include "framework/Layout/UITextureExtendedMethods.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"
#include "widgets/core/TextureWidget.h"

#include <string>

namespace BrightloomLib {

engine::Vector2 UITextureExtendedMethods::GetScale(const engine::Texture* texture) {
    if (!texture)
        return engine::Vector2::Zero();
    return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

engine::Vector2 UITextureExtendedMethods::GetScale(const widgets::TextureWidget* widget) {
    if (!widget)
        return engine::Vector2::Zero();
    return {static_cast<float>(widget->Width), static_cast<float>(widget->Height)};
}

void UITextureExtendedMethods::SetScale(widgets::TextureWidget* widget, engine::Vector2 scale) {
    if (!widget)
        return;
    widget->Width = static_cast<int>(scale.x);
    widget->Height = static_cast<int>(scale.y);
}

float UITextureExtendedMethods::Height(const widgets::TextureWidget* widget) {
    // A factor, not a length: a widget 200 units high at local scale 1 gives 1.
    return widget ? widget->GetTransform().LocalScale().y : 0.f;
}

float UITextureExtendedMethods::Widht(const widgets::TextureWidget* widget) {
    return widget ? widget->GetTransform().LocalScale().x : 0.f;
}

void UITextureExtendedMethods::SetPosition(widgets::TextureWidget* widget, engine::Vector3 position) {
    if (widget)
        widget->GetTransform().SetLocalPosition(position);
}

engine::Vector3 UITextureExtendedMethods::GetPosition(const widgets::TextureWidget* widget) {
    return widget ? widget->GetTransform().LocalPosition() : engine::Vector3::Zero();
}

float UITextureExtendedMethods::X(const widgets::TextureWidget* widget) {
    return GetPosition(widget).x;
}

float UITextureExtendedMethods::Y(const widgets::TextureWidget* widget) {
    return GetPosition(widget).y;
}

bool UITextureExtendedMethods::LoadTexture(widgets::TextureWidget* widget, std::string_view path) {
    if (!widget)
        return false;
    // Borrowed from the entry point on each call and not kept, so a loader set later is picked up
    // by the next call.
    ResourcesLoaderBase* loader = EntryPointBase::ResourcesLoader.get();
    if (!loader) {
        engine::Log::Error("UITextureExtendedMethods.LoadTexture: no resource loader to load '" + std::string(path) +
                           "' for '" + widget->GetSceneObject().Path() + "'");
        return false;
    }
    engine::Texture* texture = loader->Load<engine::Texture>(path);
    if (!texture) {
        engine::Log::Error("UITextureExtendedMethods.LoadTexture: no texture '" + std::string(path) + "' for '" +
                           widget->GetSceneObject().Path() + "'");
        return false;
    }
    // The texture's size replaces whatever Width and Height held, so a SetScale that is meant to
    // last has to come after the load.
    widget->Texture = texture;
    widget->Width = texture->Width();
    widget->Height = texture->Height();
    return true;
}

} // namespace BrightloomLib
