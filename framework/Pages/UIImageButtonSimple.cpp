/*
 * Changes a sprite widget's sprite name on press and release. Start finds the widget and settles
 * the normal name, which OnPress then returns to on each release.
 */
#include "framework/Pages/UIImageButtonSimple.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace BrightloomLib {

void UIImageButtonSimple::Start() {
    widgets::SpriteWidget* sprite = GetSceneObject().GetComponent<widgets::SpriteWidget>();
    // Stored even when null, replacing whatever the scene had set; OnPress relies on that null to
    // do nothing.
    TargetUiSprite = sprite;
    if (!sprite) {
        engine::Log::Error("UIImageButtonSimple '" + GetSceneObject().Path() + "' has no sprite widget to swap");
        return;
    }
    Atlas = sprite->Atlas;
    // Without a normal name the release would show no sprite at all; the sprite's own is the normal look.
    if (NormalSpriteName.empty())
        NormalSpriteName = sprite->SpriteName;
    else
        sprite->SpriteName = NormalSpriteName;
}

void UIImageButtonSimple::OnPress(bool pressed) {
    widgets::SpriteWidget* sprite = TargetUiSprite.Get();
    if (!sprite)
        return;
    // A button without a pressed name keeps its normal sprite while held.
    const std::string& name = pressed && !PressedSpriteName.empty() ? PressedSpriteName : NormalSpriteName;
    sprite->SpriteName = name;
    // Must follow the name change, since the size is taken from the sprite now named.
    if (SetSourceSize)
        sprite->MakePixelPerfect();
}

void UIImageButtonSimple::Reflect(engine::TypeBuilder<UIImageButtonSimple>& type) {
    type.Field("Atlas", &UIImageButtonSimple::Atlas).Field("TargetUiSprite", &UIImageButtonSimple::TargetUiSprite);
}

} // namespace BrightloomLib
