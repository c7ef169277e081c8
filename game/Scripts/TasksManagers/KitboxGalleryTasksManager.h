#pragma once

#include "game/Scripts/TasksManagers/GridgamiTasksManager.h"

namespace gridgami {

// A module host's gallery exercise: the pages read their argument as the game does; finishing tells the host.
class KitboxGalleryTasksManager : public GridgamiTasksManager {
public:
    static constexpr std::string_view AssetTypeName = "KitboxGalleryTasksManager";

    void OnGameFinish() override;
};

} // namespace gridgami
