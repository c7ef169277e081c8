/*
 * Holds the fixed tables that turn a shape or a task into art names and colours. Two maps give a
 * sprite stem for each small shape, one set for the sheet and one for the buttons, and the third
 * gives the colours of each copy task. The code has no logic beyond the small key helper, which
 * shifts task numbers to count from zero. DrawingPage::LoadTaskImage builds the same key by hand,
 * so both have to keep the same shift.
 */
#include "game/Scripts/Pages/Drawing/DataManager.h"

#include "game/Scripts/Pages/Drawing/GameTheme.h"

namespace gridgami {

namespace {

using enum GameColor;

// Lets the table below be written with task numbers from 1, as the task manager gives them, while
// the stored key counts from 0. Task 1 of a theme is stored under 0 and task 5 under 4.
DataManager::TaskKey Task(GameTheme theme, int number) {
    return {static_cast<std::int32_t>(theme), number - 1};
}

} // namespace

// The sheet's masks and the buttons number two triangle corners differently; both sets of art rely on it.
const std::map<GameFigure, std::string_view> DataManager::MasksMap{
    {GameFigure::SmallLeftTopSector, "mask_circle_1"},
    {GameFigure::SmallRightTopSector, "mask_circle_3"},
    {GameFigure::SmallRightBotSector, "mask_circle_4"},
    {GameFigure::SmallLeftBotSector, "mask_circle_2"},
    {GameFigure::SmallLeftTopTriangle, "mask_triangle_4"},
    {GameFigure::SmallRightTopTriangle, "mask_triangle_1"},
    {GameFigure::SmallRightBotTriangle, "mask_triangle_2"},
    {GameFigure::SmallLeftBotTriangle, "mask_triangle_3"},
    {GameFigure::SmallSquare, "mask_square"},
};

// The sectors carry the same numbers as in MasksMap, but the two left triangles are swapped:
// left-top is triangle_3 here and mask_triangle_4 there, left-bottom is triangle_4 here and
// mask_triangle_3 there. So one stem cannot be worked out from the other.
const std::map<GameFigure, std::string_view> DataManager::FigureImagesMap{
    {GameFigure::SmallLeftTopSector, "circle_1"},
    {GameFigure::SmallRightTopSector, "circle_3"},
    {GameFigure::SmallRightBotSector, "circle_4"},
    {GameFigure::SmallLeftBotSector, "circle_2"},
    {GameFigure::SmallLeftTopTriangle, "triangle_3"},
    {GameFigure::SmallRightTopTriangle, "triangle_1"},
    {GameFigure::SmallRightBotTriangle, "triangle_2"},
    {GameFigure::SmallLeftBotTriangle, "triangle_4"},
    {GameFigure::SmallSquare, "square"},
};

// Ten themes with five rows each, holding from one colour to five. The order inside a row matters,
// since it is the order of the buttons. LoadTaskImage gives no picture for a task without a row,
// so the page then opens free drawing even if the picture file exists; a new theme therefore needs
// all five rows. Of two rows with the same key the map keeps only one.
const std::map<DataManager::TaskKey, std::vector<GameColor>> DataManager::GamesColorsData{
    {Task(GameTheme::Aircraft, 1), {Red, Orange, Blue, Brown}},
    {Task(GameTheme::Aircraft, 2), {Blue, Yellow, Brown, Orange}},
    {Task(GameTheme::Aircraft, 3), {Blue, Brown, Red}},
    {Task(GameTheme::Aircraft, 4), {Red, White, Blue, Yellow}},
    {Task(GameTheme::Aircraft, 5), {Blue, Yellow}},

    {Task(GameTheme::Animals, 1), {White, Brown}},
    {Task(GameTheme::Animals, 2), {Orange, White}},
    {Task(GameTheme::Animals, 3), {Blue, White}},
    {Task(GameTheme::Animals, 4), {Orange, Brown}},
    {Task(GameTheme::Animals, 5), {Brown, White}},

    {Task(GameTheme::Birds, 1), {Yellow, Red}},
    {Task(GameTheme::Birds, 2), {White, Red, Orange}},
    {Task(GameTheme::Birds, 3), {Orange, White, Red}},
    {Task(GameTheme::Birds, 4), {Brown, White, Red}},
    {Task(GameTheme::Birds, 5), {Brown, Red, Orange}},

    {Task(GameTheme::Desserts, 1), {White, Red, Brown, Yellow, Blue}},
    {Task(GameTheme::Desserts, 2), {White, Yellow, Brown, Blue}},
    {Task(GameTheme::Desserts, 3), {Green, Red, Brown, White, Blue}},
    {Task(GameTheme::Desserts, 4), {Blue, Green, Red, Yellow}},
    {Task(GameTheme::Desserts, 5), {Red, White, Brown, Blue}},

    {Task(GameTheme::Food, 1), {Red, Brown, White, Green}},
    {Task(GameTheme::Food, 2), {Green, Red}},
    {Task(GameTheme::Food, 3), {Green, Red, Brown}},
    {Task(GameTheme::Food, 4), {Green, Blue}},
    {Task(GameTheme::Food, 5), {Green, Red}},

    {Task(GameTheme::Kitchen, 1), {Blue}},
    {Task(GameTheme::Kitchen, 2), {Red, Blue, Yellow}},
    {Task(GameTheme::Kitchen, 3), {Red, Brown}},
    {Task(GameTheme::Kitchen, 4), {Orange, Yellow}},
    {Task(GameTheme::Kitchen, 5), {White, Red, Yellow}},

    {Task(GameTheme::Plants, 1), {Green, Orange}},
    {Task(GameTheme::Plants, 2), {Red, Green, Blue, Yellow}},
    {Task(GameTheme::Plants, 3), {Green, Brown}},
    {Task(GameTheme::Plants, 4), {Green, Brown, White}},
    {Task(GameTheme::Plants, 5), {Green, Brown}},

    {Task(GameTheme::Ships, 1), {Brown, White, Red}},
    {Task(GameTheme::Ships, 2), {White, Blue, Red, Brown}},
    {Task(GameTheme::Ships, 3), {Orange, Blue, Red, Yellow}},
    {Task(GameTheme::Ships, 4), {Yellow, Red, Blue}},
    {Task(GameTheme::Ships, 5), {Brown, Red, White, Blue}},

    {Task(GameTheme::Transport, 1), {Yellow, Orange, Red, Blue}},
    {Task(GameTheme::Transport, 2), {Yellow, Blue, Orange, Brown}},
    {Task(GameTheme::Transport, 3), {Red, White, Blue, Brown}},
    {Task(GameTheme::Transport, 4), {Green, Blue, Yellow, Brown}},
    {Task(GameTheme::Transport, 5), {Orange, Blue, Red, Yellow, Brown}},

    {Task(GameTheme::Underwater, 1), {Brown, Green}},
    {Task(GameTheme::Underwater, 2), {Blue}},
    {Task(GameTheme::Underwater, 3), {Red, Orange}},
    {Task(GameTheme::Underwater, 4), {White, Blue}},
    {Task(GameTheme::Underwater, 5), {Red, Brown}},
};

} // namespace gridgami
