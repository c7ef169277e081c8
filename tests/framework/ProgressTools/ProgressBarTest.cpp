/*
 * Drives the progress bar prefab in a running engine and checks its stars and segments. Make loads
 * the prefab and swaps its star template for one that counts its animations, DrawProgressItems
 * builds the items, and FillProgress moves them. Changes made by a fill show up over frames, so
 * the tests run frames before they read widths and lit stars. A bar of n segments has n + 1 stars,
 * and the first star is lit from the start.
 */
#include "framework/ProgressTools/ProgressBar.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/AssetTypes.h"
#include "engine/resources/EngineAssetLoaders.h"
#include "engine/resources/ResourceAssetResolver.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FolderSceneSource.h"
#include "engine/serialization/SceneLoader.h"
#include "framework/FrameworkTypes.h"
#include "framework/ProgressTools/ProgressSegment.h"
#include "framework/ProgressTools/ProgressStar.h"
#include "tests/framework/support/PackedPrefabTest.h"
#include "widgets/WidgetTypes.h"
#include "widgets/assets/AtlasLoader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace BrightloomLib {
namespace {

// A star that counts how it was lit.
class CountingStar : public ProgressStar {
public:
    int Animated = 0;
    // The count goes up before the base method runs, so the star still animates and sounds as
    // usual while the test can tell an animated lighting from a quiet one.
    void AnimateFill() override {
        ++Animated;
        ProgressStar::AnimateFill();
    }
};

// The progress bar prefab of assets/prefabs with the pack's atlas, star animation and sound, in a live engine on a
// 1920 x 1200 screen with silent sound output, seen by an orthographic camera of size 1 (one world unit is half the
// screen height).
class ProgressBarTest : public testing::PackedPrefabTest {
protected:
    // CountingStar exists only in this test, so it is registered here, with ProgressStar as its
    // base, to make it known to the engine's type registry.
    void RegisterTestTypes(engine::TypeRegistry& registry) override {
        registry.Register<CountingStar, ProgressStar>("CountingStar");
    }
    void SetUp() override {
        PackedPrefabTest::SetUp();
        engine::Screen::SetSize(1920, 1200);
        engine::SceneObject& camera = engine::SceneObject::Create("Camera");
        camera.GetTransform().SetLocalPosition({0, 0, -10});
        auto& lens = camera.AddComponent<engine::Camera>();
        // A size of 1 makes the view two world units high, so 1200 pixels of screen give 600
        // pixels to a unit. The expected world positions rest on this.
        lens.OrthographicSize = 1;
        lens.IsMain = true;
    }
    // A live copy of the prefab whose star template counts its lighting.
    ProgressBar& Make(int itemsCount, ProgressBarLayout layout = ProgressBarLayout::TopOfScreen) {
        const engine::SceneLoadResult loaded = loader.LoadPrefab("prefabs/Progress/ProgressBar");
        // A failed load is reported with the loader's own error, and at(0) then throws if there is
        // no root, instead of reading past the end.
        EXPECT_TRUE(loaded.Ok()) << loaded.Error;
        engine::SceneObject& copy = engine::Instantiate(*loaded.Roots.at(0));
        auto* bar = copy.GetComponentInChildren<ProgressBar>();
        engine::SceneObject& star = *copy.Find("Templates/ProgressStar");
        // The prefab's star is looked up before the counting one joins it on the same object, so
        // the lookup can only find the original. Its two sprites are then shared with the counting
        // star.
        const ProgressStar& original = *star.GetComponent<ProgressStar>();
        auto& counting = star.AddComponent<CountingStar>();
        counting.Background = original.Background;
        counting.Foreground = original.Foreground;
        // From here on the bar makes its items from the counting star. The casts in Star depend on
        // this, because static_cast does not check the type.
        bar->ProgressItemTemplate = &counting;
        bar->ItemsCount = itemsCount;
        bar->Layout = layout;
        return *bar;
    }
    static CountingStar& Star(const ProgressBar& bar, std::size_t i) {
        return *static_cast<CountingStar*>(bar.ProgressItems.at(i).Get());
    }
    static ProgressSegment& Segment(const ProgressBar& bar, std::size_t i) {
        return *static_cast<ProgressSegment*>(bar.ProgressSegments.at(i).Get());
    }
    // Both conditions count: a star that shows its foreground and its background together is not
    // lit.
    static bool Lit(const ProgressStar& star) { return star.Foreground->Enabled() && !star.Background->Enabled(); }
    static std::vector<bool> LitStars(const ProgressBar& bar) {
        std::vector<bool> lit;
        for (std::size_t i = 0; i < bar.ProgressItems.size(); ++i)
            lit.push_back(Lit(Star(bar, i)));
        return lit;
    }
    static std::vector<int> MarkedWidths(const ProgressBar& bar) {
        std::vector<int> widths;
        for (std::size_t i = 0; i < bar.ProgressSegments.size(); ++i)
            widths.push_back(Segment(bar, i).Marked->Width);
        return widths;
    }
    static std::vector<int> Animated(const ProgressBar& bar) {
        std::vector<int> counts;
        for (std::size_t i = 0; i < bar.ProgressItems.size(); ++i)
            counts.push_back(Star(bar, i).Animated);
        return counts;
    }

