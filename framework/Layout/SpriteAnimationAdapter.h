#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {
class SpriteWidget;
}

namespace BrightloomLib {

// Lets an animation drive a sprite widget through plain fields: each frame, a changed Depth, Sprite (by its
// name, in the widget's atlas) or Color is passed on to the sprite widget on this object (or the one set).
// Owned by its scene object; main thread only.
class SpriteAnimationAdapter : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SpriteAnimationAdapter>& type);

    engine::AssetRef<engine::Sprite> Sprite;
    float Depth = 0.f;
    engine::Color Color = engine::Color::White();

    void SetUISprite(widgets::SpriteWidget* uiSprite);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Color _prevColor;
    float _prevDepth = 0.f;
    engine::Ref<engine::Sprite> _prevSprite;
    engine::Ref<widgets::SpriteWidget> _uiSprite;
};

} // namespace BrightloomLib
