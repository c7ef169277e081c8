/*
 * Mounts a small resource folder and checks which sprites the default loader gives for a path. The
 * fixture writes the images and the atlas description, then mounts them; the test loads a texture,
 * passes it with its path to ExtractSprites and compares names, texture and geometry. A texture
 * described by an atlas yields the atlas's sprites, and a plain one yields a single sprite
 * covering it.
 */
#include "framework/Application/ResourcesLoaderFactory.h"

#include "engine/resources/AssetTypes.h"
#include "framework/ResourcesLoader/ResourcePath.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"
#include "tests/framework/ResourcesLoader/ResourceFolder.h"
#include "widgets/assets/Atlas.h"
#include "widgets/assets/AtlasLoader.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

// A pack layout with an atlas of two sprites and a plain texture, as the asset pipeline writes them.
class ResourcesLoaderFactoryTest : public test::ResourceFolderTest {
protected:
    ResourcesLoaderFactoryTest() {
        // Atlas files are known to the resource system only through this registration, which the
        // destructor takes back so that it does not outlast the test.
        widgets::AtlasLoader::RegisterAssetTypes();
        Add("Graphics/Atlases/Common/Common.png", test::Png(16, 8));
        Add("Graphics/Atlases/Common/Common.atlas", R"({"texture": "Common.png", "sprites": [
            {"name": "button_play", "x": 0, "y": 0, "width": 8, "height": 8, "pivotX": 0.5, "pivotY": 0.25,
             "border": [1, 2, 3, 4], "pixelsPerUnit": 50},
            {"name": "button_back", "x": 8, "y": 0, "width": 8, "height": 8}]})");
        Add("Graphics/Tasks/birds/task_birds_3.png", test::Png(6, 4));
        Mount();
    }
    ~ResourcesLoaderFactoryTest() override { engine::AssetTypes::Unregister(widgets::Atlas::AssetTypeName); }

    // As a member initialiser this runs before the constructor's body, so the loader is made
    // before the files are added and mounted.
    std::shared_ptr<ResourcesLoaderBase> loader =
        ResourcesLoaderFactory::Create(EntryPointBase::ResourcesLoadType::Default);
};

std::vector<std::string> Names(const std::vector<engine::Sprite*>& sprites) {
    std::vector<std::string> names;
    for (const engine::Sprite* sprite : sprites)
        names.push_back(sprite->Name());
    return names;
}

TEST_F(ResourcesLoaderFactoryTest, TheDefaultLoaderHandsOutTheSpritesThePackKeeps) {
    struct Case {
        const char* path;
        std::vector<std::string> names;
    };
    // Paths work with and without an extension. Atlas sprites come in the order in which the file
    // lists them, a plain texture's sprite takes the file's name, and a missing file gives an
    // empty list.
    const Case cases[] = {
        {"Graphics/Atlases/Common/Common.png", {"button_play", "button_back"}},
        {"Graphics/Atlases/Common/Common", {"button_play", "button_back"}},
        {"Graphics/Tasks/birds/task_birds_3.png", {"task_birds_3"}},
        {"Graphics/Tasks/birds/task_birds_3", {"task_birds_3"}},
        {"Graphics/Tasks/birds/missing.png", {}},
    };
    for (const Case& c : cases) {
        auto* texture = loader->Load<engine::Texture>(ResourcePath::WithoutExtension(c.path));
        const std::vector<engine::Sprite*> sprites = loader->ExtractSprites(c.path, texture);
        EXPECT_EQ(Names(sprites), c.names) << c.path;
        // Compares addresses: the sprites must refer to the very texture object that Load
        // returned, not to a second copy.
        for (const engine::Sprite* sprite : sprites)
            EXPECT_EQ(sprite->GetTexture().Get(), texture) << c.path << " " << sprite->Name();
    }

    // With no texture passed, the sprites are found by the path alone.
    const std::vector<engine::Sprite*> atlas = loader->ExtractSprites("Graphics/Atlases/Common/Common", nullptr);
    ASSERT_EQ(atlas.size(), 2u);
    EXPECT_EQ(atlas[0]->TextureRect(), engine::Rect(0, 0, 8, 8));
    EXPECT_EQ(atlas[0]->Pivot(), engine::Vector2(0.5f, 0.25f));
    EXPECT_EQ(atlas[0]->Border(), engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(atlas[0]->PixelsPerUnit(), 50.f);
    EXPECT_EQ(atlas[1]->TextureRect(), engine::Rect(8, 0, 8, 8));
    const std::vector<engine::Sprite*> whole = loader->ExtractSprites("Graphics/Tasks/birds/task_birds_3", nullptr);
    ASSERT_EQ(whole.size(), 1u);
    // With no atlas entry to say otherwise, the sprite spans the full 6 by 4 image and its pivot
    // is the centre.
    EXPECT_EQ(whole[0]->TextureRect(), engine::Rect(0, 0, 6, 4));
    EXPECT_EQ(whole[0]->Pivot(), engine::Vector2(0.5f, 0.5f));
}

} // namespace
} // namespace BrightloomLib
