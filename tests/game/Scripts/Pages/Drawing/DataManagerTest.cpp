/*
 * Pins down the game's lookup tables: the colour buttons of each task and the sprite name stems of
 * each shape. The tests check the tables for gaps and extra entries as well as for sample values,
 * then join stems and colours into full sprite names as a caller would.
 */
#include "game/Scripts/Pages/Drawing/DataManager.h"

#include "game/Scripts/GameConsts.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace gridgami {
namespace {

TEST(DataManager, EveryThemeHasExactlyFiveColourListsUnderTaskIndexesZeroToFour) {
    // Ten themes with five tasks each. Since the loop below finds each theme and index pair, this
    // count leaves no room for stray keys.
    EXPECT_EQ(DataManager::GamesColorsData.size(), 50u);
    for (std::size_t theme = 0; theme < EnumNames<GameTheme>::Values.size(); ++theme) {
        const auto themeValue = static_cast<std::int32_t>(theme);
        for (std::int32_t index = 0; index < TasksPerTheme; ++index) {
            const auto found = DataManager::GamesColorsData.find({themeValue, index});
            // An assertion that stops the test, because the iterator is dereferenced next.
            ASSERT_NE(found, DataManager::GamesColorsData.end()) << "theme " << theme << " task index " << index;
            const std::vector<GameColor>& colors = found->second;
            EXPECT_FALSE(colors.empty());
            // A set drops duplicates, so a colour listed twice makes it smaller than the list.
            EXPECT_EQ(std::set<GameColor>(colors.begin(), colors.end()).size(), colors.size()) << "a repeated button";
            for (GameColor color : colors)
                EXPECT_TRUE(IsDrawable(color)) << ToString(color);
        }
        // The indexes just outside 0 to 4 must be absent, which catches a table keyed by task
        // numbers from 1 to 5.
        EXPECT_FALSE(DataManager::GamesColorsData.contains({themeValue, -1}));
        EXPECT_FALSE(DataManager::GamesColorsData.contains({themeValue, TasksPerTheme}));
    }
}

TEST(DataManager, ColourListsKeepButtonOrder) {
    using enum GameColor;
    struct Case {
        GameTheme Theme;
        int Task;
        std::vector<GameColor> Colors;
    };
    // Comparing vectors is sensitive to order, so the same colours in another order fail.
    const Case cases[] = {
        {GameTheme::Kitchen, 1, {Blue}},
        {GameTheme::Aircraft, 1, {Red, Orange, Blue, Brown}},
        {GameTheme::Desserts, 3, {Green, Red, Brown, White, Blue}},
        {GameTheme::Transport, 5, {Orange, Blue, Red, Yellow, Brown}},
        {GameTheme::Underwater, 5, {Red, Brown}},
    };
    for (const Case& c : cases) {
        // Task numbers start at 1 and the keys at 0: Transport task 5 is found under index 4.
        EXPECT_EQ(DataManager::GamesColorsData.at({static_cast<std::int32_t>(c.Theme), c.Task - 1}), c.Colors)
            << ToString(c.Theme) << " " << c.Task;
    }
}

TEST(DataManager, ShapeSpriteStemsNameMasksAndButtonsApart) {
    struct Case {
        GameFigure Figure;
        std::string_view Mask;
        std::string_view Button;
    };
    // The numbers in mask and button names are not interchangeable. The left top triangle has mask
    // 4 but button 3, and the left bottom triangle has mask 3 but button 4, while the other shapes
    // agree. A stem must therefore come from its own map and not be derived from the other.
    const Case cases[] = {
        {GameFigure::SmallLeftTopSector, "mask_circle_1", "circle_1"},
        {GameFigure::SmallRightTopSector, "mask_circle_3", "circle_3"},
        {GameFigure::SmallRightBotSector, "mask_circle_4", "circle_4"},
        {GameFigure::SmallLeftBotSector, "mask_circle_2", "circle_2"},
        {GameFigure::SmallLeftTopTriangle, "mask_triangle_4", "triangle_3"},
        {GameFigure::SmallRightTopTriangle, "mask_triangle_1", "triangle_1"},
        {GameFigure::SmallRightBotTriangle, "mask_triangle_2", "triangle_2"},
        {GameFigure::SmallLeftBotTriangle, "mask_triangle_3", "triangle_4"},
        {GameFigure::SmallSquare, "mask_square", "square"},
    };
    // Equal sizes mean that the maps hold no shape beyond the nine listed.
    EXPECT_EQ(DataManager::MasksMap.size(), std::size(cases));
    EXPECT_EQ(DataManager::FigureImagesMap.size(), std::size(cases));
    for (const Case& c : cases) {
        EXPECT_EQ(DataManager::MasksMap.at(c.Figure), c.Mask) << ToString(c.Figure);
        EXPECT_EQ(DataManager::FigureImagesMap.at(c.Figure), c.Button) << ToString(c.Figure);
    }
    // None has no sprite, so calling at() with it throws; callers have to rule it out first.
    EXPECT_FALSE(DataManager::MasksMap.contains(GameFigure::None));
    EXPECT_FALSE(DataManager::FigureImagesMap.contains(GameFigure::None));
}

TEST(DataManager, SpriteNamesBuildFromStemsAndLowerCaseColours) {
    // A mask name is joined directly from stem and colour, whereas a button name goes through a
    // pattern that adds the "cut_" prefix.
    const std::string mask =
        std::string(DataManager::MasksMap.at(GameFigure::SmallLeftTopTriangle)) + "_" + ToLowerString(GameColor::Red);
    EXPECT_EQ(mask, "mask_triangle_4_red");
    const std::string_view button = DataManager::FigureImagesMap.at(GameFigure::SmallLeftTopTriangle);
    EXPECT_EQ(GameConsts::Format(GameConsts::DrawingFigureButtonExp, button, ToLowerString(GameColor::Salat)),
              "cut_triangle_3_salat");
    // The lit button has no colour; its pattern takes one argument, the stem with "_light" already
    // attached.
    EXPECT_EQ(GameConsts::Format(GameConsts::DrawingFigureButtonLightExp, std::string(button) + "_light"),
              "cut_triangle_3_light");
}

} // namespace
} // namespace gridgami
