/*
 * Builds the application root on the framework's start-up fixture and checks the services it
 * leaves in static slots, the launch counter it stores and the start page it opens. SetUp points
 * the persistent data path at a temporary folder, so the options file that the tests seed or read
 * back is the one the application uses.
 */
#include "game/Scripts/Application.h"

#include "engine/storage/DataPaths.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Scripts/OptionsProvider.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/framework/support/StartUpFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace gridgami {
namespace {

class ApplicationTest : public BrightloomLib::testing::StartUpFixture {
protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        engine::DataPaths::SetPersistentDataPath(folder.Path());
    }
    void TearDown() override {
        // The slots are static and would carry over into the next test. AppOptions and the
        // framework's Options share one object, so both have to let go before it can be destroyed.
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
    // The folder outlives Restart, so each new root goes on from the stored count: 1, 2, 3.
    for (int launch = 1; launch <= 3; ++launch) {
        BuildRoot<Application>({});
        EXPECT_EQ(Application::AppOptions->LaunchCount(), launch);
        Restart();
    }
}

TEST_F(ApplicationTest, TheLaunchCounterStopsAtTheLargestIntInsteadOfWrapping) {
    {
        // The inner block ends this store before the application opens the same file.
        engine::KeyValueStore store(folder / "options.json");
        store.SetInt("LaunchCountValue", std::numeric_limits<std::int32_t>::max());
        store.SetString("LaunchCountType", "Int");
    }
    BuildRoot<Application>({});
    EXPECT_EQ(Application::AppOptions->LaunchCount(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(ApplicationTest, ReleasingTheServicesLeavesTheOptionsOnDiskBeforeItReturns) {
    BuildRoot<Application>({});
    Application::ReleaseServices();
    EXPECT_FALSE(Application::AppOptions);
    EXPECT_FALSE(Application::AppMediaPlayer);
    EXPECT_FALSE(BrightloomLib::EntryPointBase::Options);
    EXPECT_FALSE(BrightloomLib::EntryPointBase::ResourcesLoader);
    EXPECT_FALSE(BrightloomLib::EntryPointBase::NavigationController);
    // A new store reads the file right after the release, so a write put off until later would
    // fail here. The 1 is the single launch above.
    EXPECT_EQ(engine::KeyValueStore(folder / "options.json").GetInt("LaunchCountValue"), 1);
}

TEST_F(ApplicationTest, StartsTheStartPageLikeTheFrameworkRoot) {
    Application& app = BuildRoot<Application>({});
    int starts = 0;
    // Set before the first frame; a start raised inside BuildRoot would be missed and leave the
    // count at 0.
    app.AppStarted = [&] { ++starts; };
    Frames(1);
    RunSeconds(1.1);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Page("Start").IsActiv);
}

} // namespace
} // namespace gridgami
