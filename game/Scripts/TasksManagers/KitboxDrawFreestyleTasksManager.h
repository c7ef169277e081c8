#pragma once

#include "game/Scripts/TasksManagers/GridgamiTasksManager.h"

namespace gridgami {

// A module host's exercise of drawing freely, whatever the page's argument says.
class KitboxDrawFreestyleTasksManager : public GridgamiTasksManager {
public:
    static constexpr std::string_view AssetTypeName = "KitboxDrawFreestyleTasksManager";

    std::int32_t GetDrawingMode(const engine::Boxed& arg) override;
    GameTheme GetDrawingTheme(const engine::Boxed& arg) override;
    std::int32_t GetTaskNumber(const engine::Boxed& arg) override;
    void OnGameFinish() override;
};

} // namespace gridgami
