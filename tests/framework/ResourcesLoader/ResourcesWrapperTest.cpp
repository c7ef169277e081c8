/*
 * Covers the static wrapper that either decodes a texture from a file's bytes or fetches it from
 * the store, depending on the load type of the current entry point. Textures it decoded stay
 * listed, and so alive, until UnloadAsset is called, while others are unloaded through the store.
 * The entry point is static state, so the fixture clears it after each test.
 */
#include "framework/ResourcesLoader/ResourcesWrapper.h"

#include "engine/core/Log.h"
#include "framework/Application/ApplicationBase.h"
#include "tests/framework/ResourcesLoader/ResourceFolder.h"

#include <gtest/gtest.h>
#include <optional>

namespace BrightloomLib {
namespace {

class ResourcesWrapperTest : public test::ResourceFolderTest {
protected:
    ResourcesWrapperTest() {
        // PNG data in a file without an extension, found by the first try. The icon exists just
        // with ".png" and needs the second; widths 3 and 5 tell them apart.
        Add("Legacy/exact", test::Png(3, 3));
        Add("Legacy/icon.png", test::Png(5, 5));
        Mount();
    }
    ~ResourcesWrapperTest() override { EntryPointBase::Current = {}; }
};

TEST_F(ResourcesWrapperTest, LoadBytesTriesThePathThenThePathWithPng) {
    engine::Texture* exact =
        ResourcesWrapper::LoadBytes("Legacy/exact", engine::PixelFormat::RGBA32, engine::FilterMode::Point);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->Width(), 3);
    EXPECT_EQ(exact->Filter(), engine::FilterMode::Point);
    engine::Texture* icon =
        ResourcesWrapper::LoadBytes("Legacy/icon", engine::PixelFormat::RGBA32, engine::FilterMode::Bilinear);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), 5);
    EXPECT_EQ(ResourcesWrapper::LoadBytes("Legacy/none", engine::PixelFormat::RGBA32, engine::FilterMode::Point),
              nullptr);

    // Held while listed, destroyed by UnloadAsset.
    const engine::Ref<engine::Texture> iconRef(icon);
    engine::ResourceStore::Current().UnloadUnusedAssets();
    EXPECT_TRUE(iconRef);
    ResourcesWrapper::UnloadAsset(icon);
    EXPECT_FALSE(iconRef);
    // Null is accepted and does nothing.
    ResourcesWrapper::UnloadAsset(nullptr);
}

TEST_F(ResourcesWrapperTest, LoadDecodesBytesOnlyWhileTheCurrentEntryPointLoadsFromThem) {
    using LoadType = EntryPointBase::ResourcesLoadType;
    struct Case {
        const char* name;
        std::optional<LoadType> loadType;
        bool decodes;
    };
    const Case cases[] = {{"no entry point", std::nullopt, false},
                          {"Default", LoadType::Default, false},
                          {"Bytes", LoadType::Bytes, true},
                          {"StreamingAssets", LoadType::StreamingAssets, false}};
    engine::SceneObject& root = engine::SceneObject::Create("Root");
    // Inactive, so the application does not start when added and the test alone decides what
    // Current refers to.
    root.SetActive(false);
    auto& entryPoint = root.AddComponent<ApplicationBase>();
    engine::Object* stored = engine::ResourceStore::Current().Load("Legacy/icon", "Texture");
    for (const Case& c : cases) {
        EntryPointBase::Current = c.loadType ? engine::Ref<EntryPointBase>(&entryPoint) : engine::Ref<EntryPointBase>();
        entryPoint.LoadType = c.loadType.value_or(LoadType::Default);
        engine::Texture* loaded =
            ResourcesWrapper::Load("Legacy/icon", engine::PixelFormat::RGBA32, engine::FilterMode::Bilinear);
        ASSERT_NE(loaded, nullptr) << c.name;
        EXPECT_EQ(loaded->Width(), 5) << c.name;
        // Both routes give a picture 5 wide, so identity with the stored object is what shows
        // whether bytes were decoded.
        EXPECT_EQ(loaded != stored, c.decodes) << c.name;
        // The stored texture is spared here because the later rows compare against it; it is
        // unloaded after the loop.
        if (loaded != stored)
            ResourcesWrapper::UnloadAsset(loaded);
    }
    const engine::Ref<engine::Object> storedRef(stored);
    ResourcesWrapper::UnloadAsset(stored);
    EXPECT_FALSE(storedRef) << "a texture it did not decode is unloaded from the store";
}

} // namespace
} // namespace BrightloomLib
