/*
 * Draws a sprite as a single quad over the widget's rectangle and remembers which sprite it was
 * built from, so that a changed sprite can be noticed.
 */
#include "widgets/canvas/CanvasImage.h"

#include "engine/reflection/TypeBuilder.h"

#include <cmath>

namespace widgets {

void CanvasImage::SetNativeSize() {
    if (const engine::Sprite* sprite = Sprite.Get()) {
        // Rounds to the nearest whole pixel, so 63.5 becomes 64. Without a sprite the size stays
        // as it was.
        Width = static_cast<int>(std::lround(sprite->TextureRect().width));
        Height = static_cast<int>(std::lround(sprite->TextureRect().height));
    }
}

engine::Ref<engine::Texture> CanvasImage::MainTexture() const {
    const engine::Sprite* sprite = Sprite.Get();
    return sprite ? sprite->GetTexture() : nullptr;
}

void CanvasImage::Fill(std::vector<WidgetQuad>& quads) {
    // Recorded before the early return: a cleared sprite would otherwise keep counting as changed
    // content.
    _builtSprite = Sprite.Id();
    const engine::Sprite* sprite = Sprite.Get();
    if (!sprite || !sprite->GetTexture().Get())
        return;
    const engine::Rect uv = sprite->UvRect();
    const engine::Vector4 rect = DrawingDimensions();
    quads.push_back(AxisQuad(rect.x, rect.y, rect.z, rect.w, uv.x, uv.y, uv.XMax(), uv.YMax()));
}

void CanvasImage::Reflect(engine::TypeBuilder<CanvasImage>& type) {
    type.Field("Sprite", &CanvasImage::Sprite)
        .Field("RaycastTarget", &CanvasImage::RaycastTarget)
        .NotReflected("_builtSprite")
        .Method("SetNativeSize", &CanvasImage::SetNativeSize);
}

} // namespace widgets
