/*
 * Extends the start-up fixture for tests that open popups and follow their buttons. SetUp adds the
 * recording popup types, shared options and a launcher that stores addresses in opened.
 * LaunchWithTemplates then builds the app and hands it one template for each of the three popup
 * kinds. Much of this hangs on static state, so TearDown has to undo it for the next test.
 */
#include "tests/framework/support/NoticeScene.h"

#include "engine/application/Application.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/MoreGames/AppData.h"
#include "framework/Notifications/NewsHelper.h"
#include "framework/Pages/UIButtonSimpleBase.h"

namespace BrightloomLib::testing {

void NoticeScene::SetUp() {
    // The base has to go first: it clears the registry, which would drop the popup types
    // registered below.
    StartUpFixture::SetUp();
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    registry.Register<NoticeTextPopUp, TextPopUpBase>("NoticeTextPopUp");
    registry.Register<NoticeImagePopUp, ImagePopUpBase>("NoticeImagePopUp");
    registry.Register<NoticeSimpleImagePopUp, SimpleImagePopUpBase>("NoticeSimpleImagePopUp");
    options = std::make_shared<OptionsProviderBase>(store);
    EntryPointBase::Options = options;
    engine::Application::SetLauncher([this](const std::vector<std::string>& argv) {
        // Keeps just the last argument, so argv must not be empty. Returning true reports the
        // launch as done.
        opened.push_back(argv.back());
        return true;
    });
}

// root is null when the test built no app or has already called Restart; there is then no scene to
// destroy.
void NoticeScene::TearDown() {
    // The scene and the news helper let go of their pictures while the resource store is still there.
    if (root)
        Restart();
    NewsHelper::ResetInstance();
    // The launcher captures this fixture, so it must not stay installed after the test.
    engine::Application::SetLauncher({});
    AppData::Clear();
    StartUpFixture::TearDown();
    EntryPointBase::Options.reset();
}

// Gives the popup's object its name and one child per listed button, storing the child in the
// popup's own field. List order sets the names: for "Text", OkButton becomes "TextButton0" and
// CancelButton "TextButton1".
engine::SceneObject& NoticeScene::PopUpTemplate(const std::string& name, engine::Component& popup,
                                                std::initializer_list<engine::Ref<engine::SceneObject>*> buttons) {
    engine::SceneObject& object = popup.GetSceneObject();
    object.SetName(name);
    int index = 0;
    for (engine::Ref<engine::SceneObject>* button : buttons)
        *button = engine::Ref<engine::SceneObject>(
            &engine::SceneObject::Create(name + "Button" + std::to_string(index++), &object));
    return object;
}

ApplicationBase& NoticeScene::LaunchWithTemplates() {
    ApplicationBase& app = Build({});
    // Build ran the creation steps already; the templates only matter from the first popup on.
    auto& text = engine::SceneObject::Create("Text", templates).AddComponent<NoticeTextPopUp>();
    PopUpTemplate("Text", text, {&text.OkButton, &text.CancelButton});
    auto& image = engine::SceneObject::Create("Image", templates).AddComponent<NoticeImagePopUp>();
    PopUpTemplate("Image", image, {&image.YesButton, &image.CancelButton, &image.LaterButton, &image.CloseButton});
    auto& rate = engine::SceneObject::Create("RateUs", templates).AddComponent<NoticeSimpleImagePopUp>();
    PopUpTemplate("RateUs", rate, {&rate.YesButton, &rate.LaterButton, &rate.CancelButton});
    // The app refers to the templates' scene objects, which sit under the inactive templates
    // object and so stay asleep themselves.
    app.PopUpTemplate = engine::Ref<engine::SceneObject>(&text.GetSceneObject());
    app.ImagePopUpTemplate = engine::Ref<engine::SceneObject>(&image.GetSceneObject());
    app.RateUsTemplate = engine::Ref<engine::SceneObject>(&rate.GetSceneObject());
    Frames(1);
    return app;
}

// Calls the button's action directly, with no pointer input or hit test. A failed ASSERT leaves
// only this function, so the calling test carries on after it.
void NoticeScene::Click(engine::SceneObject* button) {
    ASSERT_NE(button, nullptr);
    UIButtonSimpleBase* component = button->GetComponent<UIButtonSimpleBase>();
    ASSERT_NE(component, nullptr) << button->Name() << " has no button";
    component->HandleUsersAction();
}

} // namespace BrightloomLib::testing
