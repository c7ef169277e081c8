/*
 * Feeds scripted touch and mouse input to a reporter with a fixed rectangular area and checks
 * which pointer lists it raises, frame by frame. Input queued on the script takes effect at the
 * next Frame call, which steps the engine once and hands back what the Manipulated handler
 * collected as text. The order of input and Frame calls is therefore part of each expectation.
 */
#include "framework/Input/PointerManipulationReporterBase.h"

#include "engine/input/InputScript.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace BrightloomLib {
namespace {

// The area is the open rectangle 100 < x < 300, 100 < y < 200.
class BoxReporter : public PointerManipulationReporterBase {
protected:
    bool IsPointInner(engine::Vector3 p) const override { return p.x > 100 && p.x < 300 && p.y > 100 && p.y < 200; }
};

// Writes each pointer as id:action(x,delta x), with fractions cut off and y left out. An empty
// list becomes "[]", so a report with no pointers can be told from a frame without a report, which
// Frame returns as an empty vector.
std::string Describe(const std::vector<Pointer>& list) {
    std::string text;
    for (const Pointer& p : list) {
        const char* action = p.Action() == PointerActionEnum::Down ? "Down"
                             : p.Action() == PointerActionEnum::Up ? "Up"
                                                                   : "Move";
        if (!text.empty())
            text += ' ';
        text += std::to_string(p.Id()) + ":" + action + "(" + std::to_string(static_cast<int>(p.Position().x)) + "," +
                std::to_string(static_cast<int>(p.Delta().x)) + ")";
    }
    return text.empty() ? "[]" : text;
}

class ReporterTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so engine exists before this initialiser
    // creates the scene object that reporter refers to.
    ReporterTest() : reporter(engine::SceneObject::Create("Reporter").AddComponent<BoxReporter>()) {
        reporter.Manipulated.Add(
            [this](engine::Object*, std::vector<Pointer>& list) { reports.push_back(Describe(list)); });
    }
    std::vector<std::string> Frame() {
        engine.Step(1.0 / 60);
        // The exchange leaves reports empty, so each call returns just the reports of its own
        // step.
        return std::exchange(reports, {});
    }
    using Reports = std::vector<std::string>;

    engine::Engine engine;
    BoxReporter& reporter;
    engine::InputScript input;
    Reports reports;
};

TEST_F(ReporterTest, TouchesInsideAreReportedAndOneEmptyListFollowsTheLast) {
    EXPECT_EQ(Frame(), Reports{});
    input.TouchDown(3, {150, 150});
    EXPECT_EQ(Frame(), Reports{"3:Down(150,0)"});
    EXPECT_EQ(Frame(), Reports{"3:Move(150,0)"}) << "a stationary finger is a move";
    input.TouchMove(3, {170, 150});
    EXPECT_EQ(Frame(), Reports{"3:Move(170,20)"});
    input.TouchUp(3);
    // The lifted finger still fills the list in this frame, so the closing empty list comes one
    // frame later and is not repeated.
    EXPECT_EQ(Frame(), Reports{"3:Up(170,0)"});
    EXPECT_EQ(Frame(), Reports{"[]"});
    EXPECT_EQ(Frame(), Reports{});
}

TEST_F(ReporterTest, AFingerLiftedOutsideGivesNoUpOnlyTheEmptyList) {
    input.TouchDown(1, {150, 150});
    Frame();
    input.TouchMove(1, {400, 150});
    // x = 400 is beyond the right edge at 300, so the list is already empty in this frame. The
    // later release outside then adds nothing.
    EXPECT_EQ(Frame(), Reports{"[]"});
    input.TouchUp(1);
    EXPECT_EQ(Frame(), Reports{});
}

TEST_F(ReporterTest, TheMousePressesMovesLeavesReentersAndReleases) {
    input.MouseDown(0, {150, 150});
    EXPECT_EQ(Frame(), Reports{"-1:Down(150,0)"});
    EXPECT_EQ(Frame(), Reports{"-1:Move(150,0)"});
    input.MouseMove({180, 150});
    EXPECT_EQ(Frame(), Reports{"-1:Move(180,30)"});
    input.MouseMove({350, 150});
    // Unlike a touch, a held mouse that leaves the area ends with an Up. It carries the outside
    // position but a zero delta, not the 170 pixels moved since the last report. Coming back with
    // the button still held starts again with Down.
    EXPECT_EQ(Frame(), Reports{"-1:Up(350,0)"});
    EXPECT_EQ(Frame(), Reports{"[]"});
    input.MouseMove({120, 150});
    EXPECT_EQ(Frame(), Reports{"-1:Down(120,0)"});
    input.MouseMove({400, 400}).MouseUp(0);
    EXPECT_EQ(Frame(), Reports{"-1:Up(400,0)"});
    EXPECT_EQ(Frame(), Reports{"[]"});
}

TEST_F(ReporterTest, AQualifyingTouchHidesTheMouseAndEdgesAreOutside) {
    input.MouseDown(0, {150, 150}).TouchDown(2, {200, 150});
    EXPECT_EQ(Frame(), Reports{"2:Down(200,0)"});
    input.TouchUp(2);
    // Discards the frame in which finger 2 goes up. The mouse is still unreported after it, which
    // is why its first entry below is a Down and not a Move.
    Frame();
    input.TouchDown(4, {100, 150});
    // The touch on the edge does not qualify, so the held mouse is consulted now.
    EXPECT_EQ(Frame(), Reports{"-1:Down(150,0)"});
}

TEST_F(ReporterTest, AHandlerThatRemovesEntriesShortensTheListForLaterHandlers) {
    // Starts at a value the list cannot have here, so a final 0 proves that the last handler ran
    // and saw the cleared list.
    std::size_t seenByLater = 99;
    reporter.Manipulated.Add([](engine::Object*, std::vector<Pointer>& list) { list.clear(); });
    reporter.Manipulated.Add([&](engine::Object*, std::vector<Pointer>& list) { seenByLater = list.size(); });
    input.TouchDown(1, {150, 150}).TouchDown(2, {160, 150});
    Frame();
    EXPECT_EQ(seenByLater, 0u);
}

} // namespace
} // namespace BrightloomLib
