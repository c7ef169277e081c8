#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/Layout/Position.h"
#include "framework/Pages/NavigationControl.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace BrightloomLib {

// What a page asks about its exercise and what happens when the page is finished: a data asset, loaded by
// TasksManagerAssets from the pack or made in code, not part of a scene. The repeat-assignment, home-button and
// navigation-button operations belong to the module host and do nothing here. Main thread only.
class TasksManagerBase : public engine::Object {
public:
    static constexpr std::string_view AssetTypeName = "TasksManagerBase";

    // Raised by CompleteExercise, for the module host: the exercise this manager set up is complete.
    engine::Event<TasksManagerBase&> ExerciseCompleted;

    virtual void SetRepeatAssignmentButton(engine::SceneObject* existingButton, std::function<void()> action,
                                           engine::Scene* scene, Position buttonPosition);
    virtual void SetRepeatAssignmentInteractable(bool interactable);
    virtual void SetNavigationButtons(const std::vector<engine::SceneObject*>& navigationButtons, engine::Scene* scene,
                                      Position homeButtonPosition);
    // What to do when the page is finished.
    virtual void OnGameFinish();
    virtual void SetPageBase(NavigationControl* pageBase);

    void InitRepeatAssignmentButton(std::function<void()> action, engine::Scene* scene, Position buttonPosition);
    void InitHomeButton(engine::Scene* scene, Position buttonPosition);
    void CompleteExercise();

protected:
    engine::Ref<NavigationControl> PageBase;
};

} // namespace BrightloomLib
