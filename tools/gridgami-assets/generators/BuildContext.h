#pragma once

#include "tools/gridgami-assets/art/Palette.h"
#include "tools/gridgami-assets/art/PlacedShapes.h"
#include "tools/gridgami-assets/art/ShapeArt.h"
#include "tools/gridgami-assets/pack/ContactSheets.h"
#include "tools/gridgami-assets/pack/ResourcePack.h"

#include <filesystem>
#include <optional>

namespace gridgami::pipeline {

struct FontFiles {
    std::filesystem::path rounded; // Latin scripts
    std::filesystem::path wide;    // scripts the rounded font lacks (Cyrillic, Hebrew)
};

// What every generator reads and writes. Lives for one run of the program.
struct BuildContext {
    std::filesystem::path assets;
    FontFiles fonts;
    Palette palette;
    ShapeArt shapes;
    PlacedShapes placed;
    ResourcePack& pack;
    ContactSheets* sheets = nullptr; // only with --contact-sheet

    std::filesystem::path Art() const { return assets / "art"; }

    // Adds the atlas to the pack and, when asked for, to the contact sheets.
    BuiltAtlas AddAtlas(const Atlas& atlas) {
        BuiltAtlas built = pack.AddAtlas(atlas);
        if (sheets != nullptr)
            sheets->AddAtlas(atlas.Path(), built);
        return built;
    }
};

} // namespace gridgami::pipeline
