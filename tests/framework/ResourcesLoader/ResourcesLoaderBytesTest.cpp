/*
 * Covers the loader that builds textures from image files and cuts them into sprites by the .meta
 * descriptions beside them. Load decodes a fresh texture each time until ExtractSprites succeeds
 * for that path; from then on the texture and its sprites are cached and shared by all loaders.
 * Unload ends that and destroys both, so a later load starts over. Files must be added before
 * Mount, because the store lists them when it opens.
 */
#include "framework/ResourcesLoader/ResourcesLoaderBytes.h"

#include "engine/core/Log.h"
#include "engine/resources/TextAsset.h"
#include "framework/ResourcesHelpers/YAMLParser.h"
#include "tests/framework/ResourcesLoader/ResourceFolder.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

using test::Png;

// The 64 stands before the sprites section and reaches neither record: "star on" has no size of
// its own and "star_off" has 50. The rectangles exactly reach the edges of a 64 by 32 image, so
// that is the smallest one they fit.
constexpr const char* Sheet = "TextureImporter:\n"
                              "  spritePixelsToUnits: 64\n"
                              "  textureSettings:\n"
                              "    wrapMode: 0\n"
                              "  spriteSheet:\n"
                              "    sprites:\n"
                              "    - name: star on\n"
                              "        x: 0\n"
                              "        y: 16\n"
                              "        width: 32\n"
                              "        height: 16\n"
                              "    - name: star_off\n"
                              "      spritePixelsToUnits: 50\n"
                              "        x: 32\n"
                              "        y: 0\n"
                              "        width: 32\n"
                              "        height: 32\n";

class ResourcesLoaderBytesTest : public test::ResourceFolderTest {
protected:
    engine::Texture* LoadTexture(std::string_view path) { return loader.Load<engine::Texture>(path); }

    ResourcesLoaderBytes loader;
};

TEST_F(ResourcesLoaderBytesTest, ATextureIsDecodedFromTheFirstImageExtensionFound) {
    // The files hold PNG data whatever their extension says, so decoding has to go by content. The
    // width of 8 shows that .jpg is preferred to .tga, whose image is 2 wide.
    Add("Graphics/bg.jpg", Png(8, 4));
    Add("Graphics/bg.tga", Png(2, 1));
    Add("Graphics/Big/photo.psd", Png(3, 3));
    Mount();
    engine::Texture* background = LoadTexture("Graphics/bg");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Width(), 8);
    EXPECT_EQ(background->Name(), "bg");
    EXPECT_EQ(background->Filter(), engine::FilterMode::Bilinear);
    ASSERT_NE(LoadTexture("Graphics/Big/photo"), nullptr);
    EXPECT_EQ(LoadTexture("Graphics/Big/photo")->Width(), 3);

    // Other kinds come from the store as they are.
    EXPECT_EQ(loader.Load<engine::TextAsset>("Graphics/bg.jpg"),
              engine::ResourceStore::Current().Load<engine::TextAsset>("Graphics/bg.jpg"));
}

TEST_F(ResourcesLoaderBytesTest, AMissingImageIsAnIncorrectAssetName) {
    // Only the description exists, and it must not pass for an image.
    Add("Graphics/bg.png.meta", Sheet);
    Mount();
    // Caught by hand because the message is compared too, not just the exception's type.
    try {
        LoadTexture("Graphics/bg");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Incorrect asset name:Graphics/bg");
    }
}

TEST_F(ResourcesLoaderBytesTest, TheWrapModeComesFromThePngDescriptionWhateverTheImageExtension) {
    struct Case {
        const char* Path;
        const char* Image;
        const char* Description;
        engine::TextureWrapMode Expected;
    };
    // Only the description named .png.meta counts: it applies to the .jpg in the second row, while
    // the .jpg.meta in the third is ignored. Without a usable description the mode is Clamp,
    // although the parser itself answers Repeat for empty text.
    const Case cases[] = {
        {"Graphics/a", "Graphics/a.png", "Graphics/a.png.meta", engine::TextureWrapMode::Repeat},
        {"Graphics/b", "Graphics/b.jpg", "Graphics/b.png.meta", engine::TextureWrapMode::Repeat},
        {"Graphics/c", "Graphics/c.jpg", "Graphics/c.jpg.meta", engine::TextureWrapMode::Clamp},
        {"Graphics/d", "Graphics/d.png", nullptr, engine::TextureWrapMode::Clamp},
    };
    for (const Case& c : cases) {
        Add(c.Image, Png(4, 4));
        if (c.Description)
            Add(c.Description, "    wrapMode: 0\n");
    }
    Mount();
    for (const Case& c : cases) {
        engine::Texture* texture = LoadTexture(c.Path);
        ASSERT_NE(texture, nullptr) << c.Path;
        EXPECT_EQ(texture->WrapMode(), c.Expected) << c.Path;
    }
}

