/*
 * Loads encoded pictures, a sound, a clip and controllers through a ResourceStore mounted on a
 * temporary folder. The fixture registers the engine loaders, writes the files and mounts the
 * folder; the tests then ask by extensionless path and type. They compare the decoded objects,
 * check that controllers and sprites keep the assets they depend on through UnloadUnusedAssets,
 * and check that a failed load leaves the store empty. The registered loaders outlive the store,
 * so every setup needs its matching teardown.
 */
#include "engine/resources/EngineAssetLoaders.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/ResourceStore.h"
#include "tests/engine/audio/WavBuilder.h"
#include "tests/engine/image/TestBitmaps.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Copies by range, so zero bytes inside the encoded data survive on the way to WriteRaw.
std::string Chars(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

class EngineAssetLoadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RegisterEngineAssetLoaders());
        for (const char* folder : {"Graphics", "Sounds", "Animations"})
            std::filesystem::create_directories(_folder / folder);
        // The three pictures that decode are 4, 3 and 2 pixels wide, so the width alone tells
        // which file a texture came from.
        test::WriteRaw(_folder / "Graphics/bg.png",
                       Chars(PngCodec::Encode(Image(4, 2, Color32(1, 2, 3, 255))).Value()));
        test::WriteRaw(_folder / "Graphics/icon.bmp",
                       Chars(test::BuildBmp({3, 1, 24, false, 0, 40, {}, {{}, {}, {}}})));
        test::WriteRaw(_folder / "Graphics/hand.tga",
                       Chars(test::BuildTga({2, 2, 32, 10, false, false, 8, {}, 0, {{}, {}, {}, {}}, {}})));
        // The length is given because the data holds zero bytes; built from the bare literal, the
        // string would end after "II*".
        test::WriteRaw(_folder / "Graphics/scan.tif", std::string("II*\0\x08\0\0\0", 8));
        test::WriteRaw(_folder / "Sounds/click.wav", Chars(testing::MakeWav(441, 1, 44100, 16)));
        test::WriteRaw(_folder / "Animations/Press.anim",
                       R"({"length": 0.5, "events": [{"time": 0.5, "function": "UnpressFinished"}]})");
        // Idle has no clip and Press names its clip by store path without extension, which is why
        // the tests look at States()[1].
        test::WriteRaw(_folder / "Animations/Hint.controller",
                       R"({"states": [{"name": "Idle"}, {"name": "Press", "clip": "Animations/Press"}]})");
        test::WriteRaw(_folder / "Animations/Broken.controller", R"({"states": [{"name": "Idle", "clip": "Nope"}]})");
        ASSERT_TRUE(_store.Mount(_folder.Path()));
    }
    // A second registration is refused, so loaders left in place would make the next test's SetUp
    // fail.
    void TearDown() override { UnregisterEngineAssetLoaders(); }

    test::TemporaryFolder _folder;
    ResourceStore _store;
};

TEST_F(EngineAssetLoadersTest, EachKindLoadsByPath) {
    struct Case {
        const char* Path;
        int Width;
    };
    const Case textures[] = {{"Graphics/bg", 4}, {"Graphics/icon", 3}, {"Graphics/hand", 2}};
    for (const Case& c : textures) {
        SCOPED_TRACE(c.Path);
        const Texture* texture = dynamic_cast<Texture*>(_store.Load(c.Path, "Texture"));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), c.Width);
        // The name is the last part of the path as requested, "bg" and not "bg.png".
        EXPECT_EQ(texture->Name(), std::filesystem::path(c.Path).filename().string());
    }
    const AudioClip* click = dynamic_cast<AudioClip*>(_store.Load("Sounds/click", "AudioClip"));
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Samples(), 441);

    const auto* hint = _store.Load<AnimatorController>("Animations/Hint");
    ASSERT_NE(hint, nullptr);
    const AnimationClip* press = hint->States()[1].Clip.Get();
    ASSERT_NE(press, nullptr);
    // Equal pointers show that the controller's clip lives in the store under its own path, not as
    // a private copy.
    EXPECT_EQ(press, _store.Load<AnimationClip>("Animations/Press"));
    EXPECT_EQ(press->Events().front().Function, "UnpressFinished");
}

TEST_F(EngineAssetLoadersTest, AControllerKeepsItsClipsLoaded) {
    AssetRef<AnimatorController> hint(_store.Load<AnimatorController>("Animations/Hint"));
    ASSERT_TRUE(hint);
    // A Ref does not keep the clip loaded, so what keeps it through the next sweep is the held
    // controller.
    const Ref<AnimationClip> press = hint->States()[1].Clip;
    EXPECT_EQ(_store.UnloadUnusedAssets(), 0u);
    EXPECT_TRUE(press);
    hint.Reset();
    // One sweep frees both the controller and the clip, although the clip only falls out of use
    // when the controller goes.
    EXPECT_EQ(_store.UnloadUnusedAssets(), 2u);
    EXPECT_FALSE(press);
}

// A held sprite keeps its texture: without it the sprite would draw nothing after "unload unused".
TEST_F(EngineAssetLoadersTest, ASpriteKeepsItsTextureLoaded) {
    AssetRef<Sprite> icon(dynamic_cast<Sprite*>(_store.Load("Graphics/bg", "Sprite")));
    ASSERT_TRUE(icon);
    const Ref<Texture> texture = icon->GetTexture();
    // Loading the file as a Sprite also puts its Texture in the store, and a later load returns
    // that same texture.
    EXPECT_EQ(texture.Get(), _store.Load<Texture>("Graphics/bg"));
    EXPECT_EQ(_store.UnloadUnusedAssets(), 0u);
    EXPECT_TRUE(texture);
    EXPECT_EQ(icon->UvRect(), Rect(0, 0, 1, 1));
    icon.Reset();
    // The two are the sprite and the texture it held.
    EXPECT_EQ(_store.UnloadUnusedAssets(), 2u);
    EXPECT_FALSE(texture);
}

TEST_F(EngineAssetLoadersTest, MissingOrBadFilesGiveNothingAndChangeNothing) {
    struct Case {
        const char* Path;
        const char* Type;
        const char* Reason;
    };
    // scan.tif is found but cannot be decoded, and Broken.controller is found but names a clip
    // that does not exist; the other rows fail at the lookup.
    const Case cases[] = {
        {"Graphics/none", "Texture", "no such file"},
        {"Graphics/scan", "Texture", "a TIFF picture; only PNG, JPEG, BMP and TGA are decoded"},
        {"Sounds/none", "AudioClip", "no such file"},
        {"Animations/none", "AnimationClip", "no such file"},
        {"Animations/Broken", "AnimatorController", "$.states[0].clip: no animation clip 'Nope'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        LogCapture log;
        EXPECT_EQ(_store.Load(c.Path, c.Type), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Reason));
        // Zero here also means that the controller with the missing clip left no half-built object
        // in the store.
        EXPECT_EQ(_store.LoadedCount(), 0u);
    }
}

TEST_F(EngineAssetLoadersTest, RegisteringTwiceIsRefused) {
    LogCapture log;
    // SetUp has already registered the loaders, so this is the second call.
    EXPECT_FALSE(RegisterEngineAssetLoaders());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Texture': a type of that name is already registered"));
}

} // namespace
} // namespace engine
