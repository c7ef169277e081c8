#include "app/ExerciseHost.h"

#include "app/StartPageOpener.h"
#include "engine/application/Application.h"
#include "engine/scene/SceneObject.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Kitbox/IModule.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Pages/PageBase.h"
#include "game/Scripts/TasksManagers/KitboxDrawByTemplateTasksManager.h"
#include "game/Scripts/TasksManagers/KitboxDrawFreestyleTasksManager.h"
#include "game/Scripts/TasksManagers/KitboxGalleryTasksManager.h"
#include "game/Scripts/TasksManagers/ModuleStarter.h"

#include <cstdio>

namespace gridgami::app {
namespace {

std::unique_ptr<GridgamiTasksManager> ManagerFor(const Exercise& exercise) {
    switch (exercise.Type) {
    case Exercise::Kind::Copy: {
        auto manager = std::make_unique<KitboxDrawByTemplateTasksManager>();
        manager->Theme = exercise.Theme;
        manager->TaskNumber = exercise.TaskNumber;
        return manager;
    }
    case Exercise::Kind::Free:
        return std::make_unique<KitboxDrawFreestyleTasksManager>();
    case Exercise::Kind::Gallery:
        break;
    }
    return std::make_unique<KitboxGalleryTasksManager>();
}

std::string PageNameOf(const Exercise& exercise) {
    return exercise.Type == Exercise::Kind::Gallery ? "GalleryPage" : "DrawingPage";
}

} // namespace

ExerciseHost::ExerciseHost(const Exercise& exercise) : _exercise(exercise), _manager(ManagerFor(exercise)) {
    // The exercise's page is the app's start page, so nothing of the menus shows on the way to it. The root has
    // not collected its pages yet; they are its children.
    BrightloomLib::EntryPointBase::Preparing = [name = PageNameOf(exercise)](BrightloomLib::EntryPointBase& root) {
        ModuleStarter().PrepareApp(root);
        for (BrightloomLib::NavigationControl* page :
             root.GetSceneObject().GetComponentsInChildren<BrightloomLib::NavigationControl>(true))
            if (page->GetSceneObject().Name() == name)
                root.SetStartPage(page->GetSceneObject());
    };
    _listening = _manager->ExerciseCompleted.AddScoped([this](BrightloomLib::TasksManagerBase&) { OnCompleted(); });
}

ExerciseHost::~ExerciseHost() {
    BrightloomLib::EntryPointBase::Preparing = nullptr;
}

std::string ExerciseHost::Begin() {
    const std::string name = PageNameOf(_exercise);
    std::string error;
    BrightloomLib::PageBase* page = StartPageOpener::Find("--exercise", name, error);
    auto* module = dynamic_cast<BrightloomLib::IModule*>(page);
    if (!page)
        return error;
    if (!module)
        return "--exercise: the page " + name + " takes no task manager";
    // The start page is navigated to in the root's Start, before the first frame, and asks its manager at once.
    module->SetTasksManager(_manager.get());
    _page = engine::Ref<BrightloomLib::NavigationControl>(page);
    return {};
}

void ExerciseHost::AfterFrame(bool quitRequested) {
    BrightloomLib::NavigationControllerBase* navigation = BrightloomLib::EntryPointBase::NavigationController.get();
    const BrightloomLib::NavigationControl* active = navigation ? navigation->ActivPage() : nullptr;
    if (!_reached) {
        _reached = active && active == _page.Get();
        return;
    }
    // Going back from the start page quits the app, which is how the gallery is left.
    if (!_completed && (active != _page.Get() || quitRequested))
        _manager->OnGameFinish();
}

void ExerciseHost::OnCompleted() {
    if (_completed)
        return;
    _completed = true;
    std::fputs((std::string(CompleteLine) + "\n").c_str(), stdout);
    std::fflush(stdout);
    engine::Application::Quit();
}

} // namespace gridgami::app
