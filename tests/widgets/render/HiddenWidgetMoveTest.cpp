/*
 * Checks that a widget changed while it cannot be seen is drawn correctly once it shows again.
 * Each case supplies three steps, hide, move and show, and a frame is drawn after each of them.
 * The last frame is compared with the first, with a redraw from scratch and with a stored image.
 */
#include "tests/support/GoldenImage.h"
#include "tests/widgets/support/WidgetFixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace widgets::testing {
namespace {

// What a case does to the scene: the arrow sits under the panel "Faded", the frame beside it is always seen.
struct Pieces {
    engine::Camera* Camera = nullptr;
    Panel* Faded = nullptr;
    SpriteWidget* Arrow = nullptr;
};

struct HiddenMove {
    const char* Golden;
    void (*Hide)(Pieces&);
    void (*Move)(Pieces&);
    void (*Show)(Pieces&);

    // Lets the test framework print a case by its name instead of its raw bytes.
    friend void PrintTo(const HiddenMove& c, std::ostream* out) { *out << c.Golden; }
};

constexpr int CulledLayer = 5;

const HiddenMove Cases[] = {
    {"widgets/hidden_move_faded_panel", [](Pieces& p) { p.Faded->Alpha = 0; },
     [](Pieces& p) {
         p.Arrow->GetTransform().SetLocalPosition({-14.f, 10.f, 0.f});
     },
     [](Pieces& p) { p.Faded->Alpha = 1; }},
    // 0.25 world units are 6 pixels on a screen 48 pixels high.
    {"widgets/hidden_move_camera", [](Pieces& p) { p.Faded->Alpha = 0; },
     [](Pieces& p) {
         p.Camera->GetTransform().SetPosition({0.25f, 0.f, -10.f});
     },
     [](Pieces& p) { p.Faded->Alpha = 1; }},
    {"widgets/hidden_move_culled_layer",
     [](Pieces& p) {
         p.Arrow->GetSceneObject().SetLayer(CulledLayer);
         // Clears the bit of the arrow's layer alone, so the frame sprite stays visible. Showing
         // sets all bits again, and the arrow can stay on its layer.
         p.Camera->CullingMask = ~(1 << CulledLayer);
     },
     [](Pieces& p) {
         p.Arrow->GetTransform().SetLocalPosition({-14.f, 10.f, 0.f});
     },
     [](Pieces& p) { p.Camera->CullingMask = -1; }},
};

class HiddenWidgetMoveTest : public WidgetFixture, public ::testing::WithParamInterface<HiddenMove> {
protected:
    HiddenWidgetMoveTest() {
        Panel& faded = AddPanel("Faded", 1);
        pieces = {CameraObject->GetComponent<engine::Camera>(), &faded,
                  &AddSprite("arrow", -12.f, -4.f, 16, 16, &faded.GetSceneObject())};
        AddSprite("frame", 12.f, 0.f, 16, 16);
    }

    // Every widget rebuilt from its fields and the whole screen drawn again: what the frame must look like.
    engine::Image FullRedraw() {
        for (Widget* widget : Root->GetComponentsInChildren<Widget>(true))
            widget->MarkAsChanged();
        TheRenderer.RequestFullRedraw();
        return Frame();
    }

    Pieces pieces;
};

TEST_P(HiddenWidgetMoveTest, AWidgetMovedWhileHiddenShowsAtItsNewPlace) {
    const HiddenMove& c = GetParam();
    const engine::Image before = Frame();
    c.Hide(pieces);
    // Draws the hidden state before anything moves. Without this frame, hiding and moving would
    // reach the renderer as one change.
    Frame();
    c.Move(pieces);
    Frame();
    c.Show(pieces);
    const engine::Image shown = Frame();
    // Guards against a move that has no visible effect, which would let the next check pass for
    // nothing.
    EXPECT_NE(shown, before);
    EXPECT_EQ(shown, FullRedraw());
    EXPECT_TRUE(gridgami::testing::MatchesGolden(shown, c.Golden));
}

INSTANTIATE_TEST_SUITE_P(Widgets, HiddenWidgetMoveTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<HiddenMove>& info) {
                             // sizeof counts the closing null character, hence the -1. Cutting the
                             // prefix leaves names such as "camera", without the slash that test
                             // names may not contain, so a new case must use the same prefix.
                             return std::string(info.param.Golden).substr(sizeof("widgets/hidden_move_") - 1);
                         });

} // namespace
} // namespace widgets::testing
