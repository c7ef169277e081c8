#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/resources/ResourceStore.h"
#include "tests/support/GoldenImage.h"
#include "tests/widgets/support/HeadlessScene.h"
#include "widgets/WidgetTypes.h"
#include "widgets/assets/AtlasLoader.h"
#include "widgets/controls/Slider.h"
#include "widgets/controls/Toggle.h"
#include "widgets/core/SpriteWidget.h"

#include <gtest/gtest.h>

namespace widgets::testing {
namespace {

// The gallery of every widget and control, drawn from the real resource pack at the window's default size.
TEST(GallerySceneTest, ShowsEveryControlAsItsGoldenImage) {
    engine::TypeRegistry registry;
    engine::RegisterEngineTypes(registry);
    RegisterWidgetTypes(registry);
    AtlasLoader::RegisterAssetTypes();
    engine::ResourceStore store;
    ASSERT_TRUE(store.Mount(GRIDGAMI_RESOURCE_PACK));

    HeadlessScene scene(1280, 800, registry, store, "widgets/gallery");
    ASSERT_TRUE(scene.Result.Ok()) << scene.Result.Error;
    engine::Engine& engine = scene.Engine;

    // Long enough for the spring, the fade and the layouts to settle.
    engine.RunFrames(90);
    const engine::Image frame = scene.Renderer.CaptureScreen();
    const engine::SceneObject* small = engine.LiveScene().Find("UI Root/Toggles/Small");
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(small->GetComponent<Toggle>()->Value());
    EXPECT_FLOAT_EQ(engine.LiveScene().Find("UI Root/Slider")->GetComponent<Slider>()->Value(), 0.6f);
    EXPECT_EQ(engine.LiveScene().Find("UI Root/Footer")->GetComponent<SpriteWidget>()->Width, 1152);
    EXPECT_TRUE(gridgami::testing::MatchesGolden(frame, "widgets/gallery", {16, 100}));
}

} // namespace
} // namespace widgets::testing
