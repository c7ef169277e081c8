/*
 * Loads a widget scene from files and checks what it draws, before and after unused assets are
 * unloaded. The fixture writes an atlas into a temporary folder, mounts that folder in the
 * resource store and builds a headless scene on it. The tests then advance the engine a frame at a
 * time, look widgets up by path and compare the captured screen with single pixels and a golden
 * image. Both tests use the same golden image, so unloading must leave the picture as it was.
 */
#include "engine/image/PngCodec.h"
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/FileSystem.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/support/GoldenImage.h"
#include "tests/widgets/support/HeadlessScene.h"
#include "tests/widgets/support/WidgetFixture.h"
#include "widgets/WidgetTypes.h"
#include "widgets/assets/AtlasLoader.h"
#include "widgets/core/Panel.h"
#include "widgets/text/LabelWidget.h"

#include <gtest/gtest.h>
#include <optional>

namespace widgets::testing {
namespace {

// The gallery scene on the atlas widgets/Gallery, written into a temporary resource folder and mounted.
class BasicSceneTest : public ::testing::Test {
protected:
    // The order matters: types are registered and the atlas files written before the store is
    // mounted, and the scene is built last because it loads through both. A failed ASSERT here is
    // fatal, so the test body doesn't run on a half-built scene.
    void SetUp() override {
        engine::RegisterEngineTypes(registry);
        RegisterWidgetTypes(registry);
        AtlasLoader::RegisterAssetTypes();
        engine::FileSystem::CreateDirectory(folder / "widgets");
        const auto png = engine::PngCodec::Encode(MakeAtlasTexture()->GetImage());
        ASSERT_TRUE(png);
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(folder / "widgets/Gallery.png", png.Value()));
        ASSERT_TRUE(engine::FileSystem::WriteAllText(folder / "widgets/Gallery.atlas", R"({"texture": "Gallery.png",
        "sprites": [{"name": "red", "x": 0, "y": 0, "width": 8, "height": 8},
                    {"name": "green", "x": 8, "y": 0, "width": 8, "height": 8},
                    {"name": "blue", "x": 16, "y": 0, "width": 8, "height": 8},
                    {"name": "white", "x": 24, "y": 0, "width": 8, "height": 8},
                    {"name": "arrow", "x": 32, "y": 0, "width": 16, "height": 16},
                    {"name": "frame", "x": 48, "y": 0, "width": 16, "height": 16, "border": [4, 4, 4, 4]}]})"));
        ASSERT_TRUE(store.Mount(folder.Path()));
        scene.emplace(192, 120, registry, store, "widgets/test-atlas");
        ASSERT_TRUE(scene->Result.Ok()) << scene->Result.Error;
    }

    // Advances the engine by one frame before capturing, so each call also moves the scene on.
    engine::Image Frame() {
        scene->Engine.RunFrames(1);
        return scene->Renderer.CaptureScreen();
    }

    // Members are destroyed in reverse order, so the scene goes before the store, the folder and
    // the registry it was built with. It is optional because it can only be built once SetUp has
    // mounted the store.
    engine::TypeRegistry registry;
    engine::test::TemporaryFolder folder;
    engine::ResourceStore store;
    std::optional<HeadlessScene> scene;
};

TEST_F(BasicSceneTest, LoadsAndDrawsTheWidgetGallery) {
    const engine::Image frame = Frame();
    const engine::SceneObject* title = scene->Engine.LiveScene().Find("UI Root/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(title->GetComponent<LabelWidget>()->Width, 0);
    // The clipped panel cuts its wide sprite at its region's left edge (x 40 - 30 from the centre).
    EXPECT_EQ(frame.GetPixel(96 + 11, 60 - 30), Green);
    EXPECT_NE(frame.GetPixel(96 + 9, 60 - 30), Green);
    EXPECT_EQ(frame.GetPixel(96 + 60, 60 - 30), Red);
    EXPECT_TRUE(gridgami::testing::MatchesGolden(frame, "widgets/basic_scene", {48, 60}));
}

// What the scene file set holds its assets: unloading unused assets (as every page navigation does) frees none
// of them, and every widget goes on drawing from the same atlas.
TEST_F(BasicSceneTest, UnloadingUnusedAssetsKeepsWhatTheSceneShows) {
    // A frame is run first, so the count is taken from a scene that has already been drawn.
    Frame();
    const std::size_t loaded = store.LoadedCount();
    ASSERT_GT(loaded, 0u);
    EXPECT_EQ(store.UnloadUnusedAssets(), 0u);
    EXPECT_EQ(store.LoadedCount(), loaded);
    // Marking the widgets as changed and asking for a full redraw makes the next frame draw them
    // again from the atlas, rather than pass on what was drawn before the unload.
    for (Widget* widget : scene->Engine.LiveScene().Find("UI Root")->GetComponentsInChildren<Widget>())
        widget->MarkAsChanged();
    scene->Renderer.RequestFullRedraw();
    EXPECT_TRUE(gridgami::testing::MatchesGolden(Frame(), "widgets/basic_scene", {48, 60}));
}

} // namespace
} // namespace widgets::testing
