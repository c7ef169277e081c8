/*
 * Checks how the host finds its resource pack and how it ends when something it needs is absent.
 * The locator is tested directly on paths; the other tests run the host through the DesktopRun
 * fixture with command-line arguments, then look at the exit code, the error output and, in one
 * case, the screenshot. A pack or main scene that cannot be used gives exit code 1, a requested
 * scene with a missing asset gives 2.
 */
#include "app/ResourcePackLocator.h"
#include "engine/image/PngCodec.h"
#include "tests/app/DesktopRun.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace gridgami::app {
namespace {

const std::string GalleryScene = std::string(GRIDGAMI_SCENES_DIR) + "/widgets/basic.json";

using Startup = testing::DesktopRun;

// Without a given path, both candidates start from the parent of the program's folder:
// /b/debug/app leads to /b/debug. A given path is the only candidate.
TEST(ResourcePackLocator, LooksBesideTheBuildFolderThenTheInstalledPlaceUnlessAPathIsGiven) {
    EXPECT_EQ(
        ResourcePackLocator::Candidates("", "/b/debug/app"),
        (std::vector<std::filesystem::path>{"/b/debug/resources.pack", "/b/debug/share/gridgami/resources.pack"}));
    EXPECT_EQ(ResourcePackLocator::Candidates("/r/my.pack", "/b/debug/app"),
              (std::vector<std::filesystem::path>{"/r/my.pack"}));

    engine::test::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "usr/bin");
    std::filesystem::create_directories(folder / "usr/share/gridgami");
    // The content is no real pack, which is enough here because Find accepts it without mounting.
    engine::test::WriteRaw(folder / "usr/share/gridgami/resources.pack", "zip");
    std::string message;
    EXPECT_EQ(ResourcePackLocator::Find("", folder / "usr/bin", message), folder / "usr/share/gridgami/resources.pack");
    // The installed pack from above still exists, yet a given path that is missing must not fall
    // back to it.
    EXPECT_EQ(ResourcePackLocator::Find((folder / "none.pack").string(), folder / "usr/bin", message), std::nullopt);
    EXPECT_NE(message.find("none.pack"), std::string::npos) << message;
}

TEST_F(Startup, WithoutAPackTheHostSaysSoAndExitsWithOne) {
    const std::string missing = (_folder / "missing.pack").string();
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--resources", missing}), 1);
    EXPECT_NE(Errors().find("No resource pack at " + missing), std::string::npos) << Errors();

    // Something that is not a pack is refused when mounted, with the same exit code.
    engine::test::WriteRaw(_folder / "bad.pack", "not a zip");
    // The file exists, so the search succeeds and the failure comes from mounting.
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--resources", (_folder / "bad.pack").string()}), 1);
    EXPECT_NE(Errors().find("cannot mount"), std::string::npos) << Errors();
}

// The game's own scene comes from the pack, never from the source tree, so a pack without it cannot start.
TEST_F(Startup, APackWithoutTheMainSceneSaysSoAndExitsWithOne) {
    // A plain folder can stand in for a pack; with an empty scenes folder the run gets as far as
    // asking for the main scene.
    std::filesystem::create_directories(_folder / "pack/scenes");
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--resources", (_folder / "pack").string()}), 1);
    EXPECT_NE(Errors().find("scenes/main"), std::string::npos) << Errors();
}

TEST_F(Startup, TheBuiltPackIsFoundAndTheWidgetGalleryRendersHeadlessAtTheRequestedSize) {
    const std::string shot = (_folder / "gallery.png").string();
    // No --resources argument, so the host has to find the built pack by itself.
    ASSERT_EQ(Run({"--headless", "--scene", GalleryScene, "--frames", "3", "--size", "1280x800", "--screenshot", shot}),
              0)
        << Errors();
    EXPECT_EQ(Errors(), "");
    const std::string png = engine::test::ReadRaw(shot);
    const auto image = engine::PngCodec::Decode({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()});
    ASSERT_TRUE(image) << image.Error();
    EXPECT_EQ(image.Value().Width(), 1280);
    EXPECT_EQ(image.Value().Height(), 800);
    // The play button (green, from the common atlas) is drawn over the menu background, 150 px above the centre.
    const engine::Color32 button = image.Value().GetPixel(640 - 80, 400 + 150);
    // The sums are done in int and cannot wrap round: a red of 200 gives 260, which an 8-bit green
    // can never exceed.
    EXPECT_GT(button.g, button.r + 60) << int(button.r) << " " << int(button.g) << " " << int(button.b);
    EXPECT_GT(button.g, button.b + 60);
}

TEST_F(Startup, ASceneNamingAnAssetThePackLacksExitsWithTwo) {
    engine::test::WriteRaw(_folder / "bad.json", R"({"objects": [{"name": "A", "components": [
        {"type": "SpriteWidget", "fields": {"Atlas": "Graphics/Atlases/Nothing/Nothing"}}]}]})");
    // The pack is named and usable, so the failure comes from the scene's Atlas field alone.
    EXPECT_EQ(Run({"--headless", "--scene", (_folder / "bad.json").string(), "--frames", "1", "--resources",
                   GRIDGAMI_RESOURCE_PACK}),
              2);
    EXPECT_NE(Errors().find("no Atlas asset \"Graphics/Atlases/Nothing/Nothing\""), std::string::npos) << Errors();
}

} // namespace
} // namespace gridgami::app
