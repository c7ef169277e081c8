/*
 * Presses guarded buttons in a scripted scene and checks the balloon banner that appears: its
 * place, countdown, fade and effect on the button's scale. A touch down makes the banner or brings
 * back the current one; a release starts a wait, then a fade, after which the banner removes
 * itself and the button regains its own scale. The current banner is a single one shared by the
 * buttons, so a press on another button moves it there. Times are seconds on the scene's clock and
 * must increase within a test.
 */
#include "framework/ChildLock/UIChildLockBannerBalloon.h"

#include "engine/application/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "tests/framework/support/GuardedButtonScene.h"
#include "widgets/core/Panel.h"
#include "widgets/core/UIRoot.h"
#include "widgets/core/Widget.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

using testing::GuardedButtonScene;

// Null both when no banner is shown and when the current one is of another type.
UIChildLockBannerBalloon* Balloon() {
    return dynamic_cast<UIChildLockBannerBalloon*>(UIButtonLockableBase::CurrentBanner());
}

float PanelAlpha(const UIChildLockBannerBase& banner) {
    return banner.GetSceneObject().GetComponent<widgets::Panel>()->Alpha;
}

// Reads x alone, which is enough for objects scaled evenly.
float ScaleOf(const engine::SceneObject& object) {
    return object.GetTransform().LocalScale().x;
}

void ExpectRotation(const engine::Transform& transform, engine::Vector3 euler, const char* what) {
    // Rotations are compared as quaternions because one rotation has several readings in angles:
    // {180, 0, 0} and {0, 180, 180} are the same turn. The angles serve only for the message.
    EXPECT_TRUE(transform.LocalRotation() == engine::Quaternion::Euler(euler))
        << what << " is turned by " << transform.LocalEulerAngles().x << ", " << transform.LocalEulerAngles().y << ", "
        << transform.LocalEulerAngles().z;
}

