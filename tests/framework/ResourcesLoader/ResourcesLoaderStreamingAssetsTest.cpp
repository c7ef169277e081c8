/*
 * Tests the loader that opens bundle files from the streaming assets folder and looks assets up in
 * them by lower-cased path prefix. The fixture writes two zip bundles whose contents overlap, so
 * an image's width tells which bundle and which entry answered. A helper component found in the
 * scene can choose the bundles while the loader is being constructed; without one the loader warns
 * and starts with none open. Bundles are searched in the order they were loaded, and an asset
 * found in none of them raises std::invalid_argument.
 */
#include "framework/ResourcesLoader/ResourcesLoaderStreamingAssets.h"

#include "engine/core/Log.h"
#include "engine/storage/DataPaths.h"
#include "framework/ResourcesLoader/StreamingAssetsHelperBase.h"
#include "tests/engine/resources/ZipWriter.h"
#include "tests/framework/ResourcesLoader/ResourceFolder.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

// Records what the loader passes to it, and opens a bundle from inside Init to show that the
// loader can already be used at that point.
class RecordingHelper : public StreamingAssetsHelperBase {
public:
    void Init(ResourcesLoaderStreamingAssets& loader) override {
        InitLoader = &loader;
        loader.LoadBundles({"menu"}, false);
    }
    void InitNavigationControllerActions(NavigationControllerBase* navigationController) override {
        Controller = navigationController;
    }

    ResourcesLoaderStreamingAssets* InitLoader = nullptr;
    NavigationControllerBase* Controller = nullptr;
};

// A bundle as the asset pipeline lays it out: full resource paths inside, a ".manifest" beside it, and the
// folder's own manifest, which names no bundle.
class ResourcesLoaderStreamingAssetsTest : public test::ResourceFolderTest {
protected:
    ResourcesLoaderStreamingAssetsTest() {
        const std::filesystem::path folder = _folder / "StreamingAssets";
        std::filesystem::create_directories(folder);
        // This path is static state shared by the whole process. The destructor resets it, so
        // later tests do not look into this fixture's folder.
        engine::DataPaths::SetStreamingAssetsPath(folder);
        engine::test::ZipWriter menu;
        // "moon-big.png" sorts before "moon.png" because '-' comes before '.', so the prefix
        // "moon" meets the larger picture first and "moon." is needed to reach the smaller one.
        menu.Add("Assets/Resources/Graphics/Moon-big.png", test::Png(16, 16));
        menu.Add("Assets/Resources/Graphics/Moon.png", test::Png(8, 8));
        menu.Add("Assets/Resources/Graphics/Star.png", test::Png(64, 32));
        // The sidecar file splits the 64 x 32 picture into two 32 x 32 sprites, "a" on the left
        // and "b" on the right.
        menu.Add("Assets/Resources/Graphics/Star.png.meta",
                 "sprites:\n- name: a\n  x: 0\n  y: 0\n  width: 32\n  height: 32\n"
                 "- name: b\n  x: 32\n  y: 0\n  width: 32\n  height: 32\n");
        menu.Write(folder / "menu");
        engine::test::ZipWriter extra;
        // The same path as in the menu bundle, but 2 wide instead of 64.
        extra.Add("Assets/Resources/Graphics/Star.png", test::Png(2, 2));
        // Lies outside Assets/Resources, so Load, which adds that root, cannot reach it, while a
        // search by full path can.
        extra.Add("Graphics/Plain.png", test::Png(4, 4));
        extra.Write(folder / "extra");
        for (const char* manifest : {"menu.manifest", "extra.manifest", "StreamingAssets.manifest"})
            engine::test::WriteRaw(folder / manifest, "ManifestFileVersion: 0\n");
        Add("Sounds/.keep", "");
        Mount();
    }
    ~ResourcesLoaderStreamingAssetsTest() override { engine::DataPaths::SetStreamingAssetsPath({}); }

    // The reference cast throws std::bad_cast for an object that is not a texture. The pointer
    // itself must not be null.
    static int Width(engine::Object* texture) { return dynamic_cast<engine::Texture&>(*texture).Width(); }
};

TEST_F(ResourcesLoaderStreamingAssetsTest, ListsTheBundlesAndWarnsWithoutAHelper) {
    engine::LogCapture log;
    ResourcesLoaderStreamingAssets loader;
    std::vector<std::string> names = loader.AllAssetBundlesFileNames();
    // The order in which a folder is listed is not specified, so the names are sorted before they
    // are compared.
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"extra", "menu"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can't find StreamingAssetsHelper."));
    EXPECT_TRUE(loader.GetLoadedAssetBundles().empty());
    // With no helper to forward to, the call has to do nothing.
    loader.SetNavigationController(nullptr);
}

TEST_F(ResourcesLoaderStreamingAssetsTest, TheScenesHelperChoosesTheBundlesAndGetsTheNavigationController) {
    // The helper has to be in the scene before the loader is built, because the constructor looks
    // for it and calls its Init.
    auto& helper = engine::SceneObject::Create("Root").AddComponent<RecordingHelper>();
    engine::LogCapture log;
    ResourcesLoaderStreamingAssets loader;
    EXPECT_EQ(helper.InitLoader, &loader);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "StreamingAssetsHelper"));
    // The single bundle is the one the helper opened; the test itself loads none.
    ASSERT_EQ(loader.GetLoadedAssetBundles().size(), 1u);
    // The address alone matters here: the helper stores the pointer and the test compares it.
    auto* controller = reinterpret_cast<NavigationControllerBase*>(&helper);
    loader.SetNavigationController(controller);
    EXPECT_EQ(helper.Controller, controller);
}

