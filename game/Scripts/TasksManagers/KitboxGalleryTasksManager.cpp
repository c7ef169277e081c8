/*
 * Ends a gallery exercise with CompleteExercise in place of the inherited GoBack.
 */
#include "game/Scripts/TasksManagers/KitboxGalleryTasksManager.h"

namespace gridgami {

void KitboxGalleryTasksManager::OnGameFinish() {
    CompleteExercise();
}

} // namespace gridgami
