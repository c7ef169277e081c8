/*
 * Follows a JSON atlas description through three stages: parsing the text alone, building an Atlas
 * against a texture, and loading both from a mounted resource folder. The stages fail differently:
 * parsing throws std::runtime_error, the Atlas constructor throws std::invalid_argument, and the
 * store returns null and logs an error. The store tests share a fixture that puts the picture on
 * disk first; a test then has to call Write before Load, because Write both stores the description
 * and mounts the folder.
 */
#include "widgets/assets/AtlasLoader.h"

#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/FileSystem.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "widgets/assets/Atlas.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace widgets::testing {
namespace {

TEST(AtlasLoaderTest, ParsesThePipelinesDescription) {
    // Sprite a spells out its pivot, border and pixelsPerUnit, while b gives only name and
    // rectangle, so one text covers both given and defaulted values.
    const AtlasDescription description = AtlasLoader::Parse(R"({"texture": "Sheet.png", "sprites": [
        {"name": "a", "x": 1, "y": 2, "width": 3, "height": 4, "pivotX": 0, "pivotY": 1,
         "border": [1, 2, 1, 0], "pixelsPerUnit": 50},
        {"name": "b", "x": 0, "y": 0, "width": 8, "height": 8}]})");
    EXPECT_EQ(description.TextureFile, "Sheet.png");
    ASSERT_EQ(description.Sprites.size(), 2u);
    const AtlasSprite& a = description.Sprites[0];
    EXPECT_EQ(a.Name, "a");
    EXPECT_EQ(a.Rect, (engine::Rect{1, 2, 3, 4}));
    EXPECT_EQ(a.Pivot, (engine::Vector2{0, 1}));
    EXPECT_EQ(a.Border, (engine::Vector4{1, 2, 1, 0}));
    EXPECT_EQ(a.PixelsPerUnit, 50.f);
    // A sprite without pivotX and pivotY gets its centre as the pivot.
    EXPECT_EQ(description.Sprites[1].Pivot, (engine::Vector2{0.5f, 0.5f}));
}

TEST(AtlasLoaderTest, RefusesBadDescriptionsNamingWhere) {
    struct Case {
        const char* Json;
        const char* Message;
    };
    // Deep enough that building it as a document and walking it would exhaust the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Messages are matched as fragments, so a case pins the JSON path and the reason but not the
    // whole wording. For the deep array only the start of the path is compared. The number written
    // as a string, "0", shows that values are not converted.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {deep.c_str(), "$[0][0][0]"},
        {"[]", "$ is not an object"},
        {R"({"sprites": []})", "$.texture is missing"},
        {R"({"texture": "a.png"})", "$.sprites is missing"},
        {R"({"texture": "a.png", "sprites": [{"x": 0}]})", "$.sprites[0].name is missing"},
        {R"({"texture": "a.png", "sprites": [{"name": "a", "x": "0", "y": 0, "width": 1, "height": 1}]})",
         "$.sprites[0].x is not a number"},
        {R"({"texture": "a.png", "sprites": [{"name": "a", "x": 0, "y": 0, "width": 1, "height": 1,
            "border": [1, 2]}]})",
         "$.sprites[0].border is not four numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        try {
            // Reaching the next line means that nothing was thrown. ADD_FAILURE records this
            // without leaving the test, so the remaining cases still run.
            AtlasLoader::Parse(c.Json);
            ADD_FAILURE() << "parsed";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

