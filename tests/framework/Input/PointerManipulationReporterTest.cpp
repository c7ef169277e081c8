/*
 * Checks that a reporter placed below a clipping panel takes its sensitive area from that panel,
 * in screen pixels. Build sets up the screen, a main camera, the UI root and a board with an
 * optional panel, then puts the reporter on a child of the board. The tests queue input, step with
 * Frame and inspect copies of the reported lists. Build has to run before anything touches the
 * reporter member.
 */
#include "framework/Input/PointerManipulationReporter.h"

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/UIRoot.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace BrightloomLib {
namespace {

// On a 1280 × 800 screen, under a UIRoot seen by the main camera, the panel's region (10, −20, 400 × 300) at
// local position (30, 40) covers the open screen rectangle 480 < x < 880, 270 < y < 570.
class PanelReporterTest : public ::testing::Test {
protected:
    void Build(widgets::PanelClipping clipping, bool withPanel = true, float scale = 1.f) {
        engine::Screen::SetSize(1280, 800);
        // The camera and root are made on the first call and reused later, so a test can call
        // Build again and get a second board under the same root.
        if (!root) {
            engine::SceneObject& camera = engine::SceneObject::Create("Camera");
            camera.GetTransform().SetPosition({0, 0, -10});
            camera.AddComponent<engine::Camera>().IsMain = true;
            root = &engine::SceneObject::Create("UI Root");
            root->AddComponent<widgets::UIRoot>();
        }
        engine::SceneObject& board = engine::SceneObject::Create("Board", root);
        board.GetTransform().SetLocalScale({scale, scale, 1});
        board.GetTransform().SetLocalPosition({30, 40, 0});
        if (withPanel) {
            widgets::Panel& panel = board.AddComponent<widgets::Panel>();
            panel.Clipping = clipping;
            panel.BaseClipRegion = {10, -20, 400, 300};
        }
        engine::SceneObject& child = engine::SceneObject::Create("Reporter", &board);
        reporter = &child.AddComponent<PointerManipulationReporter>();
        reporter->Manipulated.Add([this](engine::Object* sender, std::vector<Pointer>& list) {
            // The handler reads the member when it runs, so this also fails if a reporter from an
            // earlier Build raises the event.
            EXPECT_EQ(sender, reporter);
            // Stores a copy, because the list belongs to the reporter and handlers receive it by
            // reference.
            reports.push_back(list);
        });
    }
    std::vector<std::vector<Pointer>> Frame() {
        engine.Step(1.0 / 60);
        return std::exchange(reports, {});
    }

    // Declared before engine, so the capture is in place when the engine is constructed and
    // outlasts its destruction.
    engine::LogCapture log;
    engine::Engine engine;
    engine::SceneObject* root = nullptr;
    engine::InputScript input;
    PointerManipulationReporter* reporter = nullptr;
    std::vector<std::vector<Pointer>> reports;
};

TEST_F(PanelReporterTest, TheAreaIsTheOpenClipRectangleInScreenPixels) {
    Build(widgets::PanelClipping::SoftClip);
    struct Case {
        engine::Vector2 point;
        bool inside;
    };
    // The first two points lie one pixel inside opposite corners. The next four after the centre
    // point sit exactly on an edge, for example x = 480, and count as outside.
    const Case cases[] = {
        {{481, 271}, true},  {{879, 569}, true},  {{680, 420}, true},  {{480, 420}, false},
        {{880, 420}, false}, {{680, 270}, false}, {{680, 570}, false}, {{100, 100}, false},
    };
    for (const Case& c : cases) {
        input.TouchDown(7, c.point);
        const auto got = Frame();
        ASSERT_EQ(got.size(), c.inside ? 1u : 0u) << c.point.x << "," << c.point.y;
        if (c.inside) {
            ASSERT_EQ(got[0].size(), 1u);
            EXPECT_EQ(got[0][0].Id(), 7);
            EXPECT_EQ(got[0][0].Action(), PointerActionEnum::Down);
            EXPECT_EQ(got[0][0].Position(), engine::Vector3(c.point.x, c.point.y, 0));
        }
        input.TouchUp(7);
        // One frame delivers the Up and the next the empty list. Without both, that trailing empty
        // list would be counted as a report in the following case.
        Frame();
        Frame();
    }
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

TEST_F(PanelReporterTest, AScaledPanelCoversWhereItIsDrawnNotItsUnitsAsPixels) {
    // At half scale the region is 200 × 150 centred at (30 + 5, 40 − 10) from the screen centre:
    // 575 < x < 775, 355 < y < 505.
    Build(widgets::PanelClipping::SoftClip, true, 0.5f);
    struct Case {
        engine::Vector2 point;
        bool inside;
    };
    // All three outside points fall within the full-size rectangle 480 < x < 880, 270 < y < 570,
    // so they would be reported if the panel's units were taken as pixels.
    const Case cases[] = {
        {{576, 356}, true}, {{774, 504}, true}, {{500, 300}, false}, {{800, 420}, false}, {{675, 540}, false}};
    for (const Case& c : cases) {
        input.TouchDown(4, c.point);
        EXPECT_EQ(Frame().size(), c.inside ? 1u : 0u) << c.point.x << "," << c.point.y;
        input.TouchUp(4);
        Frame();
        Frame();
    }
}

TEST_F(PanelReporterTest, AFingerDraggedOutAndBackInLosesOnlyTheFramesOutside) {
    Build(widgets::PanelClipping::AlphaClip);
    input.TouchDown(1, {500, 300});
    // The at calls throw when nothing was reported, which fails the test instead of reading past
    // the end of a vector.
    ASSERT_EQ(Frame().at(0).at(0).Action(), PointerActionEnum::Down);
    // 900 is past the right edge at 880, while y stays inside.
    input.TouchMove(1, {900, 300});
    const auto out = Frame();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].empty()) << "one empty report while the only finger is out";
    EXPECT_TRUE(Frame().empty());
    input.TouchMove(1, {520, 300});
    const auto back = Frame();
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0].size(), 1u);
    EXPECT_EQ(back[0][0].Action(), PointerActionEnum::Move) << "touches carry no press state in the reporter";
}

TEST_F(PanelReporterTest, WithoutAClippingPanelItSaysWhyAndReportsNothing) {
    struct Case {
        bool withPanel;
        const char* message;
    };
    const Case cases[] = {{false, "Can not find drag and drop panel."}, {true, "must use clipping"}};
    for (const Case& c : cases) {
        Build(widgets::PanelClipping::None, c.withPanel);
        // Presses both a finger and the mouse at the centre of what would be the area, so the
        // silence cannot come from a missed point.
        input.TouchDown(2, {680, 420}).MouseDown(0, {680, 420});
        EXPECT_TRUE(Frame().empty()) << c.message;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << c.message;
        // Releases both pointers so that neither is still held when the next case builds its
        // board.
        input.TouchUp(2).MouseUp(0);
        Frame();
        // Removes this case's board before the next Build. From here the reporter member must not
        // be used until Build assigns it again.
        engine::DestroyImmediate(reporter->GetSceneObject().Parent());
    }
}

} // namespace
} // namespace BrightloomLib
