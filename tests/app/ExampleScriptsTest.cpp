/*
 * Plays each text script in the tests' scripts folder through RunDesktop, headless, and expects
 * exit code 0. The fixture registers the app's types and moves the process into a temporary
 * folder, so the scripts' relative output paths land there; the test then looks for three of those
 * files.
 */
#include "app/AppTypes.h"
#include "app/DesktopHost.h"
#include "engine/core/Log.h"
#include "engine/reflection/TypeRegistry.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace gridgami::app {
namespace {

// Two steps up from this source file, tests/app and then tests, and down into scripts.
const std::filesystem::path ScriptsFolder = std::filesystem::path(__FILE__).parent_path().parent_path() / "scripts";

// Output paths in scripts are relative to the current folder; the examples write into a temporary one.
class ExampleScripts : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TypeRegistry::Global().Clear();
        RegisterAppTypes(engine::TypeRegistry::Global());
        std::filesystem::current_path(_folder.Path());
    }
    void TearDown() override {
        // Leaves the temporary folder before the _folder member is destroyed, so the process isn't
        // left standing in it.
        std::filesystem::current_path(_previous);
        engine::TypeRegistry::Global().Clear();
    }

    // Read at construction, before SetUp changes the folder.
    std::filesystem::path _previous = std::filesystem::current_path();
    engine::test::TemporaryFolder _folder;
};

TEST_F(ExampleScripts, EveryExamplePassesWithTheRealHost) {
    int played = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ScriptsFolder)) {
        if (entry.path().extension() != ".txt")
            continue;
        engine::LogCapture log;
        CommandLine options;
        // The window's default size, which the gallery script's positions are written for.
        options.Headless = true;
        options.ScriptPath = entry.path().string();
        options.DataDir = (_folder / "data").string();
        EXPECT_EQ(RunDesktop(options), 0) << entry.path() << "\n"
                                          << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
        ++played;
    }
    // Keeps the test from passing when the loop finds no scripts.
    EXPECT_GE(played, 3);
    EXPECT_TRUE(std::filesystem::exists(_folder / "smoke.png"));
    EXPECT_TRUE(std::filesystem::exists(_folder / "smoke-board.json"));
    EXPECT_TRUE(std::filesystem::exists(_folder / "widgets-button.png"));
}

} // namespace
} // namespace gridgami::app
