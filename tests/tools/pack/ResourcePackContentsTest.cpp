/*
 * Reads the finished resource pack as a plain zip and compares its contents with what the game
 * will ask for. SetUpTestSuite opens the archive once and fills four static maps and sets, which
 * the tests then share; nothing reads the zip after that. Most tests build a list of names from
 * the game's constants and tables and hand it to ExpectSprites or look it up among the entries.
 * The last ones go deeper: scene files are compared byte for byte with the assets, button sizes
 * with those of their pressed looks, and the atlas pixels are searched for art cut off at its
 * edges.
 */
#include "engine/image/PngCodec.h"
#include "game/Scripts/GameConsts.h"
#include "game/Scripts/Pages/Drawing/DataManager.h"
#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>
#include <zip.h>

namespace gridgami {
namespace {

// Opens the pack the build wrote and checks every name the game builds from its patterns, computed here from the
// game's own tables rather than from the pipeline's helpers, so a naming slip in either shows.
class ResourcePackContents : public testing::Test {
protected:
    // Runs once before the first test of the suite, so the pack is read and its atlases parsed a
    // single time.
    static void SetUpTestSuite() {
        int error = 0;
        // ZIP_CHECKCONS makes libzip run additional consistency checks while opening, so a damaged
        // archive fails here and not in a later test.
        zip_t* archive = zip_open(GRIDGAMI_RESOURCE_PACK, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        ASSERT_NE(archive, nullptr) << "cannot open " << GRIDGAMI_RESOURCE_PACK << " as a zip, error " << error;
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            // The name belongs to the archive and is gone after zip_close, so it is copied into a
            // string.
            const std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
            entries.insert(name);
            const bool sceneFile = name.starts_with("scenes/") || name.starts_with("prefabs/");
            // Only atlas folders and scene files have their contents read. For fonts, sounds and
            // other entries the name recorded above is enough.
            if (!name.starts_with("Graphics/Atlases/") && !sceneFile)
                continue;
            zip_stat_t stat;
            // The size reported here is the uncompressed one, which is what the buffer has to
            // hold.
            zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
            std::vector<std::uint8_t> bytes(stat.size);
            zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            // zip_fread returns the number of bytes read, or -1 on failure, so a short read and an
            // error both fail this comparison.
            ASSERT_EQ(zip_fread(file, bytes.data(), stat.size), static_cast<zip_int64_t>(stat.size));
            zip_fclose(file);
            // Dropping the ending gives an atlas description and its texture the same key:
            // Common.atlas and Common.png both become Graphics/Atlases/Common/Common. Scene files
            // keep their full entry name instead.
            const std::string path = name.substr(0, name.rfind('.'));
            if (sceneFile)
                sceneFiles[name] = std::string(bytes.begin(), bytes.end());
            else if (name.ends_with(".atlas"))
                atlases[path] = nlohmann::json::parse(bytes);
            else if (name.ends_with(".png"))
                textures[path] = std::move(bytes);
        }
        zip_close(archive);
    }

    // Checks that the names are present but allows further sprites. A failed ASSERT leaves only
    // this helper, so the calling test goes on with its next check.
    static void ExpectSprites(const std::string& atlasPath, const std::vector<std::string>& names) {
        ASSERT_TRUE(entries.contains(atlasPath + ".png")) << atlasPath;
        // Must come before the lookup below, because operator[] on the map would add an empty
        // description for an unknown path.
        ASSERT_TRUE(atlases.contains(atlasPath)) << atlasPath;
        const nlohmann::json& atlas = atlases[atlasPath];
        // Takes the part after the last slash, so Graphics/Atlases/Sheet/Sheet must refer to
        // Sheet.png in the same folder.
        EXPECT_EQ(atlas["texture"], atlasPath.substr(atlasPath.rfind('/') + 1) + ".png");
        std::set<std::string> present;
        for (const nlohmann::json& sprite : atlas["sprites"])
            present.insert(sprite["name"].get<std::string>());
        for (const std::string& name : names)
            EXPECT_TRUE(present.contains(name)) << atlasPath << " lacks " << name;
    }

