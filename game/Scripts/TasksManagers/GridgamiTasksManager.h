#pragma once

#include "engine/core/Boxed.h"
#include "framework/Kitbox/TasksManagerBase.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"

#include <cstdint>
#include <string_view>

namespace gridgami {

// The game's own task manager: the drawing page's argument says what to draw, as the text "mode theme task"
// ("1 Birds 3") or the integer 0 for free drawing, and finishing goes back behind the loading page.
class GridgamiTasksManager : public BrightloomLib::TasksManagerBase {
public:
    static constexpr std::string_view AssetTypeName = "GridgamiTasksManager";

    // The words of arg's text, split at every single space. Throw std::invalid_argument, naming the argument,
    // for a word that is missing or is not what it must be: a decimal integer, or a theme name in exact case.
    virtual std::int32_t GetDrawingMode(const engine::Boxed& arg);
    virtual GameTheme GetDrawingTheme(const engine::Boxed& arg);
    virtual std::int32_t GetTaskNumber(const engine::Boxed& arg);

    void OnGameFinish() override;
};

} // namespace gridgami
