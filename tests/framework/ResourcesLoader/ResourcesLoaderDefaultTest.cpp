/*
 * Checks that the default loader hands out the store's own assets, keeps the sprites cut for a
 * path until their texture goes, and unloads assets and scene objects by different rules. The
 * fixture mounts one PNG and one text file, and Source() gives the loader a sprite reader that
 * records each path it is asked for, so a kept answer can be told from a fresh cut. Loaders are
 * built inside the test bodies, after the mount and with a shorter life than the fixture their
 * source points back to. The last test turns to the bundle-holding loader, which loads the same
 * way but releases nothing.
 */
#include "framework/ResourcesLoader/ResourcesLoaderDefault.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/resources/TextAsset.h"
#include "framework/ResourcesLoader/ResourcesLoaderFromAssetBundle.h"
#include "tests/framework/ResourcesLoader/ResourceFolder.h"
#include "widgets/core/TextureWidget.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

class ResourcesLoaderDefaultTest : public test::ResourceFolderTest {
protected:
    ResourcesLoaderDefaultTest() {
        Add("Graphics/Atlases/Common.png", test::Png(8, 8));
        // Text under a sound's path: asking for it as an AudioClip gives null, while asking for it
        // as a TextAsset succeeds.
        Add("Sounds/click.txt", "not a sound");
        Mount();
    }

    // Stands in for the atlas reader: two sprites of the stored texture per path, counting the calls.
    ResourcesLoaderDefault::StoredSpritesSource Source() {
        // Captures the fixture by pointer, so a loader holding this source must not outlive the
        // test object.
        return [this](std::string_view stemPath) {
            requested.emplace_back(stemPath);
            std::vector<std::unique_ptr<engine::Sprite>> sprites;
            auto* texture = engine::ResourceStore::Current().Load(stemPath, "Texture");
            // A missing texture or another type of object casts to null. The result is then an
            // empty list, but the call has already been recorded.
            if (auto* stored = dynamic_cast<engine::Texture*>(texture))
                for (int i = 0; i < 2; ++i)
                    sprites.push_back(engine::Sprite::Create(engine::Ref<engine::Texture>(stored), {0, 0, 4, 4}));
            return sprites;
        };
    }

    // Stem paths in the order the source was called. Its size shows whether ExtractSprites
    // answered from what it kept or cut again.
    std::vector<std::string> requested;
};

TEST_F(ResourcesLoaderDefaultTest, LoadsFromTheBuiltInStore) {
    ResourcesLoaderDefault loader;
    engine::Texture* texture = loader.Load<engine::Texture>("Graphics/Atlases/Common");
    ASSERT_NE(texture, nullptr);
    // Pointer equality: the loader returns the store's object, not a copy of it.
    EXPECT_EQ(texture, engine::ResourceStore::Current().Load("Graphics/Atlases/Common", "Texture"));
    engine::LogCapture log;
    EXPECT_EQ(loader.Load<engine::Texture>("Graphics/missing"), nullptr);
    EXPECT_EQ(loader.Load<engine::AudioClip>("Sounds/click"), nullptr);
}

TEST_F(ResourcesLoaderDefaultTest, APathWithAndWithoutItsExtensionGivesTheSameStoredSprites) {
    ResourcesLoaderDefault loader(Source());
    engine::Texture* texture = loader.Load<engine::Texture>("Graphics/Atlases/Common");
    // The texture argument may be null, since the source finds the texture by path. The ".png" is
    // dropped before the source is called, so this call and the one without an extension share one
    // kept entry.
    const std::vector<engine::Sprite*> sprites = loader.ExtractSprites("Graphics/Atlases/Common.png", nullptr);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->GetTexture().Get(), texture);
    EXPECT_EQ(loader.ExtractSprites("Graphics/Atlases/Common", texture), sprites);
    // Two calls above, one request: the second was answered with the same sprite pointers.
    EXPECT_EQ(requested, std::vector<std::string>{"Graphics/Atlases/Common"});
    EXPECT_TRUE(ResourcesLoaderDefault().ExtractSprites("Graphics/Atlases/Common", texture).empty())
        << "without a source the store keeps none";

    // Unloading the texture releases its sprites; they are made again on request.
    const engine::Ref<engine::Sprite> first(sprites[0]);
    loader.Unload(texture);
    EXPECT_FALSE(first);
    loader.Load<engine::Texture>("Graphics/Atlases/Common");
    // The kept entry went with its texture, so this asks the source a second time and the record
    // grows from one path to two.
    EXPECT_EQ(loader.ExtractSprites("Graphics/Atlases/Common", nullptr).size(), 2u);
    EXPECT_EQ(requested.size(), 2u);
}

