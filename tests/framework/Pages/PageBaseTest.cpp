/*
 * Checks that a page keeps its panel's clip region equal to the whole screen, as (0, 0, width,
 * height), through each size change.
 */
#include "framework/Pages/PageBase.h"

#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Panel.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

TEST(PageBaseTest, ThePageClipFollowsEveryResize) {
    engine::Engine engine;
    engine::Screen::SetSize(1280, 800);
    engine::SceneObject& object = engine::SceneObject::Create("Page");
    // The panel is added first, so PageBase finds it on the object.
    auto& panel = object.AddComponent<widgets::Panel>();
    object.AddComponent<PageBase>();
    EXPECT_EQ(panel.Clipping, widgets::PanelClipping::AlphaClip);
    struct Case {
        int Width;
        int Height;
    };
    for (const Case c : {Case{1280, 800}, Case{1920, 1080}, Case{640, 900}}) {
        engine::Screen::SetSize(c.Width, c.Height);
        EXPECT_EQ(panel.BaseClipRegion,
                  engine::Vector4(0, 0, static_cast<float>(c.Width), static_cast<float>(c.Height)))
            << c.Width << " x " << c.Height;
    }
    // The screen size is static and outlives this test, so it is put back.
    engine::Screen::SetSize(1280, 800);
}

} // namespace
} // namespace BrightloomLib
