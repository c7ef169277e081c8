/*
 * Checks that UIImageButtonSimple swaps the sprite name of the widget beside it while a pointer is
 * down, and puts the normal name back however the press ends. Each case sets the names, runs the
 * scene to a press and then lets go in its own way.
 */
#include "framework/Pages/UIImageButtonSimple.h"

#include "engine/application/Application.h"
#include "engine/core/Log.h"
#include "tests/framework/support/GuardedButtonScene.h"

#include <functional>
#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

using testing::GuardedButtonScene;

TEST(UIImageButtonSimple, ShowsThePressedSpriteOnlyWhileHeld) {
    struct Case {
        const char* Name;
        std::string NormalSpriteName;
        // Ends the press: by lifting the finger, by deactivating the button, or by a pause and
        // return of the app.
        std::function<void(GuardedButtonScene&)> LetGo;
        std::string Normal;
    };
    const Case cases[] = {
        {"released", "button_back", [](auto& s) { s.Script.TouchUp(0); }, "button_back"},
        {"deactivated while held", "button_back", [](auto& s) { s.Root->Find("A")->SetActive(false); }, "button_back"},
        {"the app back from a pause", "button_back",
         [](auto&) {
             engine::Application::ReportPause(true);
             engine::Application::ReportPause(false);
         },
         "button_back"},
        {"no normal name keeps the sprite's own", "", [](auto& s) { s.Script.TouchUp(0); }, "button_home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GuardedButtonScene scene;
        engine::SceneObject& object = scene.AddButtonObject("A", 400, 900);
        auto& sprite = object.AddComponent<widgets::SpriteWidget>();
        sprite.SpriteName = "button_home";
        auto& image = object.AddComponent<UIImageButtonSimple>();
        image.NormalSpriteName = c.NormalSpriteName;
        image.PressedSpriteName = "button_back_pressed";
        // Gives the component time to start, when it takes over the sprite: "button_home" becomes
        // "button_back", or stays if no normal name is set.
        scene.Until(0.5);
        EXPECT_EQ(sprite.SpriteName, c.Normal);
        scene.At(1, [&] { scene.Script.TouchDown(0, {400, 900}); });
        EXPECT_EQ(sprite.SpriteName, "button_back_pressed");
        scene.At(1.5, [&] { c.LetGo(scene); });
        EXPECT_EQ(sprite.SpriteName, c.Normal);
        // Lifts the finger in the cases where LetGo left it down.
        scene.At(2, [&] { scene.Script.TouchUp(0); });
    }
}

TEST(UIImageButtonSimple, WithoutASpriteWidgetItSaysSoAndIgnoresPresses) {
    GuardedButtonScene scene;
    engine::SceneObject& object = scene.AddButtonObject("A", 400, 900);
    object.AddComponent<UIImageButtonSimple>().PressedSpriteName = "button_back_pressed";
    // One message is expected in total, so the press and the release must not add to it.
    engine::LogCapture log;
    scene.At(1, [&] { scene.Script.TouchDown(0, {400, 900}); });
    scene.At(1.5, [&] { scene.Script.TouchUp(0); });
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"UIImageButtonSimple 'Root/A' has no sprite widget to swap"});
}

} // namespace
} // namespace BrightloomLib
