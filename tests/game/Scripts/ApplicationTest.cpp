#include "game/Scripts/Application.h"

#include "engine/storage/DataPaths.h"
#include "game/Scripts/OptionsProvider.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/framework/support/StartUpFixture.h"

#include <gtest/gtest.h>

namespace gridgami {
namespace {

class ApplicationTest : public BrightloomLib::testing::StartUpFixture {
protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        engine::DataPaths::SetPersistentDataPath(folder.Path());
    }
    void TearDown() override {
        Application::AppMediaPlayer.reset();
        Application::AppOptions.reset();
        BrightloomLib::EntryPointBase::Options.reset();
        StartUpFixture::TearDown();
    }

    engine::test::TemporaryFolder folder;
};

TEST_F(ApplicationTest, CreatesOneOptionsStoreForGameAndFrameworkAndTheSoundPlayer) {
    BuildRoot<Application>({});
    ASSERT_TRUE(Application::AppOptions);
    EXPECT_EQ(BrightloomLib::EntryPointBase::Options.get(), Application::AppOptions.get());
    EXPECT_TRUE(Application::AppMediaPlayer);
    EXPECT_TRUE(BrightloomLib::EntryPointBase::ResourcesLoader);
    EXPECT_FALSE(BrightloomLib::EntryPointBase::MediaPlayer);
}

TEST_F(ApplicationTest, EachCreationOfTheRootCountsOneLaunch) {
    for (int launch = 1; launch <= 3; ++launch) {
        BuildRoot<Application>({});
        EXPECT_EQ(Application::AppOptions->LaunchCount(), launch);
        Restart();
    }
}

TEST_F(ApplicationTest, StartsTheStartPageLikeTheFrameworkRoot) {
    Application& app = BuildRoot<Application>({});
    int starts = 0;
    app.AppStarted = [&] { ++starts; };
    Frames(1);
    RunSeconds(1.1);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Page("Start").IsActiv);
}

} // namespace
} // namespace gridgami