TEST_F(ResourcesLoaderStreamingAssetsTest, LoadMatchesLowerCasedFullPathsByPrefixInLoadOrder) {
    ResourcesLoaderStreamingAssets loader;
    // "extra" goes first, so its 2 wide star hides the 64 wide one in "menu".
    loader.LoadBundles({"extra", "menu"}, true);
    struct Case {
        const char* Path;
        int Width;
    };
    const Case cases[] = {
        {"Graphics/STAR", 2},  // the first bundle loaded wins
        {"graphics/moon", 16}, // "moon-big.png" comes before "moon.png" in the bundle's names
        {"Graphics/Moon.", 8},
        {"Graphics/Mo", 16},
    };
    for (const Case& c : cases) {
        engine::Object* texture = loader.Load(c.Path, "Texture");
        ASSERT_NE(texture, nullptr) << c.Path;
        EXPECT_EQ(Width(texture), c.Width) << c.Path;
    }
    try {
        loader.Load<engine::Texture>("Graphics/Plain");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        // The message shows the path as searched: root added, case lowered, no extension.
        EXPECT_STREQ(error.what(), "Incorrect asset name:assets/resources/graphics/plain");
    }
    // A full-path search adds no root but still ignores case, so it finds the picture that Load
    // has just missed.
    EXPECT_NE(loader.FindAssetByFullPath<engine::Texture>("GRAPHICS/Plain"), nullptr);
}

TEST_F(ResourcesLoaderStreamingAssetsTest, BundlesOpenOnceAndOnesThatCannotOpenAreLeftOut) {
    ResourcesLoaderStreamingAssets loader;
    engine::LogCapture log;
    // The same name twice in one call, and again in the next, must leave one open bundle. The
    // missing one is logged and skipped without stopping the others.
    loader.LoadBundles({"menu", "missing", "menu"}, false);
    loader.LoadBundles({"menu"}, true);
    ASSERT_EQ(loader.GetLoadedAssetBundles().size(), 1u);
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    // Opening "menu" repeatedly must not be reported, so each error has to name the missing file.
    for (const std::string& error : errors)
        EXPECT_NE(error.find("StreamingAssets/missing'"), std::string::npos) << "only the missing file: " << error;
}

TEST_F(ResourcesLoaderStreamingAssetsTest, ExtractSpritesLooksUpTheGivenPathWithoutTheResourcesRoot) {
    ResourcesLoaderStreamingAssets loader;
    loader.LoadBundles({"menu"}, false);
    engine::Texture* star = loader.Load<engine::Texture>("Graphics/Star");
    // ExtractSprites does not add the resources root as Load does, so the short path finds nothing
    // even with the right texture in hand.
    EXPECT_TRUE(loader.ExtractSprites("Graphics/Star.png", star).empty());
    const std::vector<engine::Sprite*> sprites = loader.ExtractSprites("Assets/Resources/Graphics/Star.png", star);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1]->Name(), "b");
    EXPECT_EQ(sprites[1]->GetTexture().Get(), star);
    // The prefix also fits the .meta entry, and two sprites were cut from the picture, yet a
    // search for textures returns the one texture.
    EXPECT_EQ(loader.FindAssetsByFullPath<engine::Texture>("assets/resources/graphics/star"),
              std::vector<engine::Texture*>{star});
}

TEST_F(ResourcesLoaderStreamingAssetsTest, UnloadingABundleForgetsIt) {
    ResourcesLoaderStreamingAssets loader;
    loader.LoadBundles({"extra", "menu"}, false);
    // The moon comes from "menu", as "extra" has none, and the star from "extra", which was loaded
    // first. Each bundle thus has one object to watch.
    const engine::Ref<engine::Texture> moon(loader.Load<engine::Texture>("Graphics/Moon"));
    const engine::Ref<engine::Texture> star(loader.Load<engine::Texture>("Graphics/Star"));

    engine::LogCapture log;
    // An unknown name is ignored without a message, which is why the log below holds a single
    // line.
    loader.UnloadBundle("unknown", true);
    loader.UnloadBundle("menu", true);
    EXPECT_EQ(log.Messages(engine::LogLevel::Information), std::vector<std::string>{"Unloading Bundle menu"});
    EXPECT_FALSE(moon) << "unloaded with its objects";
    ASSERT_EQ(loader.GetLoadedAssetBundles().size(), 1u);
    // "extra" is still open but has no moon, so the search runs through it and throws.
    EXPECT_THROW(loader.Load<engine::Texture>("Graphics/Moon"), std::invalid_argument);

    // Unload of a bundle closes it without its objects, which the store then releases as unused.
    engine::AssetBundle* extra = loader.GetLoadedAssetBundles().front().get();
    loader.Unload(extra);
    EXPECT_TRUE(loader.GetLoadedAssetBundles().empty());
    EXPECT_FALSE(star);
    // Had the loader still remembered the name, it would take the bundle for an open one and skip
    // it.
    loader.LoadBundles({"extra"}, false);
    EXPECT_EQ(Width(loader.Load<engine::Texture>("Graphics/Star")), 2) << "it can be opened again";
}

} // namespace
} // namespace BrightloomLib