TEST_F(ResourcesLoaderBytesTest, OnlyATextureWhoseSpritesWereCutIsCached) {
    Add("Graphics/star.png", Png(64, 32));
    Add("Graphics/star.png.meta", Sheet);
    Mount();
    engine::LogCapture log;
    engine::Texture* first = LoadTexture("Graphics/star");
    engine::Texture* second = LoadTexture("Graphics/star");
    // Nothing has been cut yet, so each load decodes a texture of its own.
    EXPECT_NE(first, second);

    // This call is what puts the second texture into the cache under its path; the first one stays
    // outside it.
    const std::vector<engine::Sprite*> sprites = loader.ExtractSprites("Graphics/star", second);
    EXPECT_EQ(LoadTexture("Graphics/star"), second);
    EXPECT_EQ(ResourcesLoaderBytes().Load<engine::Texture>("Graphics/star"), second) << "shared by every loader";
    EXPECT_EQ(loader.ExtractSprites("Graphics/star", first), sprites) << "the texture argument is not used";
    // Unused assets are released, but a cached texture is held.
    engine::ResourceStore::Current().UnloadUnusedAssets();
    EXPECT_EQ(LoadTexture("Graphics/star"), second);
}

TEST_F(ResourcesLoaderBytesTest, SpritesAreCutByTheSheetDescription) {
    Add("Graphics/star.png", Png(64, 32));
    Add("Graphics/star.png.meta", Sheet);
    Mount();
    engine::LogCapture log;
    engine::Texture* texture = LoadTexture("Graphics/star");
    const std::vector<engine::Sprite*> sprites = loader.ExtractSprites("Graphics/star", texture);
    struct Case {
        const char* Name;
        engine::Rect Rect;
        float PixelsPerUnit;
    };
    // The first record had no size line of its own: it gets the default.
    const Case expected[] = {{"star on", {0, 16, 32, 16}, 100}, {"star_off", {32, 0, 32, 32}, 50}};
    // Stops on a wrong count, since the loop indexes the expected rows by sprite number.
    ASSERT_EQ(sprites.size(), std::size(expected));
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(sprites[i]->Name(), expected[i].Name);
        EXPECT_EQ(sprites[i]->TextureRect(), expected[i].Rect);
        EXPECT_EQ(sprites[i]->PixelsPerUnit(), expected[i].PixelsPerUnit);
        EXPECT_EQ(sprites[i]->Pivot(), engine::Vector2(0.5f, 0.5f));
        // The sprites refer to the very texture that was passed in, not to a copy decoded again.
        EXPECT_EQ(sprites[i]->GetTexture().Get(), texture);
    }
}

TEST_F(ResourcesLoaderBytesTest, EmptyAndMissingSpriteSectionsAndPathsWithExtensions) {
    struct Case {
        const char* Name;
        const char* Path;
        std::vector<std::pair<const char*, const char*>> Files;
        std::size_t Sprites;
        // Read only for rows that expect one sprite; the 0 in the others is a filler.
        float WholePixelsPerUnit;
    };
    // In "e" each sheet description found is declared empty, so the whole image becomes one sprite
    // with the size 40 from e.meta. In "f" the .bmp.meta has a section without records, which
    // counts as an answer: no sprites and no fallback. In "i" the record "x" is not cut; only the
    // size 25 is taken from that file. With no description the size is 100.
    const Case cases[] = {
        {"declared empty leads on to one whole sprite",
         "Graphics/e",
         {{"Graphics/e.png.meta", "    sprites: []\n"},
          {"Graphics/e.jpg.meta", "sprites: []\n"},
          {"Graphics/e.meta", "spritePixelsToUnits: 40\n"}},
         1,
         40},
        {"a later extension's description is used",
         "Graphics/f",
         {{"Graphics/f.png.meta", "sprites: []\n"}, {"Graphics/f.bmp.meta", "sprites:\n"}},
         0,
         0},
        {"no sprites line gives an empty list", "Graphics/g", {{"Graphics/g.png.meta", "wrapMode: 1\n"}}, 0, 0},
        {"no description at all", "Graphics/h", {}, 1, 100},
        {"a path with its extension looks up the image's own description for the size",
         "Graphics/i.png",
         {{"Graphics/i.png.meta", "spritePixelsToUnits: 25\nsprites:\n- name: x\n  x: 0\n  y: 0\n  width: 1\n"
                                  "  height: 1\n"}},
         1,
         25},
    };
    for (const Case& c : cases)
        for (const auto& [file, text] : c.Files)
            Add(file, text);
    Mount();
    // The textures are the test's own, so the store refuses (and logs) their unload.
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Its 6 by 3 size is what the rectangle of a whole sprite has to match.
        engine::Texture texture(6, 3);
        const std::vector<engine::Sprite*> sprites = loader.ExtractSprites(c.Path, &texture);
        ASSERT_EQ(sprites.size(), c.Sprites);
        if (c.Sprites == 1) {
            EXPECT_EQ(sprites[0]->TextureRect(), engine::Rect(0, 0, 6, 3));
            EXPECT_EQ(sprites[0]->PixelsPerUnit(), c.WholePixelsPerUnit);
            // "Graphics/" is nine characters long, so this picks the one-letter name: "i" from
            // "Graphics/i.png", without the extension.
            EXPECT_EQ(sprites[0]->Name(), std::string_view(c.Path).substr(9, 1));
        }
        // There is no texture to cut this time, so an equal result must come from the cache.
        EXPECT_EQ(loader.ExtractSprites(c.Path, nullptr), sprites) << "cached, an empty list too";
        // The texture is a local of this round, so the cache has to let go of it before it goes
        // out of scope.
        loader.Unload(&texture);
    }
}

