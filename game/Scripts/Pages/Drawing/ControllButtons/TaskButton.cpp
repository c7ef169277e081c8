/*
 * Links one button of the menu to its task: a tap saves the task number through the options, and
 * UpdateSprite picks the picture from the theme and number. Theme and TaskNumber must be set
 * before UpdateSprite is called, since changing them later redraws nothing.
 */
#include "game/Scripts/Pages/Drawing/ControllButtons/TaskButton.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/GameConsts.h"
#include "game/Scripts/OptionsProvider.h"
#include "widgets/assets/Atlas.h"

#include <string>

namespace gridgami {

void TaskButton::Reflect(engine::TypeBuilder<TaskButton>& type) {
    type.Field("Theme", &TaskButton::Theme)
        .Field("Background", &TaskButton::Background)
        .Field("TaskNumber", &TaskButton::TaskNumber)
        .Field("ButtonSimple", &TaskButton::ButtonSimple);
}

void TaskButton::Awake() {
    if (BrightloomLib::UIButtonSimple* button = ButtonSimple.Get())
        button->Click.Add(this, &TaskButton::OnButtonClick);
}

void TaskButton::OnDestroy() {
    // Takes back the subscription made in Awake, so that Click keeps no handler to a destroyed
    // component.
    if (BrightloomLib::UIButtonSimple* button = ButtonSimple.Get())
        button->Click.Remove(this, &TaskButton::OnButtonClick);
}

void TaskButton::OnButtonClick(engine::Object*, const engine::EventArgs&) {
    if (OptionsProvider* options = Application::AppOptions.get())
        options->SaveCurrentTaskNumber(TaskNumber);
}

int TaskButton::PictureNumber(GameTheme theme, int taskNumber) {
    return TaskPictureNumber(theme, taskNumber);
}

void TaskButton::UpdateSprite() {
    widgets::SpriteWidget* background = Background.Get();
    BrightloomLib::ResourcesLoaderBase* loader = BrightloomLib::EntryPointBase::ResourcesLoader.get();
    if (!background || !loader) {
        engine::Log::Error("The task button '" + GetSceneObject().Path() +
                           "' has no Background or no resource loader; it shows no picture.");
        // Leaves before either sprite property is touched, so the atlas and the name change
        // together or not at all.
        return;
    }
    // The atlas is chosen by theme alone, so the tasks of one theme share it.
    const std::string path =
        std::string(GameConsts::TaskButtonBgAtlasPath) + GameConsts::Format(GameConsts::TaskButtonBgAtlasExp, Theme);
    background->Atlas = loader->Load<widgets::Atlas>(path);
    // The name carries the picture's number, which may differ from the task's; a tap still saves
    // TaskNumber.
    background->SpriteName =
        GameConsts::Format(GameConsts::TaskButtonBgNameExp, ToLowerString(Theme), PictureNumber(Theme, TaskNumber));
}

} // namespace gridgami
