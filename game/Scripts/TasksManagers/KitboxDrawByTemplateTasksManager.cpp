/*
 * Answers the drawing page from the Theme and TaskNumber fields in place of the argument's words,
 * and ends with CompleteExercise in place of going back.
 */
#include "game/Scripts/TasksManagers/KitboxDrawByTemplateTasksManager.h"

#include "framework/Kitbox/TasksManagerAssets.h"

namespace gridgami {

void KitboxDrawByTemplateTasksManager::Reflect(
    BrightloomLib::TasksManagerFields<KitboxDrawByTemplateTasksManager>& type) {
    type.Field("Theme", &KitboxDrawByTemplateTasksManager::Theme)
        .Field("TaskNumber", &KitboxDrawByTemplateTasksManager::TaskNumber);
}

std::int32_t KitboxDrawByTemplateTasksManager::GetDrawingMode(const engine::Boxed&) {
    // The same mode as in the text "1 Birds 3", the one that goes with a theme and a task.
    return 1;
}

GameTheme KitboxDrawByTemplateTasksManager::GetDrawingTheme(const engine::Boxed&) {
    return Theme;
}

std::int32_t KitboxDrawByTemplateTasksManager::GetTaskNumber(const engine::Boxed&) {
    return TaskNumber;
}

void KitboxDrawByTemplateTasksManager::OnGameFinish() {
    CompleteExercise();
}

} // namespace gridgami
