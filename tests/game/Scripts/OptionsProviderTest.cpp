/*
 * Checks the typed options against the key-value store beneath them: defaults, the stored form,
 * survival of a restart and a fallback for bad data. Reopen stands in for a restart by dropping
 * both objects and reading the file again.
 */
#include "game/Scripts/OptionsProvider.h"

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <memory>

namespace gridgami {
namespace {

class OptionsProviderTest : public ::testing::Test {
protected:
    OptionsProviderTest() { Reopen(); }

    void Reopen() {
        // The options hold on to the store, so they are released before it.
        options.reset();
        store.reset();
        store = std::make_unique<engine::KeyValueStore>(folder / "options.json");
        options = std::make_unique<OptionsProvider>(*store);
    }

    engine::test::TemporaryFolder folder;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<OptionsProvider> options;
};

TEST_F(OptionsProviderTest, AFreshInstallReadsTheDefaults) {
    // Missing values are normal on a first start, so reading the defaults must log nothing.
    engine::LogCapture log;
    EXPECT_EQ(options->GetCurrentTheme(), GameTheme::Aircraft);
    EXPECT_EQ(options->CurrentTaskNumber(), 1);
    EXPECT_EQ(options->ScreenFormat(), 4);
    EXPECT_TRUE(options->EnableBackgroundMusic());
    EXPECT_EQ(options->LaunchCount(), 0);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(OptionsProviderTest, TheGamesValuesAreStoredAsIntegersAndSurviveARestart) {
    options->SaveCurrentTheme(GameTheme::Ships);
    options->SaveCurrentTaskNumber(5);
    options->SaveScreenFormat(3);
    options->SetEnableBackgroundMusic(false);

    struct Case {
        std::string Stem;
        std::string Type;
        int Value;
    };
    // An option takes two keys, its stem plus "Type" and its stem plus "Value". Ships is stored as
    // its enum number 7, and the switch as the integer 0 under the type "Boolean".
    const Case cases[] = {
        {"Theme", "Int", 7},
        {"TaskNumber", "Int", 5},
        {"ScreenFormat", "Int", 3},
        {"EnableBackgroundMusic", "Boolean", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stem);
        EXPECT_EQ(store->GetString(c.Stem + "Type"), c.Type);
        EXPECT_EQ(store->GetInt(c.Stem + "Value"), c.Value);
    }

    Reopen();
    EXPECT_EQ(options->GetCurrentTheme(), GameTheme::Ships);
    EXPECT_EQ(options->CurrentTaskNumber(), 5);
    EXPECT_EQ(options->ScreenFormat(), 3);
    EXPECT_FALSE(options->EnableBackgroundMusic());
    options->SetEnableBackgroundMusic(true);
    Reopen();
    EXPECT_TRUE(options->EnableBackgroundMusic());
}

TEST_F(OptionsProviderTest, AStoredNumberThatNamesNoThemeReadsAsTheDefault) {
    // Themes are numbered 0 to 9, so these are the nearest values outside at either end.
    for (const int stored : {-1, 10}) {
        store->SetInt("ThemeValue", stored);
        store->SetString("ThemeType", "Int");
        // A new capture for each value, so the second cannot pass on the error logged for the
        // first.
        engine::LogCapture log;
        EXPECT_EQ(options->GetCurrentTheme(), GameTheme::Aircraft);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "which names no theme"));
    }
}

} // namespace
} // namespace gridgami
