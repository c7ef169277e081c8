/*
 * Shows the current theme's tasks and opens the drawing page for the tapped one. OnNavigatedTo
 * dresses the buttons in the theme held by the shared options, OnNavigatedToCompleted starts
 * listening to them, and OnNavigatedFrom stops. A click carries no task itself: OnButtonClick
 * reads theme and number back from the options.
 */
#include "game/Scripts/Pages/MenuTask/MenuTaskPage.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/OptionsProvider.h"

namespace gridgami {

using BrightloomLib::EntryPointBase;

void MenuTaskPage::Reflect(engine::TypeBuilder<MenuTaskPage>& type) {
    type.Field("MainPage", &MenuTaskPage::MainPage).Field("TaskButtonList", &MenuTaskPage::TaskButtonList);
}

// The parts are separated by single spaces and the drawing page depends on their order. Task 3
// gives "1 ", then the theme's name from ToString, then " 3".
std::string MenuTaskPage::DrawingArgument(GameTheme theme, int taskNumber) {
    return "1 " + ToString(theme) + " " + std::to_string(taskNumber);
}

void MenuTaskPage::OnNavigatedTo(const engine::Boxed& arg) {
    PageBase::OnNavigatedTo(arg);
    const OptionsProvider* options = Application::AppOptions.get();
    // Read on each visit, because the theme may have changed since the last one; without options
    // the page falls back to Aircraft.
    const GameTheme theme = options ? options->GetCurrentTheme() : GameTheme::Aircraft;
    for (const engine::Ref<TaskButton>& button : TaskButtonList)
        if (TaskButton* task = button.Get()) {
            // Set before UpdateSprite, which has to see the new theme.
            task->Theme = theme;
            task->UpdateSprite();
        }
}

// Subscribes only once the navigation has completed, so a tap during the change of pages does not
// reach this page. Each call must be paired with OnNavigatedFrom.
void MenuTaskPage::OnNavigatedToCompleted() {
    PageBase::OnNavigatedToCompleted();
    for (const engine::Ref<TaskButton>& button : TaskButtonList)
        if (const TaskButton* task = button.Get(); task && task->ButtonSimple)
            task->ButtonSimple->Click.Add(this, &MenuTaskPage::OnButtonClick);
}

void MenuTaskPage::OnNavigatedFrom() {
    for (const engine::Ref<TaskButton>& button : TaskButtonList)
        if (const TaskButton* task = button.Get(); task && task->ButtonSimple)
            task->ButtonSimple->Click.Remove(this, &MenuTaskPage::OnButtonClick);
    PageBase::OnNavigatedFrom();
}

// The tapped button has stored its number already (it subscribed first), so the options name the task.
void MenuTaskPage::OnButtonClick(engine::Object*, const engine::EventArgs&) {
    const OptionsProvider* options = Application::AppOptions.get();
    BrightloomLib::NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
    // All three are needed: options for the argument, the controller to navigate and the page to
    // open.
    if (!options || !controller || !MainPage) {
        engine::Log::Error("MenuTaskPage '" + GetSceneObject().Path() + "' cannot open the drawing page");
        return;
    }
    controller->NavitageTo(MainPage->GetLink(),
                           engine::Boxed(DrawingArgument(options->GetCurrentTheme(), options->CurrentTaskNumber())),
                           EntryPointBase::LoadPage::LoadingPage);
}

} // namespace gridgami
