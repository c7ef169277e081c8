/*
 * Checks the factors that scale artwork to a container, first as plain calculations and then
 * through a Scaler component in a scene. The fixture builds a panel and an inactive background
 * below it, so a test can set the scaler's fields before activation starts the layout. Scale
 * changes are read from the transform, and a counter on the Rescaled event shows how often the
 * layout ran.
 */
#include "framework/Layout/Scaler.h"

#include "engine/core/Log.h"
#include "framework/Layout/Stretch.h"
#include "framework/ResourcesLoader/GraphicCoefficient.h"
#include "tests/framework/support/UIScene.h"
#include "widgets/core/Panel.h"

#include <gtest/gtest.h>

namespace BrightloomLib::testing {
namespace {

TEST(StretchTest, FitAndFillFactors) {
    // The ratios are 900 / 1800 = 0.5 and 716 / 1000 = 0.716. Fitting takes the smaller and
    // filling the larger.
    EXPECT_FLOAT_EQ(Stretch::FindScaleCoefficientUniform({900, 716}, {1800, 1000}), 0.5f);
    EXPECT_FLOAT_EQ(Stretch::FindScaleCoefficientUniformToFill({900, 716}, {1800, 1000}), 716.f / 1000.f);
    engine::Screen::SetSize(960, 1200);
    EXPECT_FLOAT_EQ(Stretch::FindLayoutScaleCoefficient({1920, 1200}), 0.5f) << "reads the screen at each call";
    // The screen size is static and outlives this test, so it is changed back from 960 x 1200
    // before other tests run.
    engine::Screen::SetSize(1280, 800);
}

class ScalerTest : public UIScene {
protected:
    ScalerTest() : UIScene(1920, 1080) {
        GraphicCoefficient::Forget();
        engine::SceneObject& page = engine::SceneObject::Create("Page", Root);
        Container = &page.AddComponent<widgets::Panel>();
        Container->Clipping = widgets::PanelClipping::AlphaClip;
        Container->BaseClipRegion = {0, 0, 1920, 1080};
        engine::SceneObject& background = engine::SceneObject::Create("Background", &page);
        background.SetActive(false);
        Background = &background.AddComponent<Scaler>();
        Background->Container = Container;
        Background->SourceSize = {1920, 1200};
        Background->Rescaled.Add([this] { ++Rescales; });
    }
    // Reads x alone; the first scaler test confirms that the three axes share one factor.
    float Scale() const { return Background->GetTransform().LocalScale().x; }

    widgets::Panel* Container = nullptr;
    Scaler* Background = nullptr;
    int Rescales = 0;
};

TEST_F(ScalerTest, FitsOrFillsTheContainerBeforeTheFirstFrameAndAfterEveryResize) {
    Background->IsUniform = true;
    Background->GetSceneObject().SetActive(true);
    TheEngine.RunFrames(1);
    // Fitting 1920 x 1200 into 1920 x 1080 gives min(1, 0.9) = 0.9.
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    EXPECT_EQ(Background->GetTransform().LocalScale(), engine::Vector3(0.9f, 0.9f, 0.9f));
    EXPECT_EQ(Rescales, 1);

    struct Case {
        bool Uniform;
        engine::Vector4 Region;
        float Expected;
    };
    // The non-uniform rows fill the container: 1280 x 600 gives max(0.667, 0.5), and 1000 x 1000
    // gives max(0.521, 0.833). The factor follows the panel's region, not the screen, which is 700
    // high throughout.
    const Case cases[] = {
        {true, {0, 0, 1280, 800}, 800.f / 1200.f},
        {false, {0, 0, 1280, 600}, 1280.f / 1920.f},
        {false, {0, 0, 1000, 1000}, 1000.f / 1200.f},
    };
    // The width grows by one per case so that each Resize really changes the screen size.
    int width = 1000;
    for (const Case& c : cases) {
        Background->IsUniform = c.Uniform;
        Container->BaseClipRegion = c.Region;
        Resize(width++, 700);
        EXPECT_FLOAT_EQ(Scale(), c.Expected);
    }
    // One rescale from activation plus one for each of the three cases.
    EXPECT_EQ(Rescales, 4);
    TheEngine.RunFrames(3);
    EXPECT_EQ(Rescales, 4) << "once per resize";
}

TEST_F(ScalerTest, ASmartScalerKeepsTheArtworkSizeWhereTheScreenShowsTheWorkArea) {
    Background->IsSmartScaler = true;
    Background->IsUniform = true;
    Background->SourceSize = {2048, 1536};
    Background->WorkareaSize = {1600, 900};
    // 1920 x 1080 is within the 2048 x 1536 artwork and covers the 1600 x 900 work area, so the
    // factor stays 1. The larger screen below gives min(1.25, 1.042), and the smaller one
    // min(0.625, 0.521). The object stays inactive here, as ScaledSize is called directly.
    EXPECT_FLOAT_EQ(Background->ScaledSize().x, 1.f) << "1920 x 1080 crops the artwork";
    Resize(2560, 1600);
    Container->BaseClipRegion = {0, 0, 2560, 1600};
    EXPECT_FLOAT_EQ(Background->ScaledSize().x, std::min(2560.f / 2048.f, 1600.f / 1536.f));
    Resize(1280, 800);
    Container->BaseClipRegion = {0, 0, 1280, 800};
    EXPECT_FLOAT_EQ(Background->ScaledSize().x, std::min(1280.f / 2048.f, 800.f / 1536.f)) << "work area cut";
}

TEST_F(ScalerTest, WithoutAContainerOrASourceSizeItSaysWhyAndKeepsTheScale) {
    engine::LogCapture log;
    Background->SourceSize = {0, 1200};
    Background->GetSceneObject().SetActive(true);
    TheEngine.RunFrames(1);
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SourceSize needs a positive width and height"));
    // Restores a valid size so that the missing container is the sole reason for the second
    // refusal.
    Background->SourceSize = {1920, 1200};
    Background->Container = nullptr;
    Background->Scale();
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no Container panel"));
    // Neither refusal raises the event, so listeners hear of real rescales alone.
    EXPECT_EQ(Rescales, 0);
}

} // namespace
} // namespace BrightloomLib::testing