    // As a member it exists before SetUp runs and lasts until after TearDown, so it is there
    // whenever a star plays its sound.
    engine::AudioSystem audio{engine::AudioSystem::Output::Null};
};

TEST_F(ProgressBarTest, NoSegmentsIsLoggedAndBuildsNothing) {
    for (int count : {0, -2}) {
        ProgressBar& bar = Make(count);
        // The capture starts after Make, so the message found must come from DrawProgressItems.
        // Zero and a negative count are both refused.
        engine::LogCapture log;
        bar.DrawProgressItems();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ProgressBar: incorrect ItemsCount")) << count;
        EXPECT_EQ(bar.GetSceneObject().ChildCount(), 0u);
        EXPECT_TRUE(bar.ProgressItems.empty());
    }
}

TEST_F(ProgressBarTest, StarsAndSegmentsArePlacedForItemsCountAlongEitherEdge) {
    struct Case {
        ProgressBarLayout Layout;
        float StarY;
        float BarWorldY;
    };
    // 0.02 of the 1200 screen from the edge: 576 pixels from the centre, 0.96 world units.
    const Case cases[] = {{ProgressBarLayout::TopOfScreen, -50, 0.96f},
                          {ProgressBarLayout::BottomOfScreen, 50, -0.96f}};
    for (const Case& c : cases) {
        ProgressBar& bar = Make(5, c.Layout);
        // The template's background is sized before DrawProgressItems, which makes the stars from
        // it. Its height of 100 gives the expected y of 50: half a star inwards from the edge.
        bar.ProgressItemTemplate->GetSceneObject().Find("Background")->GetComponent<widgets::SpriteWidget>()->Width =
            100;
        bar.ProgressItemTemplate->GetSceneObject().Find("Background")->GetComponent<widgets::SpriteWidget>()->Height =
            100;
        bar.DrawProgressItems();
        // ASSERT ends the test here on a wrong count, since the loops below index by these
        // numbers.
        ASSERT_EQ(bar.ProgressItems.size(), 6u);
        ASSERT_EQ(bar.ProgressSegments.size(), 5u);
        EXPECT_EQ(bar.GetSceneObject().ChildCount(), 11u);
        for (std::size_t i = 0; i < 6; ++i) {
            const engine::Vector3 at = Star(bar, i).GetTransform().LocalPosition();
            // Six stars 140 apart span 700, so they run from -350 to 350 around the centre.
            // Segment i lies halfway between stars i and i + 1: the first is at (-350 - 210) / 2 =
            // -280.
            EXPECT_FLOAT_EQ(at.x, -350 + 140 * static_cast<float>(i));
            EXPECT_FLOAT_EQ(at.y, c.StarY);
            EXPECT_EQ(Star(bar, i).Background->Depth, 36);
            EXPECT_EQ(Star(bar, i).Foreground->Depth, 39);
        }
        for (std::size_t i = 0; i < 5; ++i) {
            const ProgressSegment& segment = Segment(bar, i);
            EXPECT_FLOAT_EQ(segment.GetTransform().LocalPosition().x, -280 + 140 * static_cast<float>(i));
            EXPECT_EQ(segment.Unmarked->Width, 64);
            EXPECT_EQ(segment.Unmarked->Depth, 34);
            EXPECT_EQ(segment.Marked->Depth, 35);
            EXPECT_FLOAT_EQ(segment.CountMarketStarsBefore, static_cast<float>(i));
            // Half of the segment's width of 64 to the left of its centre, so the marked part
            // starts at the left edge.
            EXPECT_FLOAT_EQ(segment.Marked->GetTransform().LocalPosition().x, -32);
        }
        EXPECT_NEAR(bar.GetTransform().Position().y, c.BarWorldY, 1e-4f);
        EXPECT_EQ(LitStars(bar), (std::vector<bool>{true, false, false, false, false, false}));
        EXPECT_EQ(Star(bar, 5).Background->SpriteName, "unmarkedStar_last");
        EXPECT_EQ(Star(bar, 4).Background->SpriteName, "unmarkedStar");
        engine.RunFrames(1);
        // Before any fill the marked parts are 1 wide. After a fill the segments it does not reach
        // are at 0 instead, as the later tests show.
        EXPECT_EQ(MarkedWidths(bar), (std::vector<int>{1, 1, 1, 1, 1}));
    }
}

TEST_F(ProgressBarTest, AnAnimatedFillFillsTheSegmentsThenZoomsTheNewStarsWithTheirSound) {
    ProgressBar& bar = Make(5);
    bar.DrawProgressItems();
    engine.RunFrames(1);
    const int width = Segment(bar, 0).Unmarked->Width;
    bar.FillProgress(0.5f, true);
    // Half of five segments is 2.5, so two items count as marked and the third segment is filled
    // to its half.
    EXPECT_EQ(bar.ItemsAlreadyMarked, 2);
    engine.RunFrames(15);
    // After 15 frames the first segment is part of the way and no new star is lit, so stars have
    // to wait for the segments.
    const std::vector<int> halfWay = MarkedWidths(bar);
    EXPECT_GT(halfWay[0], 1);
    EXPECT_LT(halfWay[0], width);
    EXPECT_EQ(LitStars(bar), (std::vector<bool>{true, false, false, false, false, false}));
    engine.RunFrames(30);
    EXPECT_EQ(MarkedWidths(bar), (std::vector<int>{width, width, width / 2, 0, 0}));
    EXPECT_EQ(LitStars(bar), (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(Star(bar, 1).GetSceneObject().GetComponent<engine::Animator>()->GetCurrentStateName(),
              "ZoomInOutAnimation");
    EXPECT_TRUE(Star(bar, 2).GetSceneObject().GetComponent<engine::AudioSource>()->IsPlaying());
    // Each changed segment's completion lights the new stars; the old and the unreached ones never animate.
    const std::vector<int> animated = Animated(bar);
    EXPECT_EQ(animated[0], 0);
    EXPECT_GT(animated[1], 0);
    // Only equality and a count above zero are checked, because the new stars may be lit again
    // each time another segment completes. Keep it free of an exact number.
    EXPECT_EQ(animated[1], animated[2]);
    EXPECT_EQ(std::vector<int>(animated.begin() + 3, animated.end()), (std::vector<int>{0, 0, 0}));

    // The same share is sent again to show that a fill works on the difference: no segment
    // changes, so no completion comes to light the stars.
    bar.FillProgress(0.5f, true);
    engine.RunFrames(45);
    EXPECT_EQ(Animated(bar), animated) << "the same progress changes no segment and lights nothing again";
    EXPECT_EQ(LitStars(bar), (std::vector<bool>{true, true, true, false, false, false}));

    // One fifth of five segments is one, so the first segment stays full and the star at index 2
    // goes dark. Going back changes widths and lit stars but must leave the animation counts
    // alone.
    bar.FillProgress(0.2f, true);
    engine.RunFrames(45);
    EXPECT_EQ(LitStars(bar), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(MarkedWidths(bar), (std::vector<int>{width, 0, 0, 0, 0}));
    EXPECT_EQ(Animated(bar), animated) << "going back lights no star";
}

TEST_F(ProgressBarTest, AFillByMarkedItemsWithoutAnimationLightsTheStarsQuietly) {
    ProgressBar& bar = Make(5);
    bar.DrawProgressItems();
    engine.RunFrames(1);
    // The int 3 is a number of items and not a share, so it marks three segments and lights the
    // stars up to index 3. Three frames are enough here because nothing is animated.
    bar.FillProgress(3, false);
    EXPECT_EQ(bar.ItemsAlreadyMarked, 3);
    engine.RunFrames(3);
    EXPECT_EQ(LitStars(bar), (std::vector<bool>{true, true, true, true, false, false}));
    // All counts stay at zero: without animation the stars are lit by another way than
    // AnimateFill.
    EXPECT_EQ(Animated(bar), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    const int width = Segment(bar, 0).Unmarked->Width;
    EXPECT_EQ(MarkedWidths(bar), (std::vector<int>{width, width, width, 0, 0}));
}

TEST_F(ProgressBarTest, AnInactiveBarIgnoresFills) {
    ProgressBar& bar = Make(5);
    bar.DrawProgressItems();
    engine.RunFrames(1);
    bar.GetSceneObject().SetActive(false);
    // A full share would mark all five items on an active bar, so a count still at 0 shows that
    // the call was ignored. The bar is drawn first, so the inactive state is the only reason.
    bar.FillProgress(1.f, false);
    EXPECT_EQ(bar.ItemsAlreadyMarked, 0);
}

} // namespace
} // namespace BrightloomLib
