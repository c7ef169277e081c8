#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/UIRoot.h"

#include <gtest/gtest.h>

namespace BrightloomLib::testing {

// An engine on a headless screen (1920 x 1200 unless told) with a main orthographic camera of size 1 looking at
// a UIRoot, so one widget unit under the root is one screen pixel and the root sits at the screen centre. The
// screen goes back to its size when the test ends.
class UIScene : public ::testing::Test {
protected:
    explicit UIScene(int width = 1920, int height = 1200) {
        engine::Screen::SetSize(width, height);
        engine::SceneObject& camera = engine::SceneObject::Create("Camera");
        camera.GetTransform().SetPosition({0.f, 0.f, -10.f});
        camera.AddComponent<engine::Camera>().IsMain = true;
        Root = &engine::SceneObject::Create("UI Root");
        Root->AddComponent<widgets::UIRoot>();
    }
    ~UIScene() override { engine::Screen::SetSize(1280, 800); }

    // Resizes the screen and runs the frame in which layouts follow.
    void Resize(int width, int height) {
        engine::Screen::SetSize(width, height);
        TheEngine.RunFrames(1);
    }

    engine::Engine TheEngine;
    engine::SceneObject* Root = nullptr;
};

} // namespace BrightloomLib::testing
