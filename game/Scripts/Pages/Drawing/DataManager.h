#pragma once

#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "game/Scripts/Pages/Drawing/GameFigure.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace gridgami {

// The game's fixed tables. They are filled during static initialisation and never change, so read them from
// anything that runs after main has started, on any thread.
class DataManager {
public:
    // Sprite stem of a shape placed on the sheet; the sprite is stem + "_" + lower-case colour. No entry for None.
    static const std::map<GameFigure, std::string_view> MasksMap;
    // Image stem of a shape button; the sprite is "cut_" + stem + "_" + lower-case colour and the highlight
    // "cut_" + stem + "_light" or "_lightBlue". No entry for None.
    static const std::map<GameFigure, std::string_view> FigureImagesMap;

    // Key: (theme value, task number - 1). The colours offered while copying that task, in button order; the
    // first is selected when the task opens.
    using TaskKey = std::pair<std::int32_t, std::int32_t>;
    static const std::map<TaskKey, std::vector<GameColor>> GamesColorsData;
};

} // namespace gridgami