TEST_F(ResourcesLoaderBytesTest, BadDescriptionsStopTheCutAndCacheNothing) {
    Add("Graphics/star.png", Png(16, 16));
    Add("Graphics/star.png.meta", Sheet);
    Add("Graphics/odd.png", Png(16, 16));
    Add("Graphics/odd.png.meta", "sprites:\n  x: one\n");
    Add("Graphics/nosize.png", Png(16, 16));
    Add("Graphics/nosize.meta", "wrapMode: 1\n");
    Mount();
    engine::Texture* star = LoadTexture("Graphics/star");
    // The first rectangle starts at y 16 and is 32 wide, which lies outside a 16 by 16 image, so
    // the cut fails.
    EXPECT_THROW(loader.ExtractSprites("Graphics/star", star), std::invalid_argument);
    // A different texture comes back, so the failed cut left no cache entry behind.
    EXPECT_NE(LoadTexture("Graphics/star"), star) << "not cached";
    EXPECT_THROW(loader.ExtractSprites("Graphics/odd", LoadTexture("Graphics/odd")), YAMLFormatError);
    // There is no sheet description here, so the whole-image route reads nosize.meta and finds no
    // size line. A description without a size is an error, while no description at all gives 100.
    EXPECT_THROW(loader.ExtractSprites("Graphics/nosize", LoadTexture("Graphics/nosize")), YAMLFormatError);
}

TEST_F(ResourcesLoaderBytesTest, UnloadReleasesACachedTextureWithItsSpritesAndDestroysAnythingElse) {
    Add("Graphics/star.png", Png(64, 32));
    Add("Graphics/star.png.meta", Sheet);
    Mount();
    engine::LogCapture log;
    // The Ref only watches the texture: it turns false when the object is destroyed and does not
    // keep it alive.
    const engine::Ref<engine::Texture> plain(LoadTexture("Graphics/star"));
    loader.Unload(plain.Get());
    EXPECT_FALSE(plain);

    engine::Texture* cached = LoadTexture("Graphics/star");
    const engine::Ref<engine::Texture> cachedRef(cached);
    const engine::Ref<engine::Sprite> sprite(loader.ExtractSprites("Graphics/star", cached).front());
    // Unloading the cached texture also takes its sprites along, as the watched first sprite
    // shows.
    loader.Unload(cached);
    EXPECT_FALSE(cachedRef);
    EXPECT_FALSE(sprite);

    engine::Texture* again = LoadTexture("Graphics/star");
    const std::vector<engine::Sprite*> recut = loader.ExtractSprites("Graphics/star", again);
    ASSERT_EQ(recut.size(), 2u);
    // The new sprites belong to the newly loaded texture, so no sprite from before the unload has
    // survived in the cache.
    EXPECT_EQ(recut[0]->GetTexture().Get(), again);

    engine::SceneObject& object = engine::SceneObject::Create("Template");
    const engine::Ref<engine::SceneObject> objectRef(object);
    loader.Unload(&object);
    // The scene object is checked only after a frame has run, whereas the textures above are gone
    // as soon as Unload returns.
    _engine.RunFrames(1);
    EXPECT_FALSE(objectRef);
}

} // namespace
} // namespace BrightloomLib
