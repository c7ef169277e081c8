/*
 * Copies animated fields to a sprite widget when they change. Update compares each field with the
 * value last passed on, so the widget is left alone in frames without a change.
 */
#include "framework/Layout/SpriteAnimationAdapter.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Panel.h"
#include "widgets/core/SpriteWidget.h"

namespace BrightloomLib {

void SpriteAnimationAdapter::Awake() {
    _uiSprite = GetSceneObject().GetComponent<widgets::SpriteWidget>();
    _prevColor = Color;
    // Passed on here because _prevColor already equals Color, so Update would not see a
    // difference.
    if (widgets::SpriteWidget* widget = _uiSprite.Get())
        widget->Color = Color;
}

// The remembered values stay, so a new widget receives a field only when that field next changes.
void SpriteAnimationAdapter::SetUISprite(widgets::SpriteWidget* uiSprite) {
    _uiSprite = uiSprite;
}

void SpriteAnimationAdapter::Update() {
    widgets::SpriteWidget* widget = _uiSprite.Get();
    if (!widget)
        return;
    if (Depth != _prevDepth) {
        // The fraction is dropped: a Depth of 2.7 becomes 2.
        widget->Depth = static_cast<int>(Depth);
        _prevDepth = Depth;
        if (widgets::Panel* panel = widget->FindPanel())
            panel->Refresh();
    }
    // An empty Sprite is skipped, which leaves the widget's last sprite name in place.
    if (Sprite && Sprite.Get() != _prevSprite.Get()) {
        widget->SpriteName = Sprite->Name();
        _prevSprite = Sprite.AsRef();
    }
    if (Color != _prevColor) {
        _prevColor = Color;
        widget->Color = Color;
    }
}

void SpriteAnimationAdapter::Reflect(engine::TypeBuilder<SpriteAnimationAdapter>& type) {
    type.Field("Sprite", &SpriteAnimationAdapter::Sprite)
        .Field("Depth", &SpriteAnimationAdapter::Depth)
        .Field("Color", &SpriteAnimationAdapter::Color)
        .NotReflected("_prevColor")
        .NotReflected("_prevDepth")
        .NotReflected("_prevSprite")
        .NotReflected("_uiSprite");
}

} // namespace BrightloomLib
