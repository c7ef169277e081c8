/*
 * Exercises a component that turns a full asset path into a load path, fills a texture or sprite
 * widget when its object becomes active and empties it again when the object is deactivated.
 * Make() builds the object inactive with the widgets a test asks for, and the test then switches
 * it on to trigger the load. Problems are reported through the log and not by exceptions, so the
 * fixture captures it for the whole test and the tables clear it before each row.
 */
#include "framework/ResourcesLoader/ResourcesLoaderDeprecated.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/SceneObject.h"
#include "tests/framework/ResourcesLoader/ResourceFolder.h"
#include "widgets/assets/AtlasLoader.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/core/TextureWidget.h"

#include <gtest/gtest.h>
#include <string>

namespace BrightloomLib::test {
namespace {

class ResourcesLoaderDeprecatedTest : public ResourceFolderTest {
protected:
    // Registered in the constructor, ahead of the test bodies that mount folders, because one of
    // them loads an .atlas file.
    ResourcesLoaderDeprecatedTest() { widgets::AtlasLoader::RegisterAssetTypes(); }

    // An inactive object with the loader and the widgets, so fields are set before it first loads.
    ResourcesLoaderDeprecated& Make(bool texture, bool sprite, std::string path) {
        engine::SceneObject& object = engine::SceneObject::Create("Background");
        object.SetActive(false);
        auto& loader = object.AddComponent<ResourcesLoaderDeprecated>();
        // A widget that was not asked for leaves its target null, which is how a test picks the
        // flavour or provokes the error for having neither.
        if (texture)
            loader.TargetTexture = &object.AddComponent<widgets::TextureWidget>();
        if (sprite)
            loader.TargetSprite = &object.AddComponent<widgets::SpriteWidget>();
        loader.PathForLoading = std::move(path);
        return loader;
    }

    engine::LogCapture log;
};

TEST_F(ResourcesLoaderDeprecatedTest, TheLoadPathIsWhatFollowsTheFirstResourcesFolder) {
    struct Case {
        const char* FullPath;
        const char* Expected;
        PathStatus Status;
        bool Logged;
    };
    // The folder name must match in full, so "MyResources" and the file "Resources.png" do not
    // count. The cut is made at the first match and just the last extension goes:
    // "Resources/Resources/a/b.c.png" gives "Resources/a/b.c". An empty path is a status of its
    // own and logs nothing.
    const Case cases[] = {
        {"Assets/Art/Resources/Menu/bg.png", "Menu/bg", PathStatus::CorrectPath, false},
        {"Assets/Resources/bg.png", "bg", PathStatus::CorrectPath, false},
        {"Resources/Resources/a/b.c.png", "Resources/a/b.c", PathStatus::CorrectPath, false},
        {"Assets/Art/Menu/bg.png", "", PathStatus::OutsideOfResources, true},
        {"Assets/MyResources/bg.png", "", PathStatus::OutsideOfResources, true},
        {"Resources.png", "", PathStatus::OutsideOfResources, true},
        {"", "", PathStatus::EmptyPath, false},
    };
    // Starts with a path already set, and each row inherits the one before. The first failing row
    // therefore has to replace "Resources/a/b.c" with an empty path instead of leaving it.
    ResourcesLoaderDeprecated& loader = Make(true, false, "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.FullPath);
        log.Clear();
        loader.FullPath = c.FullPath;
        loader.UpdatePathForLoad();
        EXPECT_EQ(loader.PathForLoading, c.Expected);
        EXPECT_EQ(loader.CurrentPathStatus, c.Status);
        EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), c.Logged ? 1u : 0u);
    }
    // Repeats one failing row to check the full wording, which names the scene object as well as
    // the file.
    loader.FullPath = "Resources.png";
    loader.UpdatePathForLoad();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ResourcesLoaderDeprecated on Background Please place the file "
                                                      "Resources.png inside the 'Resources' folder"));
}

