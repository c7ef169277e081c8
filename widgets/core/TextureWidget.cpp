/*
 * Draws a texture, or the part of it given by UvRect, as a single quad. The texture, blend mode
 * and tint are looked up on each call, with the material as a source for all three, while Fill
 * records the UvRect it used so that ContentChanged can detect a new one.
 */
#include "widgets/core/TextureWidget.h"

#include "engine/reflection/TypeBuilder.h"

#include <cmath>

namespace widgets {

void TextureWidget::MakePixelPerfect() {
    if (const engine::Texture* texture = MainTexture().Get()) {
        // Counts only the part shown: a texture 256 wide with a UvRect width of 0.5 gives 128.
        Width = static_cast<int>(std::lround(static_cast<float>(texture->Width()) * UvRect.width));
        Height = static_cast<int>(std::lround(static_cast<float>(texture->Height()) * UvRect.height));
    }
}

engine::Ref<engine::Texture> TextureWidget::MainTexture() const {
    // The widget's own texture wins over the material's.
    if (Texture.Get())
        return Texture;
    const engine::Material* material = Material.Get();
    return material ? material->MainTexture() : nullptr;
}

engine::BlendMode TextureWidget::Blend() const {
    const engine::Material* material = Material.Get();
    return material ? material->Blend() : engine::BlendMode::Alpha;
}

engine::Color TextureWidget::DrawColor() const {
    const engine::Material* material = Material.Get();
    if (!material)
        return Color;
    const engine::Color tint = material->GetColor();
    // Multiplied per channel, so a white, opaque material colour leaves the widget's colour
    // unchanged.
    return {Color.r * tint.r, Color.g * tint.g, Color.b * tint.b, Color.a * tint.a};
}

void TextureWidget::Fill(std::vector<WidgetQuad>& quads) {
    // Recorded even when there is no texture to draw.
    _builtUvRect = UvRect;
    if (!MainTexture().Get())
        return;
    const engine::Vector4 rect = DrawingDimensions();
    quads.push_back(AxisQuad(rect.x, rect.y, rect.z, rect.w, UvRect.x, UvRect.y, UvRect.XMax(), UvRect.YMax()));
}

void TextureWidget::Reflect(engine::TypeBuilder<TextureWidget>& type) {
    type.Field("Texture", &TextureWidget::Texture)
        .Field("Material", &TextureWidget::Material)
        .Field("UvRect", &TextureWidget::UvRect)
        .NotReflected("_builtUvRect")
        .Method("MakePixelPerfect", &TextureWidget::MakePixelPerfect);
}

} // namespace widgets
