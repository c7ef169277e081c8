#pragma once

#include "engine/image/Color32.h"
#include "engine/render/Texture.h"
#include "widgets/core/Widget.h"
#include "widgets/text/TextAlignment.h"

#include <memory>
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

// Text drawn by the TextRenderer into a texture of its own, in the widget's colour. The texture is made again
// only when the text, size, colour, alignment or wrapping changes; alpha is applied when drawing, so fading a
// label costs no re-render. The widget takes the size of its text (Width and Height are set from it), placed by
// its pivot. Owned by its scene object; main thread only.
class LabelWidget : public Widget {
public:
    // UTF-8; '\n' starts a paragraph.
    std::string Text;
    int FontSize = 32;
    TextAlignment Alignment = TextAlignment::Automatic;
    // Wraps lines longer than this many units; 0 keeps each paragraph on one line.
    int MaxWidth = 0;
    int SpacingY = 0;

    // Renders now when something changed, so Width and Height are up to date before the next frame.
    void ProcessText();

    engine::Ref<engine::Texture> MainTexture() const override { return _texture.get(); }
    engine::Color DrawColor() const override { return {1.f, 1.f, 1.f, Color.a}; }

    static void Reflect(engine::TypeBuilder<LabelWidget>& type);

protected:
    void Fill(std::vector<WidgetQuad>& quads) override;
    bool ContentChanged() const override { return CurrentContent() != _rendered; }

private:
    struct Content {
        std::string Text;
        int FontSize = 0;
        TextAlignment Alignment = TextAlignment::Automatic;
        int MaxWidth = 0;
        int SpacingY = 0;
        engine::Color32 Rgb;
        bool Valid = false;
        friend bool operator==(const Content&, const Content&) = default;
    };

    Content CurrentContent() const;

    Content _rendered;
    std::unique_ptr<engine::Texture> _texture;
};

} // namespace widgets