TEST_F(ResourcesLoaderDeprecatedTest, ActivationShowsThePictureOrAtlasAndDeactivationLetsItGo) {
    Add("Menu/bg.png", Png(6, 4));
    // The picture and the atlas share the stem "Menu/Atlas", so the type requested decides which
    // of them a load returns.
    Add("Menu/Atlas.png", Png(8, 8));
    Add("Menu/Atlas.atlas",
        R"({"texture": "Atlas.png", "sprites": [{"name": "dot", "x": 0, "y": 0, "width": 4, "height": 4}]})");
    Mount();

    ResourcesLoaderDeprecated& picture = Make(true, false, "Menu/bg");
    picture.GetSceneObject().SetActive(true);
    // No frame is run in between: the load happens within SetActive itself.
    ASSERT_TRUE(picture.TargetTexture->Texture);
    EXPECT_EQ(picture.TargetTexture->Texture->Width(), 6);
    EXPECT_EQ(picture.TypeOfResource(), ResourcesLoaderDeprecated::ResourceType::Texture);
    picture.GetSceneObject().SetActive(false);
    EXPECT_FALSE(picture.TargetTexture->Texture);

    // The sprite flavour loads the atlas asset at the path, and wins when both widgets are set.
    ResourcesLoaderDeprecated& atlas = Make(true, true, "Menu/Atlas");
    atlas.GetSceneObject().SetActive(true);
    ASSERT_TRUE(atlas.TargetSprite->Atlas);
    EXPECT_NE(atlas.TargetSprite->Atlas->GetSprite("dot"), nullptr);
    // A texture does exist at this path, so the empty texture widget shows that the sprite flavour
    // was chosen, not that a file was missing.
    EXPECT_FALSE(atlas.TargetTexture->Texture);
    atlas.GetSceneObject().SetActive(false);
    EXPECT_FALSE(atlas.TargetSprite->Atlas);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

TEST_F(ResourcesLoaderDeprecatedTest, ATextureAnotherWidgetShowsOutlivesTheLoadersUnload) {
    Add("Menu/bg.png", Png(6, 4));
    Mount();
    ResourcesLoaderDeprecated& picture = Make(true, false, "Menu/bg");
    picture.GetSceneObject().SetActive(true);
    // An AssetRef counts as a holder, like a widget's own field, while engine::Ref merely watches.
    // It has to be taken while the loader is active, because deactivation clears the widget.
    const engine::AssetRef<engine::Texture> other(picture.TargetTexture->Texture.Get());
    picture.GetSceneObject().SetActive(false);
    EXPECT_TRUE(other) << "still shown elsewhere";
}

TEST_F(ResourcesLoaderDeprecatedTest, ProblemsAreLoggedAndTheWidgetKeepsWhatItShowed) {
    // Mounts a folder to which the test has added no files, so "Menu/none" cannot be found.
    Mount();
    struct Case {
        bool Texture;
        bool Sprite;
        const char* Path;
        const char* Message;
    };
    // Each row breaks one thing: no widget, no path, then a path with nothing behind it for either
    // flavour. The first row has a path, so its message can come from the missing widget alone.
    const Case cases[] = {
        {false, false, "Menu/bg", "ResourcesLoaderDeprecated on Background: set TargetTexture or TargetSprite."},
        {true, false, "", "ResourcesLoaderDeprecated on Background: get correct PathForLoading."},
        {true, false, "Menu/none",
         "ResourcesLoaderDeprecated on Background: Can not load Texture. Get correct "
         "PathForLoading."},
        {false, true, "Menu/none", "ResourcesLoaderDeprecated on Background: Can not load the atlas at Menu/none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        log.Clear();
        ResourcesLoaderDeprecated& loader = Make(c.Texture, c.Sprite, c.Path);
        loader.GetSceneObject().SetActive(true);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.Message));
        // The targets are null in rows that did not ask for that widget. Where there is one, a
        // failed load must leave it empty as it was.
        if (loader.TargetTexture) {
            EXPECT_FALSE(loader.TargetTexture->Texture);
        }
        if (loader.TargetSprite) {
            EXPECT_FALSE(loader.TargetSprite->Atlas);
        }
    }
}

} // namespace
} // namespace BrightloomLib::test