TEST(AtlasTest, RefusesSpritesThatDoNotFitTheTexture) {
    struct Case {
        AtlasSprite Sprite;
        const char* Message;
    };
    // The texture is 16 x 16. "out" spans x 10 to 18 and so crosses the edge, "empty" has no
    // width, and the border values 5 + 5 need 10 units of a sprite that has 8.
    const Case cases[] = {
        {{.Name = "", .Rect = {0, 0, 1, 1}}, "has no name"},
        {{.Name = "out", .Rect = {10, 0, 8, 8}}, "is not inside"},
        {{.Name = "empty", .Rect = {0, 0, 0, 8}}, "is not inside"},
        {{.Name = "border", .Rect = {0, 0, 8, 8}, .Border = {5, 0, 5, 0}}, "border does not fit"},
        {{.Name = "dup", .Rect = {0, 0, 8, 8}}, "listed twice"},
    };
    engine::Texture texture(16, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        // The first sprite is valid, so a refusal must come from the second one. It also supplies
        // the name that the "dup" case repeats.
        std::vector<AtlasSprite> sprites{{.Name = "dup", .Rect = {0, 0, 4, 4}}, c.Sprite};
        try {
            Atlas atlas(&texture, sprites, "Test");
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

// A resource folder with Graphics/Sheet.png (16 x 8) and its description.
class AtlasStoreTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so registering the asset types must tolerate being
    // repeated in one process. A fatal failure here keeps the test body from running.
    void SetUp() override {
        AtlasLoader::RegisterAssetTypes();
        engine::Image image(16, 8, engine::Color32{255, 0, 0, 255});
        // The left half stays red and the right half, from x = 8, turns blue, which lets a test
        // tell from one pixel that the right picture was loaded.
        image.Fill({8, 0, 8, 8}, engine::Color32{0, 0, 255, 255});
        const auto png = engine::PngCodec::Encode(image);
        ASSERT_TRUE(png);
        engine::FileSystem::CreateDirectory(Folder / "Graphics");
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(Folder / "Graphics/Sheet.png", png.Value()));
    }
    // May be called again on the same store: the description is replaced and the folder mounted
    // anew, which is how one test runs through several bad files. A failed ASSERT ends only this
    // helper, not the calling test.
    void Write(std::string_view description) {
        ASSERT_TRUE(engine::FileSystem::WriteAllText(Folder / "Graphics/Sheet.atlas", description));
        ASSERT_TRUE(Store.Mount(Folder.Path()));
    }

    // Declared before Store and therefore destroyed after it, so the folder is there for as long
    // as the store has it mounted.
    engine::test::TemporaryFolder Folder;
    engine::ResourceStore Store;
};

TEST_F(AtlasStoreTest, LoadsTheAtlasWithItsTexture) {
    Write(R"({"texture": "Sheet.png", "sprites": [{"name": "red", "x": 0, "y": 0, "width": 8, "height": 8},
              {"name": "blue", "x": 8, "y": 0, "width": 8, "height": 8}]})");
    // The asset path has no extension, and the picture of the same name beside the description
    // does not get in the way. The texture file is named relative to the description's own folder.
    Atlas* atlas = Store.Load<Atlas>("Graphics/Sheet");
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->GetTexture().Get(), nullptr);
    EXPECT_EQ(atlas->GetTexture()->Width(), 16);
    EXPECT_EQ(atlas->GetTexture()->GetPixel(12, 4), (engine::Color32{0, 0, 255, 255}));
    EXPECT_EQ(atlas->GetMaterial().MainTexture(), atlas->GetTexture());
    ASSERT_NE(atlas->GetSprite("blue"), nullptr);
    // Texture coordinates are the pixel rectangle divided by the texture size: 8 / 16, 0 / 8, 8 /
    // 16 and 8 / 8.
    EXPECT_EQ(atlas->UvRect(*atlas->GetSprite("blue")), (engine::Rect{0.5f, 0.f, 0.5f, 1.f}));
    // An unknown sprite name gives null, not an exception.
    EXPECT_EQ(atlas->GetSprite("green"), nullptr);
    // A held atlas holds its texture, so unloading unused assets keeps both.
    const engine::AssetRef<Atlas> held(atlas);
    Store.UnloadUnusedAssets();
    ASSERT_TRUE(held);
    EXPECT_NE(held->GetTexture().Get(), nullptr);
}

TEST_F(AtlasStoreTest, ABadAtlasIsAnErrorNamingTheFileAndReason) {
    struct Case {
        const char* Description;
        const char* Message;
    };
    // The first case lists no sprites, so only the texture can be at fault. In the second, the
    // sprite ends at 12 + 8 = 20 in a texture 16 wide.
    const Case cases[] = {
        {R"({"texture": "Missing.png", "sprites": []})", "texture 'Graphics/Missing' cannot be loaded"},
        {R"({"texture": "Sheet.png", "sprites": [{"name": "a", "x": 12, "y": 0, "width": 8, "height": 8}]})",
         "is not inside the 16 x 8 texture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Description);
        // A new capture for each case, in place before the load, so an error logged by the
        // previous case cannot satisfy this one.
        engine::LogCapture log;
        Write(c.Description);
        EXPECT_EQ(Store.Load<Atlas>("Graphics/Sheet"), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Graphics/Sheet.atlas"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.Message));
    }
}

} // namespace
} // namespace widgets::testing
