/*
 * Runs the whole asset build: it loads the palette and shape art, passes one shared BuildContext
 * through the generators in turn, and writes the pack at the end. Sound rendering starts first on
 * another thread and is joined when its files are added. The other generators run one after
 * another on the calling thread, so the pack needs no locking here.
 */
#include "tools/gridgami-assets/generators/PackBuilder.h"

#include "tools/gridgami-assets/core/Files.h"
#include "tools/gridgami-assets/generators/Animations.h"
#include "tools/gridgami-assets/generators/BuildContext.h"
#include "tools/gridgami-assets/generators/Catalogue.h"
#include "tools/gridgami-assets/generators/InterfaceArt.h"
#include "tools/gridgami-assets/generators/SceneFiles.h"
#include "tools/gridgami-assets/generators/ShapeAtlases.h"
#include "tools/gridgami-assets/generators/Sounds.h"
#include "tools/gridgami-assets/generators/TaskArt.h"
#include "tools/gridgami-assets/generators/TasksManagers.h"
#include "tools/gridgami-assets/generators/TextAtlases.h"

#include <future>
#include <optional>

namespace gridgami::pipeline {
namespace {

void AddFonts(BuildContext& context) {
    // The pack name uses the file name alone, so the folder a font is read from does not matter,
    // but the two fonts need different file names.
    for (const auto& font : {context.fonts.rounded, context.fonts.wide})
        context.pack.AddFile("Fonts/" + font.filename().string(), ReadBinaryFile(font), true);
}

// The artwork's scale coefficient, which the layout scaler reads by the resource path "ScalingRules".
void AddScalingRules(BuildContext& context) {
    context.pack.AddFile("ScalingRules.json", ReadBinaryFile(context.assets / "ScalingRules.json"), true);
}

} // namespace

void BuildPack(const Options& options) {
    // The music takes the longest and needs nothing the art needs; it renders while the art is drawn.
    std::future<RenderedSounds> sounds = std::async(std::launch::async, RenderSounds, options.assets);
    ResourcePack pack;
    std::optional<ContactSheets> sheets;
    if (options.contactSheets)
        sheets.emplace(*options.contactSheets);
    // The order is fixed by what each constructor takes: shapes need the palette, and placed
    // shapes need the shapes. All three must be built before they are moved into the context.
    Palette palette = Palette::Load(options.assets / "art" / "palette.json");
    ShapeArt shapes(options.assets / "art", palette);
    PlacedShapes placed(shapes);
    BuildContext context{options.assets,
                         {options.fontRounded, options.fontWide},
                         std::move(palette),
                         std::move(shapes),
                         std::move(placed),
                         pack,
                         sheets ? &*sheets : nullptr};

    BuildSheetAtlas(context);
    BuildPickerAtlas(context);
    BuildTaskArt(context);
    BuildInterfaceArt(context);
    BuildTextAtlases(context);
    AddAnimations(context);
    AddTasksManagers(context);
    // get() waits for the rendering to finish and rethrows its error here. If an earlier generator
    // throws, the future's destructor still waits for that thread before the exception leaves.
    AddSounds(context, sounds.get());
    AddFonts(context);
    AddScalingRules(context);
    AddSceneFiles(options.assets, pack);
    AddCatalogue(options.assets, pack);

    // The output path is first used here, after all generators have succeeded, which is why a
    // failed build does not touch the old pack.
    pack.Write(options.output);
}

} // namespace gridgami::pipeline
