#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRef.h"
#include "widgets/core/Widget.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

// A whole texture (or the UvRect part of it) stretched over the widget. Without MainTexture it draws the
// material's texture; the material also picks the blend mode and tints. Owned by its scene object; main
// thread only.
class TextureWidget : public Widget {
public:
    engine::AssetRef<engine::Texture> Texture;
    engine::AssetRef<engine::Material> Material;
    engine::Rect UvRect{0.f, 0.f, 1.f, 1.f};

    // Sizes the widget to the texture's pixels.
    void MakePixelPerfect();

    engine::Ref<engine::Texture> MainTexture() const override;
    engine::BlendMode Blend() const override;
    engine::Color DrawColor() const override;

    static void Reflect(engine::TypeBuilder<TextureWidget>& type);

protected:
    void Fill(std::vector<WidgetQuad>& quads) override;
    bool ContentChanged() const override { return UvRect != _builtUvRect; }

private:
    engine::Rect _builtUvRect;
};

} // namespace widgets