    // Names of all the pack's entries, endings included, also of those whose contents are not
    // kept.
    static inline std::set<std::string> entries;
    // Parsed descriptions, keyed by the entry's path without its ending.
    static inline std::map<std::string, nlohmann::json> atlases;
    static inline std::map<std::string, std::vector<std::uint8_t>> textures; // atlas PNGs by resource path
    static inline std::map<std::string, std::string> sceneFiles;             // by entry name
};

TEST_F(ResourcePackContents, SheetAtlasHoldsEveryPlacedShapeInEveryColour) {
    std::vector<std::string> names;
    for (const auto& [figure, stem] : DataManager::MasksMap)
        for (const GameColor color : DrawableColors)
            names.push_back(std::string(stem) + "_" + ToLowerString(color));
    // Nine stems in fourteen colours make 126 names. Without this count, a table that lost rows
    // would shorten the list and the test would still pass.
    EXPECT_EQ(names.size(), 9u * 14u);
    ExpectSprites("Graphics/Atlases/Sheet/Sheet", names);
}

TEST_F(ResourcePackContents, PickerAtlasHoldsShapeButtonsHighlightsAndColourButtons) {
    std::vector<std::string> names;
    for (const auto& [figure, stem] : DataManager::FigureImagesMap) {
        for (const GameColor color : DrawableColors)
            names.push_back(GameConsts::Format(GameConsts::DrawingFigureButtonExp, stem, ToLowerString(color)));
        // One highlight name is formatted for each shape, without a colour, and two endings turn
        // it into the two sprites expected.
        const std::string light = GameConsts::Format(GameConsts::DrawingFigureButtonLightExp, stem);
        names.push_back(light + "_light");
        names.push_back(light + "_lightBlue");
    }
    for (const GameColor color : DrawableColors)
        names.push_back("cut_color_" + ToLowerString(color));
    ExpectSprites("Graphics/Atlases/Pickers/Pickers", names);
}

TEST_F(ResourcePackContents, EveryThemeHasItsTaskPicturesButtonsCardAndTitle) {
    for (const std::string_view themeName : EnumNames<GameTheme>::Values) {
        // The names come from the enum's own table, so each is expected to parse back; the result
        // is dereferenced without a check.
        const GameTheme theme = *ParseEnum<GameTheme>(themeName);
        const std::string lower = ToLowerString(theme);
        std::vector<std::string> buttons;
        // Tasks are numbered from 1 up to and including TasksPerTheme.
        for (int task = 1; task <= TasksPerTheme; ++task) {
            const std::string texture = GameConsts::Format(GameConsts::DrawingTasksPathExp, lower) +
                                        GameConsts::Format(GameConsts::DrawingTaskExp, lower, task);
            EXPECT_TRUE(entries.contains(texture + ".png")) << texture;
            // The design uses the same file pattern as the picture, so the two share their name
            // and differ only in folder and ending, .txt against .png.
            const std::string design = GameConsts::Format(GameConsts::DrawingTaskDesignsPathExp, lower) +
                                       GameConsts::Format(GameConsts::DrawingTaskExp, lower, task);
            EXPECT_TRUE(entries.contains(design + ".txt")) << design;
            buttons.push_back(GameConsts::Format(GameConsts::TaskButtonBgNameExp, lower, task));
        }
        // All the buttons of a theme are looked for in one atlas. Its name is formatted from the
        // enum value itself, whereas the sprite names use the lower-case form.
        ExpectSprites(std::string(GameConsts::TaskButtonBgAtlasPath) +
                          GameConsts::Format(GameConsts::TaskButtonBgAtlasExp, theme),
                      buttons);
        const std::string card =
            std::string(GameConsts::ThemeImagesPath) + std::string(GameConsts::ThemeImageNamePrefix) + lower;
        EXPECT_TRUE(entries.contains(card + ".png")) << card;
    }
}

TEST_F(ResourcePackContents, EveryLanguageAtlasHoldsTheSameTextSprites) {
    // The least that each language must have: these four, a title for every theme and the ten
    // digits.
    std::vector<std::string> names{"singular_suffix", "plural_suffix", "childlock_hold", "childlock_hold_2s"};
    for (const std::string_view theme : EnumNames<GameTheme>::Values)
        names.push_back(std::string(GameConsts::ThemeButtonNamePrefix) + ToLowerString(*ParseEnum<GameTheme>(theme)));
    for (int digit = 0; digit <= 9; ++digit)
        names.push_back(std::to_string(digit));
    // Filled from the first language, en, and then compared with the others as a whole set. That
    // also catches a sprite that only some languages have, which ExpectSprites would let pass.
    std::set<std::string> reference;
    for (const char* code : {"en", "de", "fr", "sp", "it", "pt", "ru", "he"}) {
        SCOPED_TRACE(code);
        // The language code appears twice, once in the folder and once in the file name. Each
        // data() is appended as a C string, so LocalizedAtlasName has to be null-terminated.
        const std::string path = std::string(GameConsts::TaskButtonBgAtlasPath) +
                                 GameConsts::LocalizedAtlasName.data() + code + "/" +
                                 GameConsts::LocalizedAtlasName.data() + code;
        ExpectSprites(path, names);
        std::set<std::string> present;
        for (const nlohmann::json& sprite : atlases[path]["sprites"])
            present.insert(sprite["name"].get<std::string>());
        if (reference.empty())
            reference = present;
        EXPECT_EQ(present, reference);
    }
}

TEST_F(ResourcePackContents, InterfaceArtSoundsAndFontsArePresent) {
    // Names are compared letter by letter, so a spelling such as RadiobuttonBotomBackground has to
    // be the same here and in the atlas.
    ExpectSprites("Graphics/Atlases/Common/Common", {std::string(GameConsts::GalleryBgName),
                                                     std::string(GameConsts::GalleryLightBgName),
                                                     "music",
                                                     "music_no",
                                                     "unmarkedStar",
                                                     "unmarkedStar_last",
                                                     "hand",
                                                     "button_play",
                                                     "button_back",
                                                     "button_home",
                                                     "button_done",
                                                     "button_eraser",
                                                     "button_eraser_active",
                                                     "arrow_up",
                                                     "arrow_down",
                                                     "button_yes",
                                                     "button_no",
                                                     "button_close",
                                                     "button_delete",
                                                     "mode_copy",
                                                     "mode_free",
                                                     "mode_gallery",
                                                     "button_more_apps",
                                                     "button_rate_us",
                                                     "gallery_empty",
                                                     "popup_background",
                                                     "toast_background",
                                                     "RadiobuttonTopBackground",
                                                     "RadiobuttonBotomBackground",
                                                     "radio_off",
                                                     "radio_on",
                                                     "markedStar",
                                                     "markedStar_last",
                                                     "popup_save",
                                                     "popup_delete",
                                                     "popup_rate",
                                                     "popup_info",
                                                     "loading_spinner"});
    ExpectSprites("Graphics/Atlases/Board/Board",
                  {"cell_cursor", "sparkle_yellow", "sparkle_pink", "sparkle_mint", "sparkle_orange"});
    // These are looked up by full entry name, ending included, and only their presence is checked.
    for (const char* name :
         {"Sounds/main_activity_bg_sound.wav", "Sounds/menu_activity_bg_sound.wav", "Sounds/menu_slider_sound.wav",
          "Sounds/place_shape_sound.wav", "Sounds/erase_sound.wav", "Sounds/click.wav", "Sounds/star.wav",
          "Sounds/copy_match_sound.wav", "Graphics/Textures/ChildLock/balloon.png",
          "Graphics/Textures/Splash/splash_background.png", "Graphics/Textures/Loading/loading_background.png",
          "Graphics/Textures/Menu/menu_background.png", "Graphics/Textures/Board/sheet_background.png",
          "Animations/Hints/TapHandHint.controller", "Animations/Hints/SwipeHandHint.controller",
          "Animations/Hints/DragHandHint.controller", "Animations/Progress/ProgressStar.controller",
          "Fonts/ComicNeue-Bold.otf", "Fonts/DejaVuSans-Bold.ttf"})
        EXPECT_TRUE(entries.contains(name)) << name;
}

// The installed game has no assets folder: every scene and prefab it opens must be in the pack as written.
TEST_F(ResourcePackContents, HoldsEverySceneAndPrefabOfTheAssetsUnchanged) {
    std::map<std::string, std::string> sources;
    for (const char* folder : {"scenes", "prefabs"}) {
        const std::filesystem::path root = std::filesystem::path(GRIDGAMI_ASSETS_DIR) / folder;
        // A folder that does not exist is skipped, since the directory iterator would throw on it.
        if (!std::filesystem::exists(root))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            // Binary mode keeps line endings as they are on disk, which the exact comparison below
            // needs.
            std::ifstream in(entry.path(), std::ios::binary);
            // Rebuilds the name used in the pack, for example scenes/board/board.json.
            // generic_string gives forward slashes on every platform, as the entry names have.
            sources[std::string(folder) + "/" + std::filesystem::relative(entry.path(), root).generic_string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    // Guards against a wrong assets path: with no sources found, two empty maps would compare
    // equal.
    ASSERT_TRUE(sources.contains("scenes/main.json"));
    // Comparing the whole maps reports a file missing from the pack, one the assets do not have
    // and one whose bytes differ.
    EXPECT_EQ(sceneFiles, sources);
}

// UIImageButtonSimple swaps a button's sprite for its pressed look in place, so both must be the same size.
TEST_F(ResourcePackContents, EveryCommonButtonHasAPressedLookOfItsOwnSize) {
    const std::string atlasPath = "Graphics/Atlases/Common/Common";
    ASSERT_TRUE(atlases.contains(atlasPath));
    std::map<std::string, std::pair<int, int>> sizes;
    for (const nlohmann::json& sprite : atlases[atlasPath]["sprites"])
        sizes[sprite["name"]] = {sprite["width"], sprite["height"]};
    for (const char* button :
         {"button_play", "button_back", "button_home", "button_done", "button_eraser", "button_eraser_active",
          "arrow_up", "arrow_down", "button_yes", "button_no", "button_close", "button_delete", "button_more_apps",
          "button_rate_us", "music", "music_no", "mode_copy", "mode_free", "mode_gallery"}) {
        // The pressed look is found by its ending: button_play needs button_play_pressed in the
        // same atlas.
        const auto pressed = sizes.find(std::string(button) + "_pressed");
        ASSERT_NE(pressed, sizes.end()) << button;
        // If the plain button itself were missing, operator[] would supply 0 by 0, which does not
        // match a pressed look of any real size.
        EXPECT_EQ(pressed->second, sizes[button]) << button;
    }
}

// Art whose drawing or soft shadow runs past its rectangle is cut off with a hard edge; it must fade out inside.
// Only the sheet's shapes and the popup backdrop (a flat fill stretched over the screen) reach their edges, and
// the pieces of a radio-button background meet.
TEST_F(ResourcePackContents, NoSpriteIsClippedAtItsEdges) {
    // The comparison below is strict, so an alpha of 0, 1 or 2 on an edge passes and 3 fails.
    constexpr int FaintestVisibleAlpha = 3;
    // Each exemption covers one side of one sprite. The top piece may touch its bottom edge, for
    // example, but its left, right and top edges are still checked.
    const std::set<std::pair<std::string, char>> joining{{"RadiobuttonTopBackground", 'B'},
                                                         {"RadiobuttonBotomBackground", 'T'},
                                                         {"RadiobuttonMiddleBackground", 'B'},
                                                         {"RadiobuttonMiddleBackground", 'T'}};
    // With no atlases loaded, the loop below would check nothing and the test would pass.
    ASSERT_FALSE(atlases.empty());
    for (const auto& [path, atlas] : atlases) {
        if (path == "Graphics/Atlases/Sheet/Sheet")
            continue;
        ASSERT_TRUE(textures.contains(path)) << path;
        // Each texture is decoded once and then serves all the sprites of its atlas.
        const engine::DecodeResult image = engine::PngCodec::Decode(textures[path]);
        ASSERT_TRUE(image) << path << ": " << image.Error();
        for (const nlohmann::json& sprite : atlas["sprites"]) {
            const std::string name = sprite["name"];
            const int x = sprite["x"], y = sprite["y"], width = sprite["width"], height = sprite["height"];
            // A pixel takes four bytes with alpha last, so the alpha of column 10 is byte 43 of
            // its row.
            const auto alpha = [&](int px, int py) { return image.Value().Row(py)[px * 4 + 3]; };
            // Holds the strongest alpha found on each side, so a single visible pixel is enough to
            // fail that side.
            std::map<char, int> edge{{'L', 0}, {'R', 0}, {'B', 0}, {'T', 0}};
            for (int i = 0; i < width; ++i) {
                // Row y is taken as the bottom edge and y + height - 1 as the top: a sprite at y 5
                // and 10 high has its bottom in row 5 and its top in row 14.
                edge['B'] = std::max<int>(edge['B'], alpha(x + i, y));
                edge['T'] = std::max<int>(edge['T'], alpha(x + i, y + height - 1));
            }
            // The corner pixels are read again here, so a visible corner counts against both sides
            // that meet in it.
            for (int i = 0; i < height; ++i) {
                edge['L'] = std::max<int>(edge['L'], alpha(x, y + i));
                edge['R'] = std::max<int>(edge['R'], alpha(x + width - 1, y + i));
            }
            if (path == "Graphics/Atlases/Popup/Popup" && name == "Shadow")
                continue;
            for (const auto& [side, value] : edge) {
                // Skips only the exempt side; the sprite's other sides go on to the check.
                if (joining.contains({name, side}))
                    continue;
                EXPECT_LT(value, FaintestVisibleAlpha) << path << " " << name << " reaches its " << side << " edge";
            }
        }
    }
}

} // namespace
} // namespace gridgami
