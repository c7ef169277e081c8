/*
 * Draws a label as one quad over a texture that holds the rendered text. Fill calls ProcessText,
 * which compares the current fields with those last rendered and renders again only when they
 * differ. Content is the snapshot behind that comparison, so a new field that affects the rendered
 * text must be added to it.
 */
#include "widgets/text/LabelWidget.h"

#include "engine/reflection/TypeBuilder.h"
#include "widgets/text/TextRenderer.h"

namespace widgets {

LabelWidget::Content LabelWidget::CurrentContent() const {
    // Alpha is fixed at 1, so fading a label leaves the snapshot equal and costs no new render.
    const engine::Color opaque{Color.r, Color.g, Color.b, 1.f};
    return {Text, FontSize, Alignment, MaxWidth, SpacingY, static_cast<engine::Color32>(opaque), true};
}

void LabelWidget::ProcessText() {
    Content content = CurrentContent();
    if (content == _rendered)
        return;
    const TextStyle style{content.FontSize, content.Rgb, content.Alignment, content.MaxWidth, content.SpacingY};
    engine::Image image = TextRenderer::Render(content.Text, style);
    // Stored before the empty check, so text that yields no image is not rendered again on each
    // call.
    _rendered = std::move(content);
    if (image.IsEmpty()) {
        _texture.reset();
        Width = 0;
        Height = 0;
        return;
    }
    Width = image.Width();
    Height = image.Height();
    if (_texture) {
        // The texture object is kept and only its image replaced, so pointers to it stay valid.
        _texture->SetImage(std::move(image));
        _texture->Apply();
    } else {
        _texture = std::make_unique<engine::Texture>(std::move(image));
        _texture->SetName("Label text");
    }
}

void LabelWidget::Fill(std::vector<WidgetQuad>& quads) {
    ProcessText();
    if (!_texture)
        return;
    // The text's own size, whatever Width and Height were set to since.
    Width = _texture->Width();
    Height = _texture->Height();
    const engine::Vector4 rect = DrawingDimensions();
    quads.push_back(AxisQuad(rect.x, rect.y, rect.z, rect.w, 0.f, 0.f, 1.f, 1.f));
}

void LabelWidget::Reflect(engine::TypeBuilder<LabelWidget>& type) {
    type.Field("Text", &LabelWidget::Text)
        .Field("FontSize", &LabelWidget::FontSize)
        .Field("Alignment", &LabelWidget::Alignment)
        .Field("MaxWidth", &LabelWidget::MaxWidth)
        .Field("SpacingY", &LabelWidget::SpacingY)
        .NotReflected("_rendered")
        .NotReflected("_texture")
        .Method("ProcessText", &LabelWidget::ProcessText);
}

} // namespace widgets