TEST(UIChildLockBannerBalloon, TheTailPointsAtTheButtonFromEachQuarter) {
    struct Case {
        const char* Name;
        float X, Y;
        float Scale;
        engine::Vector2 Shift;
        engine::Vector3 Euler;
        bool BelowTheButton;
    };
    // The middle of the screen is at 960, 600. In the upper half the banner sits at the button's
    // lower edge, in the lower half at its upper edge, and the half turn about one axis brings the
    // tail round to the button. A point exactly in the middle counts as right and top.
    const Case cases[] = {
        {"right top", 1500, 900, 1, {}, {0, 180, 0}, true},
        {"right bottom", 1500, 300, 1, {}, {0, 0, 180}, false},
        {"left top", 400, 900, 1, {}, {0, 0, 0}, true},
        {"left bottom", 400, 300, 1, {}, {180, 0, 0}, false},
        {"the screen centre counts as right top", 960, 600, 1, {}, {0, 180, 0}, true},
        {"shifted by half a width and a quarter height", 400, 300, 1, {0.5f, -0.25f}, {180, 0, 0}, false},
        {"a button of scale 2", 400, 900, 2, {}, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new scene for each case, so that no banner or press is carried over.
        GuardedButtonScene scene;
        UIButtonLockable& button = scene.AddButton("A", c.X, c.Y, c.Scale);
        button.ChildLockBannerShift = c.Shift;
        scene.At(1, [&] { scene.Script.TouchDown(0, {c.X, c.Y}); });
        UIChildLockBannerBalloon* banner = Balloon();
        ASSERT_NE(banner, nullptr);
        const engine::Transform& transform = banner->GetTransform();
        EXPECT_EQ(transform.Parent(), &button.GetTransform());
        ExpectRotation(transform, c.Euler, "the banner");
        // The text has the same local half turn as the banner. Two equal half turns cancel, which
        // keeps lettering under a turned parent readable.
        ExpectRotation(*banner->Text.Get(), c.Euler, "the text");
        ExpectRotation(*banner->Background.Get(), {0, 0, 0}, "the background");
        // Drawn before the zoom's first step: the corners are those of the unzoomed button.
        const auto corners = button.GetSceneObject().GetComponent<widgets::Widget>()->WorldCorners();
        // Corner 0 is the lower left, corner 1 lies above it and corner 2 is on the right.
        const float width = corners[2].x - corners[0].x;
        const float height = corners[1].y - corners[0].y;
        const float edge = c.BelowTheButton ? corners[0].y : corners[1].y;
        const engine::Vector3 at = transform.Position();
        // The shift is a share of the button's size, counted from the middle of the edge. With 0.5
        // and -0.25, x becomes the right side of the button and y lies a quarter of its height
        // below the upper edge.
        EXPECT_NEAR(at.x, corners[0].x + width * (0.5f + c.Shift.x), 1e-4);
        EXPECT_NEAR(at.y, edge + c.Shift.y * height, 1e-4);
        // 0.7 at 960 pixels wide grows to 1.4 pixels per unit at 1920, whatever the button's own scale.
        EXPECT_NEAR(ScaleOf(banner->GetSceneObject()), 1.4f / c.Scale, 1e-4);
        // A greater depth than the root panel's keeps the banner drawn in front of the page.
        EXPECT_GT(banner->GetSceneObject().GetComponent<widgets::Panel>()->Depth,
                  scene.Root->GetComponent<widgets::Panel>()->Depth);
    }
}

TEST(UIChildLockBannerBalloon, CountsDownWhileHeldAndShowsThreeAgainOnRelease) {
    GuardedButtonScene scene;
    scene.AddButton("A", 400, 900);
    scene.At(1, [&] { scene.Script.TouchDown(0, {400, 900}); });
    UIChildLockBannerBalloon* banner = Balloon();
    ASSERT_NE(banner, nullptr);
    struct Seen {
        double At;
        const char* Seconds;
        const char* Suffix;
    };
    // The samples lie 0.05, 0.75, 1.45 and 1.9 s into the hold. They show which number is up at
    // those times without fixing the exact moment of change. Only the number one takes the
    // singular suffix.
    for (const Seen& seen : {Seen{1.05, "3", "plural_suffix"}, Seen{1.75, "2", "plural_suffix"},
                             Seen{2.45, "1", "singular_suffix"}, Seen{2.9, "1", "singular_suffix"}}) {
        scene.Until(seen.At);
        EXPECT_EQ(banner->Seconds->SpriteName, seen.Seconds) << seen.At;
        EXPECT_EQ(banner->Suffix->SpriteName, seen.Suffix) << seen.At;
    }
    // Released 1.95 s into the hold, just before it would succeed, so the countdown goes back to
    // its start.
    scene.At(2.95, [&] { scene.Script.TouchUp(0); });
    EXPECT_EQ(banner->Seconds->SpriteName, "3");
    EXPECT_EQ(banner->Suffix->SpriteName, "plural_suffix");
}

TEST(UIChildLockBannerBalloon, AfterReleaseItWaitsFadesAndRemovesItself) {
    GuardedButtonScene scene;
    scene.AddButton("A", 400, 900);
    scene.At(1, [&] { scene.Script.TouchDown(0, {400, 900}); });
    scene.At(1.5, [&] { scene.Script.TouchUp(0); });
    // A weak reference, because the banner destroys itself during the test and the raw pointer
    // would then dangle.
    const engine::Ref<UIChildLockBannerBase> banner = UIButtonLockableBase::CurrentBanner();
    ASSERT_TRUE(banner);
    // 1.95 s after the release the banner is still fully opaque; at 3.9 s it is part-way through
    // the fade, and by 4.4 s it is gone.
    scene.Until(3.45);
    EXPECT_FLOAT_EQ(PanelAlpha(*banner), 1);
    scene.Until(3.9);
    EXPECT_LT(PanelAlpha(*banner), 1);
    EXPECT_GT(PanelAlpha(*banner), 0);
    scene.Until(4.4);
    EXPECT_FALSE(banner);
    EXPECT_EQ(UIButtonLockableBase::CurrentBanner(), nullptr);
    EXPECT_EQ(scene.BannerCount(), 0);
    // The next press makes a new one.
    scene.At(5, [&] { scene.Script.TouchDown(0, {400, 900}); });
    EXPECT_NE(UIButtonLockableBase::CurrentBanner(), nullptr);
    EXPECT_EQ(scene.BannerCount(), 1);
}

TEST(UIChildLockBannerBalloon, APressWithinTheWaitAndFadeBringsTheSameBannerBackOpaque) {
    // After the release at 1.5 s, the presses at 2.0 and 3.4 s fall in the wait and the one at 4.1
    // s falls in the fade.
    for (const double again : {2.0, 3.4, 4.1}) {
        SCOPED_TRACE(again);
        GuardedButtonScene scene;
        scene.AddButton("A", 400, 900);
        scene.At(1, [&] { scene.Script.TouchDown(0, {400, 900}); });
        scene.At(1.5, [&] { scene.Script.TouchUp(0); });
        const engine::Ref<UIChildLockBannerBase> banner = UIButtonLockableBase::CurrentBanner();
        scene.At(again, [&] { scene.Script.TouchDown(0, {400, 900}); });
        ASSERT_TRUE(banner);
        EXPECT_EQ(UIButtonLockableBase::CurrentBanner(), banner.Get());
        // The alpha returns to 1 at once, even when the press interrupts a fade.
        EXPECT_FLOAT_EQ(PanelAlpha(*banner), 1);
        EXPECT_EQ(scene.BannerCount(), 1);
        // Held again, it stays; released, it goes the whole way once more.
        scene.At(again + 1.5, [&] { scene.Script.TouchUp(0); });
        // The wait counts from the latest release. With a second press at 2 s and its release at
        // 3.5 s, the banner is still there at 5.4 s, although the first release alone would have
        // removed it by 4.4 s.
        scene.Until(again + 1.5 + 1.9);
        EXPECT_TRUE(banner);
        scene.Until(again + 1.5 + 2.9);
        EXPECT_FALSE(banner);
    }
}

TEST(UIChildLockBannerBalloon, ButtonsGetTheirOwnScaleBackThroughPressRestartAndReattach) {
    GuardedButtonScene scene;
    engine::SceneObject& a = scene.AddButton("A", 400, 900, 2).GetSceneObject();
    engine::SceneObject& b = scene.AddButton("B", 1500, 300, 1.5f).GetSceneObject();
    const auto press = [&](double at, engine::Vector2 where) {
        scene.At(at, [&] { scene.Script.TouchDown(0, where); });
    };
    const auto release = [&](double at) { scene.At(at, [&] { scene.Script.TouchUp(0); }); };

    press(1, {400, 900});
    scene.Until(1.3);
    // The zoom is an absolute scale, not a factor on the button's own: a button of scale 2 goes to
    // 1.15, not 2.3.
    EXPECT_FLOAT_EQ(ScaleOf(a), 1.15f);
    release(1.5);
    scene.Until(1.7);
    EXPECT_FLOAT_EQ(ScaleOf(a), 1);
    // Pressed again while it stands at 1 with its banner still up. The remembered scale must
    // remain 2; taking the present scale as the button's own would leave it at 1 for good.
    press(2, {400, 900});
    scene.Until(2.3);
    EXPECT_FLOAT_EQ(ScaleOf(a), 1.15f);
    release(2.5);
    scene.Until(4.9);
    EXPECT_FLOAT_EQ(ScaleOf(a), 1);
    EXPECT_NE(UIButtonLockableBase::CurrentBanner(), nullptr);
    scene.Until(5.4);
    EXPECT_EQ(UIButtonLockableBase::CurrentBanner(), nullptr);
    // The own scale returns only when the banner goes, not at the release.
    EXPECT_FLOAT_EQ(ScaleOf(a), 2);

    press(6, {400, 900});
    release(6.5);
    const engine::Ref<UIChildLockBannerBase> banner = UIButtonLockableBase::CurrentBanner();
    press(7, {1500, 300});
    EXPECT_EQ(UIButtonLockableBase::CurrentBanner(), banner.Get());
    EXPECT_EQ(banner->GetSceneObject().Parent(), &b);
    // Moving the banner to the other button gives the first one its scale back at once, without
    // waiting for a fade.
    EXPECT_FLOAT_EQ(ScaleOf(a), 2);
    scene.Until(7.3);
    EXPECT_FLOAT_EQ(ScaleOf(b), 1.15f);
    EXPECT_FLOAT_EQ(ScaleOf(a), 2);
    release(7.5);
    scene.Until(10.4);
    EXPECT_FALSE(banner);
    EXPECT_FLOAT_EQ(ScaleOf(b), 1.5f);
    EXPECT_FLOAT_EQ(ScaleOf(a), 2);
}

TEST(UIChildLockBannerBalloon, GoesAtOnceWhenTheHoldSucceedsOrTheButtonOrTheAppGoesAway) {
    struct Case {
        const char* Name;
        double At;
        std::function<void(GuardedButtonScene&)> Do;
    };
    // The first case does nothing itself: the press at 1 s has simply been held long enough by 3.1
    // s. The others break the hold off half-way, at 2 s.
    const Case cases[] = {
        {"a successful hold", 3.1, [](auto&) {}},
        {"the button deactivated", 2, [](auto& s) { s.Root->Find("A")->SetActive(false); }},
        {"focus lost", 2, [](auto&) { engine::Application::ReportFocus(false); }},
        {"minimised", 2, [](auto&) { engine::Application::ReportPause(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GuardedButtonScene scene;
        engine::SceneObject& a = scene.AddButton("A", 400, 900, 2).GetSceneObject();
        scene.At(1, [&] { scene.Script.TouchDown(0, {400, 900}); });
        ASSERT_NE(UIButtonLockableBase::CurrentBanner(), nullptr);
        scene.At(c.At, [&] { c.Do(scene); });
        // In contrast to an ordinary release there is no wait and no fade, and the button's scale
        // is restored by the same point.
        EXPECT_EQ(UIButtonLockableBase::CurrentBanner(), nullptr);
        EXPECT_EQ(scene.BannerCount(), 0);
        EXPECT_FLOAT_EQ(ScaleOf(a), 2);
    }
}

TEST(UIChildLockBannerBalloon, ATemplateWithoutAPanelIsReportedOnceAndTheHoldStillWorks) {
    GuardedButtonScene scene;
    UIButtonLockable& button = scene.AddButton("A", 400, 900);
    // False makes the template without a panel, which a banner needs in order to be shown.
    button.ChildLockTemplate = &scene.FrameworkBannerTemplate("Bare", false);
    engine::LogCapture log;
    scene.At(1, [&] { scene.Script.TouchDown(0, {400, 900}); });
    scene.At(1.5, [&] { scene.Script.TouchUp(0); });
    scene.At(2, [&] { scene.Script.TouchDown(0, {400, 900}); });
    scene.At(4.5, [&] { scene.Script.TouchUp(0); });
    // Two presses were made, yet the message appears once.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"Guarded button 'Root/A' has a ChildLockTemplate 'Root/Templates/Bare' that "
                                       "has no panel; it shows no banner"});
    EXPECT_EQ(scene.BannerCount(), 0);
    // The press of 0.5 s is too short to click; the one from 2 to 4.5 s is long enough, banner or
    // not.
    EXPECT_EQ(scene.clicks["A"].Count, 1);
}

} // namespace
} // namespace BrightloomLib
