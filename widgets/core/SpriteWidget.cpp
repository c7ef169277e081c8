/*
 * Draws a named atlas sprite by looking it up and passing its uv, size and border to
 * AppendSpriteQuads. Fill stores a snapshot of the inputs it built from, and ContentChanged
 * compares the current inputs with it to tell whether the quads are out of date. Texture and blend
 * mode come from the atlas, with fallbacks when none is set.
 */
#include "widgets/core/SpriteWidget.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/SpriteGeometry.h"

#include <algorithm>
#include <cmath>

namespace widgets {

const AtlasSprite* SpriteWidget::GetAtlasSprite() const {
    const widgets::Atlas* atlas = Atlas.Get();
    return atlas ? atlas->GetSprite(SpriteName) : nullptr;
}

void SpriteWidget::MakePixelPerfect() {
    const AtlasSprite* sprite = GetAtlasSprite();
    if (!sprite)
        return;
    if (Type == SpriteType::Sliced) {
        // The size only grows, up to the two borders side by side: borders of 12 and 10.5 raise a
        // width of 10 to 23 but leave 40 alone.
        Width = std::max(Width, static_cast<int>(std::ceil(sprite->Border.x + sprite->Border.z)));
        Height = std::max(Height, static_cast<int>(std::ceil(sprite->Border.y + sprite->Border.w)));
        return;
    }
    Width = static_cast<int>(std::lround(sprite->Rect.width));
    Height = static_cast<int>(std::lround(sprite->Rect.height));
}

engine::Ref<engine::Texture> SpriteWidget::MainTexture() const {
    const widgets::Atlas* atlas = Atlas.Get();
    return atlas ? atlas->GetTexture() : nullptr;
}

engine::BlendMode SpriteWidget::Blend() const {
    const widgets::Atlas* atlas = Atlas.Get();
    return atlas ? atlas->GetMaterial().Blend() : engine::BlendMode::Alpha;
}

SpriteWidget::Content SpriteWidget::CurrentContent() const {
    const widgets::Atlas* atlas = Atlas.Get();
    // The values follow the member order of Content. An input that affects the quads must be in
    // here, or changing it will not be noticed by ContentChanged.
    return {atlas ? atlas->Id() : engine::ObjectId{}, SpriteName, Type, Flip, FillCenter, SnapToPixels};
}

bool SpriteWidget::ContentChanged() const {
    return CurrentContent() != _built;
}

bool SpriteWidget::SnapsToPixels() const {
    if (SnapToPixels)
        return true;
    // The border matters only to a sliced sprite, so other types skip the atlas lookup.
    const AtlasSprite* sprite = Type == SpriteType::Sliced ? GetAtlasSprite() : nullptr;
    return sprite &&
           (sprite->Border.x > 0.f || sprite->Border.y > 0.f || sprite->Border.z > 0.f || sprite->Border.w > 0.f);
}

void SpriteWidget::Fill(std::vector<WidgetQuad>& quads) {
    // Stored before the early returns, so a build that yields no quads also counts as up to date
    // and is not seen as changed again.
    _built = CurrentContent();
    const widgets::Atlas* atlas = Atlas.Get();
    if (!atlas || SpriteName.empty())
        return;
    const AtlasSprite* sprite = atlas->GetSprite(SpriteName);
    if (!sprite) {
        // Fill can run many times with the same missing name; remembering the last one reported
        // keeps the log from repeating it.
        if (_reportedMissing != SpriteName) {
            engine::Log::Warning("SpriteWidget on '" + GetSceneObject().Path() + "': atlas '" + atlas->Name() +
                                 "' has no sprite '" + SpriteName + "'");
            _reportedMissing = SpriteName;
        }
        return;
    }
    const SpriteSource source{atlas->UvRect(*sprite), sprite->Rect.Size(), sprite->Border};
    AppendSpriteQuads(quads, DrawingDimensions(), source, Type, Flip, FillCenter);
}

bool SpriteWidget::SetAnimatedString(std::string_view property, std::string_view value) {
    // Only the sprite name is handled here; other properties go to the base class. The new name is
    // picked up through ContentChanged.
    if (property != "spriteName")
        return Widget::SetAnimatedString(property, value);
    SpriteName = value;
    return true;
}

void SpriteWidget::Reflect(engine::TypeBuilder<SpriteWidget>& type) {
    type.Field("Atlas", &SpriteWidget::Atlas)
        .Field("SpriteName", &SpriteWidget::SpriteName)
        .Field("Type", &SpriteWidget::Type)
        .Field("Flip", &SpriteWidget::Flip)
        .Field("FillCenter", &SpriteWidget::FillCenter)
        .Field("SnapToPixels", &SpriteWidget::SnapToPixels)
        .NotReflected("_built")
        .NotReflected("_reportedMissing")
        .Method("MakePixelPerfect", &SpriteWidget::MakePixelPerfect);
}

} // namespace widgets
