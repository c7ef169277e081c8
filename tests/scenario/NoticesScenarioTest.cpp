#include "app/AppTypes.h"
#include "app/CommandLine.h"
#include "app/DesktopHost.h"
#include "engine/application/Application.h"
#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/scenario/NoticesProbePage.h"
#include "tests/support/LocalHttpServer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace gridgami {
namespace {

// The notices played by the real desktop host, headless at the design size, on one data folder across starts,
// with the parent config file in a temporary config folder and every address the game opens recorded.
class NoticesScenario : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TypeRegistry::Global().Clear();
        app::RegisterAppTypes(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().Register<testing::NoticesProbePage, BrightloomLib::PageBase>("NoticesProbePage");
        ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        std::filesystem::create_directories(config.Path() / "gridgami");
        engine::Application::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    void TearDown() override {
        engine::Application::SetLauncher({});
        ::unsetenv("XDG_CONFIG_HOME");
        BrightloomLib::EntryPointBase::NavigationController.reset();
        BrightloomLib::NavigationControllerBase::Pages.clear();
        BrightloomLib::NavigationControllerBase::CurrentPageIndex = 0;
        engine::TypeRegistry::Global().Clear();
    }
    void Configure(const std::string& text) { std::ofstream(config.Path() / "gridgami" / "gridgami.conf") << text; }
    // One start of the game playing `lines` after the scene has loaded; returns the exit code.
    int Start(const std::string& lines) {
        const std::filesystem::path script = work.Path() / "run.txt";
        std::ofstream(script) << "scene "
                              << (std::filesystem::path(GRIDGAMI_SCENES_DIR) / "notices" / "notices.json").string()
                              << "\n"
                              << lines;
        app::CommandLine options;
        options.Headless = true;
        options.Width = 1920;
        options.Height = 1200;
        options.ResourcesPath = GRIDGAMI_RESOURCE_PACK;
        options.DataDir = (work.Path() / "data").string();
        options.ScriptPath = script.string();
        return app::RunDesktop(options);
    }

    engine::test::TemporaryFolder config;
    engine::test::TemporaryFolder work;
    std::vector<std::string> opened;
};

TEST_F(NoticesScenario, TheRatePromptComesAtTheFourthStartAndOpensTheStoreOnlyForAWholeHold) {
    Configure("store-url = https://store.example.org/app/{id}\n");
    const std::string nothing = "wait 1\n";
    for (int launch = 1; launch <= 3; ++launch) {
        engine::LogCapture log;
        ASSERT_EQ(Start(nothing), 0) << launch;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "NoticesProbePage: nothing is showing")) << launch;
    }
    {
        engine::LogCapture log;
        ASSERT_EQ(Start("wait 1\n"
                        "expect active Root/ModeMenu/RateUsPopUp\n"
                        "expect under 690 400 Root/ModeMenu/RateUsPopUp/Window/YesButton\n"
                        "tap 690 400\n"
                        "wait 0.5\n"
                        "expect active Root/ModeMenu/RateUsPopUp\n"
                        "press 690 400\n"
                        "wait 2.1\n"
                        "release\n"
                        "wait 1\n"),
                  0)
            << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "NoticesProbePage: a notice is showing"));
        EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.org/app/org.gridgami.Gridgami"});
    }
    engine::LogCapture log;
    ASSERT_EQ(Start(nothing), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "NoticesProbePage: nothing is showing"));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(NoticesScenario, WithoutAStoreAddressTheFourthStartShowsNoPrompt) {
    for (int launch = 1; launch <= 4; ++launch) {
        engine::LogCapture log;
        ASSERT_EQ(Start("wait 1\n"), 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "NoticesProbePage: nothing is showing")) << launch;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "links out of the app are hidden"));
    }
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace gridgami