// The sprites a loader keeps hold their texture, as any holder of a sprite does, so "unload unused" leaves it; a
// texture unloaded outright is cut again from the one loaded next.
TEST_F(ResourcesLoaderDefaultTest, KeptSpritesHoldTheirTextureAndAreCutAgainAfterAnUnload) {
    ResourcesLoaderDefault loader(Source());
    const engine::Ref<engine::Texture> first(loader.Load<engine::Texture>("Graphics/Atlases/Common"));
    ASSERT_EQ(loader.ExtractSprites("Graphics/Atlases/Common.png", first.Get()).size(), 2u);
    engine::ResourceStore::Current().UnloadUnusedAssets();
    ASSERT_TRUE(first) << "the kept sprites hold it";
    // Goes to the store directly, past the loader, which therefore has to notice by itself that
    // its kept sprites are gone.
    engine::ResourceStore::Current().Unload(first.Get());
    ASSERT_FALSE(first);
    auto* second = loader.Load<engine::Texture>("Graphics/Atlases/Common");
    const std::vector<engine::Sprite*> sprites = loader.ExtractSprites("Graphics/Atlases/Common.png", second);
    ASSERT_EQ(sprites.size(), 2u);
    // Sprites of the old texture would fail here: the new cut must belong to the texture loaded
    // second.
    EXPECT_EQ(sprites[0]->GetTexture().Get(), second);
}

// Two pages may show one texture, one through its resource settings and one straight from its scene file: the
// first page's unload must not blank the second. "Unload unused" frees the texture once nothing holds it.
TEST_F(ResourcesLoaderDefaultTest, AnAssetSomethingStillHoldsIsLeftToUnloadUnused) {
    ResourcesLoaderDefault loader(Source());
    // An engine::Ref watches an object without keeping it alive. This one is still in scope when
    // the texture is freed at the end of the test.
    const engine::Ref<engine::Texture> texture(loader.Load<engine::Texture>("Graphics/Atlases/Common"));
    auto& elsewhere = engine::SceneObject::Create("Elsewhere").AddComponent<widgets::TextureWidget>();
    elsewhere.Texture = texture.Get();
    loader.Unload(texture.Get());
    ASSERT_TRUE(texture) << "still shown elsewhere";
    // Drops the last holder. Until then Unload on the loader leaves the texture alone, and
    // afterwards the store's sweep may take it.
    elsewhere.Texture = nullptr;
    engine::ResourceStore::Current().UnloadUnusedAssets();
    EXPECT_FALSE(texture);
}

TEST_F(ResourcesLoaderDefaultTest, UnloadDestroysSceneObjectsAndUnloadsAssets) {
    ResourcesLoaderDefault loader;
    engine::SceneObject& object = engine::SceneObject::Create("Popup");
    auto& component = engine::SceneObject::Create("Holder").AddComponent<engine::AudioSource>();
    const engine::Ref<engine::SceneObject> objectRef(object);
    const engine::Ref<engine::AudioSource> componentRef(component);
    const engine::Ref<engine::TextAsset> text(loader.Load<engine::TextAsset>("Sounds/click"));
    // Three kinds of argument go through one Unload: the scene object and the component are
    // destroyed at the end of the frame, the text asset at once.
    loader.Unload(&object);
    loader.Unload(&component);
    loader.Unload(text.Get());
    EXPECT_FALSE(text);
    EXPECT_TRUE(objectRef) << "at the end of the frame";
    _engine.RunFrames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
}

TEST_F(ResourcesLoaderDefaultTest, TheBundleHoldingLoaderLoadsLikeTheDefaultOneAndFindsNothingInBundles) {
    ResourcesLoaderFromAssetBundle loader;
    EXPECT_NE(loader.Load<engine::Texture>("Graphics/Atlases/Common"), nullptr);
    const engine::Ref<engine::TextAsset> text(loader.Load<engine::TextAsset>("Sounds/click"));
    loader.Unload(text.Get());
    EXPECT_TRUE(text) << "it releases nothing";
    try {
        // The whole path is lower-cased before the search, as the message shows: "Sounds/Click"
        // comes back as "sounds/click".
        loader.FindAssetByFullPath("Assets/Resources/Sounds/Click", "AudioClip");
        // Without this a call that returned normally would skip the catch block and the test would
        // pass unchecked.
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Incorrect asset name:assets/resources/sounds/click");
    }
    // The search for several assets throws on no match too, rather than returning an empty list.
    EXPECT_THROW(loader.FindAssetsByFullPath("x", "Sprite"), std::invalid_argument);
    loader.SetAppName("gridgami");
    EXPECT_EQ(loader.AppName(), "gridgami");
    EXPECT_FALSE(loader.IsAssetBundleLoaded("menu"));
}

} // namespace
} // namespace BrightloomLib
