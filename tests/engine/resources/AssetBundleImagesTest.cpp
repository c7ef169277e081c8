/*
 * Checks how images in an asset bundle are named, loaded and cut into sprites. The fixture writes
 * small zip files into a temporary folder and makes it the streaming assets path, so tests open
 * bundles by bare file name. Inside a bundle, a ".meta" entry beside an image describes its
 * sprites; an image without one gets a single sprite covering all of it. The asset loaders and the
 * path are shared by the whole process, so they are set before each test and undone after it.
 */
#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/EngineAssetLoaders.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/DataPaths.h"
#include "tests/engine/resources/ZipWriter.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Returns the encoded bytes as a string, the form in which the zip writer is given entry contents.
// Only the size matters to the tests, so one colour fills the image.
std::string Png(int width, int height) {
    const auto bytes = PngCodec::Encode(Image(width, height, Color32(9, 9, 9, 255))).Value();
    return {bytes.begin(), bytes.end()};
}

// Describes two sprites on the 64 x 32 star image: the upper half of its left side and the whole
// right side. Only the second gives its own pixels per unit, so the first shows the default of
// 100. One name contains a space, which must survive parsing.
constexpr const char* StarSheet = "TextureImporter:\n"
                                  "  spriteSheet:\n"
                                  "    sprites:\n"
                                  "    - name: star on\n"
                                  "      rect:\n"
                                  "        x: 0\n"
                                  "        y: 16\n"
                                  "        width: 32\n"
                                  "        height: 16\n"
                                  "    - name: star_off\n"
                                  "      spritePixelsToUnits: 50\n"
                                  "      rect:\n"
                                  "        x: 32\n"
                                  "        y: 0\n"
                                  "        width: 32\n"
                                  "        height: 32\n";

class AssetBundleImagesTest : public ::testing::Test {
protected:
    // Prepares a bundle with a well-described image, an undescribed one and one whose description
    // does not fit, plus a second bundle that must be refused.
    void SetUp() override {
        RegisterEngineAssetLoaders();
        DataPaths::SetStreamingAssetsPath(_folder.Path());
        test::ZipWriter bundle;
        bundle.Add("Assets/Resources/Graphics/Star.png", Png(64, 32));
        bundle.Add("Assets/Resources/Graphics/Star.png.meta", StarSheet);
        bundle.Add("Assets/Resources/Graphics/bg.png", Png(8, 4));
        bundle.Add("Assets/Resources/Graphics/Bad.png", Png(8, 4));
        // A sprite 9 wide cannot fit an image 8 wide.
        bundle.Add("Assets/Resources/Graphics/Bad.png.meta",
                   "sprites:\n- name: big\n  x: 0\n  y: 0\n  width: 9\n  height: 4\n");
        bundle.Write(_folder / "menu.bundle");
        test::ZipWriter clashing;
        // One-letter contents will do, since opening a bundle does not decode its images.
        clashing.Add("Graphics/Star.png", "a");
        clashing.Add("Graphics/star.png", "b");
        clashing.Write(_folder / "clash.bundle");
    }
    void TearDown() override {
        DataPaths::SetStreamingAssetsPath({});
        UnregisterEngineAssetLoaders();
    }

    // Tests may write further bundles here; the last one replaces a file while it runs.
    test::TemporaryFolder _folder;
};

TEST_F(AssetBundleImagesTest, NamesAreFullLowerCasePathsThatLoadAsGiven) {
    AssetBundle::CreateRequest request = AssetBundle::LoadFromFileAsync("menu.bundle");
    // The request is already complete when the call returns, so no frames need to run before the
    // bundle is used.
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Progress(), 1.f);
    ASSERT_NE(request.Bundle, nullptr);
    AssetBundle& bundle = *request.Bundle;
    const std::vector<std::string> names = bundle.GetAllAssetNames();
    // Names come back sorted, not in the order they were added, and the ".meta" entries are listed
    // too.
    EXPECT_EQ(names,
              (std::vector<std::string>{"assets/resources/graphics/bad.png", "assets/resources/graphics/bad.png.meta",
                                        "assets/resources/graphics/bg.png", "assets/resources/graphics/star.png",
                                        "assets/resources/graphics/star.png.meta"}));
    Object* star = bundle.LoadAsset("assets/resources/graphics/star.png", "Texture");
    ASSERT_NE(star, nullptr);
    // Neither upper case nor a missing extension matters, and the same pointer shows that the
    // texture is loaded once and shared.
    EXPECT_EQ(bundle.LoadAsset("Assets/Resources/Graphics/Star", "Texture"), star);
    EXPECT_EQ(bundle.LoadAsset("assets/resources/graphics/star", "Texture"), star);
}

