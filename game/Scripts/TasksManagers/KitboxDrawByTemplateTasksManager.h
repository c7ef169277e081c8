#pragma once

#include "game/Scripts/TasksManagers/GridgamiTasksManager.h"

namespace BrightloomLib {
template <class T>
class TasksManagerFields;
}

namespace gridgami {

// A module host's exercise of copying one task picture: the asset names it, whatever the page's argument says.
class KitboxDrawByTemplateTasksManager : public GridgamiTasksManager {
public:
    static constexpr std::string_view AssetTypeName = "KitboxDrawByTemplateTasksManager";

    static void Reflect(BrightloomLib::TasksManagerFields<KitboxDrawByTemplateTasksManager>& type);

    GameTheme Theme = GameTheme::Aircraft;
    // 1 to 5.
    std::int32_t TaskNumber = 0;

    std::int32_t GetDrawingMode(const engine::Boxed& arg) override;
    GameTheme GetDrawingTheme(const engine::Boxed& arg) override;
    std::int32_t GetTaskNumber(const engine::Boxed& arg) override;
    void OnGameFinish() override;
};

} // namespace gridgami
