#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "widgets/input/IPointerHandler.h"

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

class SpriteWidget;

// Shows NormalSprite, HoverSprite (the mouse is over it) or PressedSprite (held down) on Target, the sprite
// widget on this object when left empty. An empty hover or pressed name shows the normal one. Owned by its
// scene object; main thread only.
class ImageButton : public engine::Component, public IPointerHandler {
public:
    engine::Ref<SpriteWidget> Target;
    std::string NormalSprite;
    std::string HoverSprite;
    std::string PressedSprite;
    // Resize the target to each sprite's pixel size.
    bool PixelSnap = false;

    // Shows the sprite of the current state now, e.g. after NormalSprite was changed.
    void UpdateImage();

    void OnPress(bool pressed) override;
    void OnHover(bool over) override;

    static void Reflect(engine::TypeBuilder<ImageButton>& type);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool _hovered = false;
    bool _pressed = false;
};

} // namespace widgets
