/*
 * Supplies the base behaviour of a task manager: the button operations and OnGameFinish have empty
 * bodies, SetPageBase keeps the page reference for derived classes, and CompleteExercise raises
 * ExerciseCompleted with this manager as its argument.
 */
#include "framework/Kitbox/TasksManagerBase.h"

namespace BrightloomLib {

void TasksManagerBase::SetRepeatAssignmentButton(engine::SceneObject*, std::function<void()>, engine::Scene*,
                                                 Position) {}

void TasksManagerBase::SetRepeatAssignmentInteractable(bool) {}

void TasksManagerBase::SetNavigationButtons(const std::vector<engine::SceneObject*>&, engine::Scene*, Position) {}

void TasksManagerBase::OnGameFinish() {}

void TasksManagerBase::SetPageBase(NavigationControl* pageBase) {
    PageBase = engine::Ref<NavigationControl>(pageBase);
}

// This and InitHomeButton are not virtual, so a call through the base class stays without effect.
void TasksManagerBase::InitRepeatAssignmentButton(std::function<void()>, engine::Scene*, Position) {}

void TasksManagerBase::InitHomeButton(engine::Scene*, Position) {}

void TasksManagerBase::CompleteExercise() {
    ExerciseCompleted.Raise(*this);
}

} // namespace BrightloomLib
