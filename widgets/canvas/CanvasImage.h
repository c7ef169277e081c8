#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/resources/AssetRef.h"
#include "widgets/canvas/ICanvasGraphic.h"
#include "widgets/core/Widget.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

// The canvas UI's image element: an engine Sprite stretched over the widget, tinted by its colour; without a
// sprite it draws nothing and still catches pointers. Owned by its scene object; main thread only.
class CanvasImage : public Widget, public ICanvasGraphic {
public:
    engine::AssetRef<engine::Sprite> Sprite;
    bool RaycastTarget = true;

    bool IsRaycastTarget() const override { return RaycastTarget; }
    // Sizes the widget to the sprite's pixels.
    void SetNativeSize();

    engine::Ref<engine::Texture> MainTexture() const override;

    static void Reflect(engine::TypeBuilder<CanvasImage>& type);

protected:
    void Fill(std::vector<WidgetQuad>& quads) override;
    bool ContentChanged() const override { return Sprite.Id() != _builtSprite; }

private:
    engine::ObjectId _builtSprite;
};

} // namespace widgets
