/*
 * Answers the drawing page with the same three constants whatever the argument, and ends with
 * CompleteExercise.
 */
#include "game/Scripts/TasksManagers/KitboxDrawFreestyleTasksManager.h"

namespace gridgami {

std::int32_t KitboxDrawFreestyleTasksManager::GetDrawingMode(const engine::Boxed&) {
    // The mode of free drawing, as the argument 0 gives.
    return 0;
}

GameTheme KitboxDrawFreestyleTasksManager::GetDrawingTheme(const engine::Boxed&) {
    return GameTheme::Aircraft;
}

std::int32_t KitboxDrawFreestyleTasksManager::GetTaskNumber(const engine::Boxed&) {
    return 0;
}

void KitboxDrawFreestyleTasksManager::OnGameFinish() {
    CompleteExercise();
}

} // namespace gridgami
