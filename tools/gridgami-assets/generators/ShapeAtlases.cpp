/*
 * Builds two atlases by going through the shapes and drawable colours and pairing each generated
 * name with its image. The names come from the same functions that follow the game's patterns, and
 * the finished atlas goes in through the context, which also feeds the contact sheets.
 */
#include "tools/gridgami-assets/generators/ShapeAtlases.h"

#include "tools/gridgami-assets/art/SvgTemplate.h"

namespace gridgami::pipeline {

void BuildSheetAtlas(BuildContext& context) {
    Atlas atlas(SheetAtlasPath);
    // The atlas receives a clone, so the image held by context.placed stays there.
    for (const ShapeNames& shape : Shapes())
        for (const std::string& color : DrawableColorNames())
            atlas.Add({PlacedShapeSprite(shape, color), context.placed.Get(shape.figure, color).Clone()});
    context.AddAtlas(atlas);
}

void BuildPickerAtlas(BuildContext& context) {
    Atlas atlas(PickerAtlasPath);
    for (const ShapeNames& shape : Shapes()) {
        for (const std::string& color : DrawableColorNames())
            atlas.Add({ShapeButtonSprite(shape, color), context.shapes.Button(shape, color)});
        // The sprite suffix and the glow colour are separate names: "lightBlue" is drawn with
        // "GlowBlue".
        atlas.Add({ShapeHighlightSprite(shape, "light"), context.shapes.Highlight(shape, "Glow")});
        atlas.Add({ShapeHighlightSprite(shape, "lightBlue"), context.shapes.Highlight(shape, "GlowBlue")});
    }
    const SvgTemplate colorButton = SvgTemplate::Load(context.Art() / "pickers" / "color_button.svg");
    for (const std::string& color : DrawableColorNames())
        atlas.Add({ColorButtonSprite(color), colorButton.Render(context.palette.TemplateValuesFor(color), 112, 112)});
    const SvgTemplate ring = SvgTemplate::Load(context.Art() / "pickers" / "color_highlight.svg");
    // The ring is 144 a side against the button's 112, which leaves 16 on each side when both are
    // centred.
    atlas.Add({"color_highlight", ring.Render(context.palette.TemplateValues(), 144, 144)});
    context.AddAtlas(atlas);
}

} // namespace gridgami::pipeline