TEST_F(AssetBundleImagesTest, AnImageComesWithTheSpritesOfItsDescription) {
    auto bundle = AssetBundle::LoadFromFile("menu.bundle");
    ASSERT_NE(bundle, nullptr);
    const std::vector<Object*> star = bundle->LoadAssetWithSubAssets("assets/resources/graphics/star.png");
    // The texture comes first, then its sprites in the order of the description, which is why the
    // loop below reads star[i + 1].
    ASSERT_EQ(star.size(), 3u);
    ASSERT_NE(dynamic_cast<Texture*>(star[0]), nullptr);
    struct Case {
        const char* Name;
        Rect Rectangle;
        float PixelsPerUnit;
    };
    const Case sprites[] = {{"star on", {0, 16, 32, 16}, 100}, {"star_off", {32, 0, 32, 32}, 50}};
    for (std::size_t i = 0; i < std::size(sprites); ++i) {
        SCOPED_TRACE(sprites[i].Name);
        const auto* sprite = dynamic_cast<Sprite*>(star[i + 1]);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Name(), sprites[i].Name);
        EXPECT_EQ(sprite->TextureRect(), sprites[i].Rectangle);
        EXPECT_EQ(sprite->PixelsPerUnit(), sprites[i].PixelsPerUnit);
        EXPECT_EQ(sprite->GetTexture().Get(), star[0]);
    }
    EXPECT_EQ(bundle->LoadAssetWithSubAssets("Assets/Resources/Graphics/Star"), star) << "cut once";

    const std::vector<Object*> background = bundle->LoadAssetWithSubAssets("assets/resources/graphics/bg.png");
    // Texture plus one sprite, named after the file without its extension.
    ASSERT_EQ(background.size(), 2u);
    const auto* whole = dynamic_cast<Sprite*>(background[1]);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Name(), "bg");
    EXPECT_EQ(whole->TextureRect(), Rect(0, 0, 8, 4));

    // The reference does not keep the sprite alive: it turns empty once Unload(true) destroys what
    // the bundle loaded.
    const Ref<Object> sprite(star[1]);
    bundle->Unload(true);
    EXPECT_FALSE(sprite);
}

TEST_F(AssetBundleImagesTest, ASpriteThatDoesNotFitKeepsNone) {
    auto bundle = AssetBundle::LoadFromFile("menu.bundle");
    ASSERT_NE(bundle, nullptr);
    LogCapture log;
    // One sprite that does not fit empties the whole result, so the texture is not returned
    // either.
    EXPECT_TRUE(bundle->LoadAssetWithSubAssets("assets/resources/graphics/bad.png").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot cut the sprites of 'Assets/Resources/Graphics/Bad.png'"));
    EXPECT_TRUE(bundle->LoadAssetWithSubAssets("assets/resources/graphics/missing.png").empty());
}

TEST_F(AssetBundleImagesTest, ABundleThatCannotOpenLeavesNothingBehind) {
    struct Case {
        const char* File;
        const char* Reason;
    };
    const Case cases[] = {
        {"clash.bundle", "'Graphics/Star.png' and 'Graphics/star.png' differ only in case"},
        {"missing.bundle", "missing.bundle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        // Created afresh for each case, so a message from the previous file cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromFileAsync(c.File).Bundle, nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Reason));
    }
    // A refused file is not counted as loaded: once fixed it opens.
    test::ZipWriter fixed;
    // Written under the refused file's name with just one of the clashing entries, so opening it
    // fails if the earlier attempt left that name registered.
    fixed.Add("Graphics/Star.png", "a");
    fixed.Write(_folder / "clash.bundle");
    EXPECT_NE(AssetBundle::LoadFromFile("clash.bundle"), nullptr);
}

} // namespace
} // namespace engine
