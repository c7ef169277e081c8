#include "framework/ResourcesLoader/ResourcesWrapper.h"

#include "engine/core/Log.h"
#include "tests/framework/ResourcesLoader/ResourceFolder.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

class ResourcesWrapperTest : public test::ResourceFolderTest {
protected:
    ResourcesWrapperTest() {
        Add("Legacy/exact", test::Png(3, 3));
        Add("Legacy/icon.png", test::Png(5, 5));
        Mount();
    }
    ~ResourcesWrapperTest() override { ResourcesWrapper::SetLoadsFromBytes(false); }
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
    ResourcesWrapper::UnloadAsset(nullptr);
}

TEST_F(ResourcesWrapperTest, LoadFollowsTheEntryPointsLoadType) {
    engine::Texture* stored =
        ResourcesWrapper::Load("Legacy/icon", engine::PixelFormat::RGBA32, engine::FilterMode::Bilinear);
    EXPECT_EQ(stored, engine::ResourceStore::Current().Load("Legacy/icon", "Texture"));
    ResourcesWrapper::SetLoadsFromBytes(true);
    engine::Texture* decoded =
        ResourcesWrapper::Load("Legacy/icon", engine::PixelFormat::RGBA32, engine::FilterMode::Bilinear);
    ASSERT_NE(decoded, nullptr);
    EXPECT_NE(decoded, stored);
    const engine::Ref<engine::Texture> storedRef(stored);
    ResourcesWrapper::UnloadAsset(stored);
    EXPECT_FALSE(storedRef);
}

} // namespace
} // namespace BrightloomLib
