#pragma once

#include "engine/core/Ref.h"
#include "engine/resources/AssetRef.h"
#include "widgets/assets/Atlas.h"
#include "widgets/core/SpriteType.h"
#include "widgets/core/Widget.h"

#include <string>
#include <string_view>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

// A sprite of an atlas drawn over the widget's rectangle. An unknown sprite name draws nothing and is logged
// once per name. Owned by its scene object; main thread only.
class SpriteWidget : public Widget {
public:
    engine::AssetRef<widgets::Atlas> Atlas;
    std::string SpriteName;
    SpriteType Type = SpriteType::Simple;
    SpriteFlip Flip = SpriteFlip::Nothing;
    // Sliced only: whether the middle of the nine-slice is drawn.
    bool FillCenter = true;
    // Corners rounded to whole pixels while the sprite is upright, so sprites laid edge to edge (cells of a grid)
    // meet without a pixel between them wherever their edges fall. Bordered nine-slices always are.
    bool SnapToPixels = false;

    // The atlas entry of SpriteName, or null; valid this frame only.
    const AtlasSprite* GetAtlasSprite() const;
    // Sizes the widget to the sprite's pixels (a sliced sprite keeps its size, grown to fit its border).
    void MakePixelPerfect();

    engine::Ref<engine::Texture> MainTexture() const override;
    engine::BlendMode Blend() const override;
    // "spriteName" switches SpriteName, so clips can swap the picture; "alpha" as every widget.
    bool SetAnimatedString(std::string_view property, std::string_view value) override;

    static void Reflect(engine::TypeBuilder<SpriteWidget>& type);

protected:
    void Fill(std::vector<WidgetQuad>& quads) override;
    bool ContentChanged() const override;
    // A nine-slice's pieces meet inside it; SnapToPixels for the rest.
    bool SnapsToPixels() const override;

private:
    struct Content {
        engine::ObjectId Atlas;
        std::string SpriteName;
        SpriteType Type = SpriteType::Simple;
        SpriteFlip Flip = SpriteFlip::Nothing;
        bool FillCenter = true;
        bool SnapToPixels = false;
        friend bool operator==(const Content&, const Content&) = default;
    };

    Content CurrentContent() const;

    Content _built;
    std::string _reportedMissing;
};

} // namespace widgets
