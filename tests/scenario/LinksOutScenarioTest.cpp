#include "engine/core/Log.h"
#include "framework/MoreGames/AppData.h"
#include "tests/scenario/ParentConfigScenario.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gridgami {
namespace {

constexpr const char* StoreUrl = "store-url = https://store.example.org/app/{id}\n";
constexpr const char* OwnStorePage = "https://store.example.org/app/org.gridgami.Gridgami";

// The main menu's links out, played by the real desktop host on the main scene of the built pack, headless.
// At 1280 × 800 the pages show their 1920 × 1200 design at 2/3: design (x, y) is screen (640 + 2x/3, 400 + 2y/3).
class LinksOutScenario : public test::ParentConfigScenario {
protected:
    // One start of the game on the pack's main scene, playing `lines` once the splash screen has gone; returns the
    // exit code.
    int Start(const std::string& lines, bool logPlatformCalls = false, int width = 1280, int height = 800) {
        return PlayOnMainScene("run.txt", "wait 5\nexpect active Root/MainMenuPage\n" + lines,
                               {.Width = width, .Height = height, .LogPlatformCalls = logPlatformCalls});
    }
    engine::Image Screenshot(const std::string& name) const { return ReadPng(work / name); }
};

int Count(const std::vector<std::string>& messages, const std::string& part) {
    int count = 0;
    for (const std::string& message : messages)
        count += message.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// A hold past the child lock on screen point `where`, after a plain tap there that the lock ignores.
std::string TapThenHold(const std::string& where) {
    return "tap " + where + "\nwait 0.5\npress " + where + "\nwait 2.1\nrelease\nwait 1\n";
}

TEST_F(LinksOutScenario, TheRateAndMoreAppsButtonsShowAndCallThePlatformOnlyWithAStoreOrLoggedCalls) {
    // The row below the play button, design y -440: music, more apps and rate at x -180, 0 and 180 with links,
    // music alone in the middle without.
    const std::string moreApps = "640 106.7";
    const std::string rate = "760 106.7";
    struct Case {
        const char* Name;
        bool Store;
        bool LogCalls;
        const std::string* Where;
        bool Shown;
        const char* Logged;
        std::vector<std::string> Opened;
        bool ViewOpens;
    };
    const Case cases[] = {
        {"rate, no store", false, false, &rate, false, nullptr, {}, false},
        {"more apps, no store", false, false, &moreApps, false, nullptr, {}, false},
        {"rate, store", true, false, &rate, true, nullptr, {OwnStorePage}, false},
        {"more apps, store", true, false, &moreApps, true, nullptr, {}, true},
        {"rate, logged", false, true, &rate, true, "EditorNativePlugin.RateThisApp", {}, false},
        {"more apps, logged", false, true, &moreApps, true, "EditorNativePlugin.ShowPublisherApps(", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Configure(c.Store ? StoreUrl : "");
        opened.clear();
        const char* state = c.Shown ? "expect active " : "expect inactive ";
        std::string lines = std::string(state) + "Root/MainMenuPage/Content/Buttons/RateUs\n" + state +
                            "Root/MainMenuPage/Content/Buttons/MoreGames\n";
        if (!c.Shown)
            lines += "expect under 640 106.7 Root/MainMenuPage/Content/Buttons/Music\n";
        lines += TapThenHold(*c.Where);
        lines += c.ViewOpens ? "expect active MoreGames\n" : "expect active Root/MainMenuPage\n";
        engine::LogCapture log;
        ASSERT_EQ(Start(lines, c.LogCalls), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
        const std::vector<std::string> info = log.Messages(engine::LogLevel::Information);
        EXPECT_EQ(opened, c.Opened) << ::testing::PrintToString(info);
        if (c.Logged) {
            EXPECT_EQ(Count(info, c.Logged), 1) << ::testing::PrintToString(info);
        }
        EXPECT_EQ(Count(info, "EditorNativePlugin.RateThisApp") + Count(info, "EditorNativePlugin.ShowPublisherApps"),
                  c.Logged ? 1 : 0);
    }
}

TEST_F(LinksOutScenario, TheModeMenuOffersTheRatePromptFromTheFourthStart) {
    Configure(StoreUrl);
    // Play, design (0, -200); the copy button at design (-440, 0) takes the pointer unless a popup covers it.
    const std::string toModeMenu = "tap 640 266.7\nwait 1.5\nexpect active Root/MenuModePage\n";
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        ASSERT_EQ(Start(toModeMenu + "expect under 346.7 400 Root/MenuModePage/Content/Modes/Stencil\n"), 0);
    }
    ASSERT_EQ(Start(toModeMenu + "expect active Root/MenuModePage/RateUsPopUp\n"
                                 "expect under 346.7 400 Root/MenuModePage/RateUsPopUp/Background\n"
                                 "screenshot rate-1280x800.png\n"
                                 "resize 1920 1080\n"
                                 "wait 0.5\n"
                                 "screenshot rate-1920x1080.png\n"),
              0);
    EXPECT_TRUE(testing::MatchesGolden(Screenshot("rate-1280x800.png"), "moregames/rate-1280x800"));
    EXPECT_TRUE(testing::MatchesGolden(Screenshot("rate-1920x1080.png"), "moregames/rate-1920x1080"));
}

// A catalogue that lists three other apps for this game's desktop build.
constexpr const char* Siblings = R"({
  "buldsRelations": [{"full": "desktop", "free": "desktopFree", "platform": "linux", "storeName": "desktop"}],
  "apps": [
    {"shortName": "gridgami", "default": {"name": "gridgami", "icon": "icon_gridgami",
      "relatedApps": ["paint", "tunes"], "otherApps": ["zoo"]}, "desktop": {"id": "org.gridgami.Gridgami"}},
    {"shortName": "paint", "default": {"name": "Paint", "icon": "icon_gridgami"}, "desktop": {"id": "org.example.Paint"}},
    {"shortName": "tunes", "default": {"name": "Tunes", "icon": "icon_gridgami"}, "desktop": {"id": "org.example.Tunes"}},
    {"shortName": "zoo", "default": {"name": "Zoo", "icon": "icon_gridgami"}, "desktop": {"id": "org.example.Zoo"}}
  ]})";

TEST_F(LinksOutScenario, TheMoreAppsViewListsTheCatalogueOpensAnItemsStorePageAndCloses) {
    Configure(StoreUrl);
    ASSERT_TRUE(BrightloomLib::AppData::ReadCatalogue(Siblings));
    // The view's design: items from (-465, 90) every 310; the close button at (650, 380).
    engine::LogCapture log;
    ASSERT_EQ(Start(TapThenHold("640 106.7") +
                    "expect active \"MoreGames/Box/Items/Item 3\"\n"
                    "expect inactive MoreGames/Box/Empty\n"
                    "expect under 640 266.7 MoreGames/Backdrop\n"
                    "screenshot more-apps.png\n"
                    "tap 536.7 460\n"
                    "wait 0.5\n"
                    // The back key closes the view and leaves the game on its start page.
                    "back\n"
                    "wait 0.5\n"
                    "expect under 640 266.7 Root/MainMenuPage/Content/Play\n"
                    "expect active Root/MainMenuPage\n" +
                    TapThenHold("640 106.7") +
                    "tap 1073.3 653.3\n"
                    "wait 0.5\n"
                    "expect under 640 266.7 Root/MainMenuPage/Content/Play\n"
                    "expect active Root/MainMenuPage\n"),
              0);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.org/app/org.example.Tunes"});
    EXPECT_TRUE(testing::MatchesGolden(Screenshot("more-apps.png"), "moregames/list-1280x800"));
}

TEST_F(LinksOutScenario, TheMoreAppsViewSaysWhenTheCatalogueListsNothingAtEitherSize) {
    Configure(StoreUrl);
    for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{1920, 1080}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        const std::string more = std::to_string(width / 2) + " " + std::to_string(height * 4 / 30);
        ASSERT_EQ(Start(TapThenHold(more) + "expect active MoreGames/Box/Empty\n"
                                            "screenshot more-apps.png\n",
                        false, width, height),
                  0);
        EXPECT_TRUE(testing::MatchesGolden(Screenshot("more-apps.png"), "moregames/empty-" + size));
    }
    // Opened in the smaller window, the view follows the window to the larger size.
    ASSERT_EQ(Start(TapThenHold("640 106") + "resize 1920 1080\nwait 0.5\nscreenshot more-apps.png\n"), 0);
    EXPECT_TRUE(testing::MatchesGolden(Screenshot("more-apps.png"), "moregames/empty-1920x1080"));
}

} // namespace
} // namespace gridgami
