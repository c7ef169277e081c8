/*
 * Plays the rate prompt and the news popups through whole starts of the desktop host and checks
 * what each start showed, logged and opened. A test first writes the config and fills the local
 * server where it needs them, then Start writes a short script and plays it to its end. Starts
 * within one test share the data folder and the `opened` list, so what one start leaves behind
 * decides what the next one shows, and the expected addresses add up. Every start gets its own log
 * capture, which keeps lines of an earlier start from meeting its expectations.
 */
#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "tests/scenario/NoticesProbePage.h"
#include "tests/scenario/ParentConfigScenario.h"
#include "tests/support/LocalHttpServer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace gridgami {
namespace {

// The notices played by the real desktop host, headless at the design size, on one data folder across starts.
class NoticesScenario : public test::ParentConfigScenario {
protected:
    void SetUp() override {
        ParentConfigScenario::SetUp();
        // The base SetUp clears the type registry before filling it, so the probe page has to be
        // registered after that call or it would be wiped.
        engine::TypeRegistry::Global().Register<testing::NoticesProbePage, BrightloomLib::PageBase>("NoticesProbePage");
    }
    // One start of the game playing `lines` after the scene has loaded; returns the exit code.
    int Start(const std::string& lines) {
        const std::filesystem::path script = work / "run.txt";
        // The stream is a temporary, closed at the end of this statement, so the script is whole
        // on disk before PlayFile reads it.
        std::ofstream(script) << "scene "
                              << (std::filesystem::path(GRIDGAMI_SCENES_DIR) / "notices" / "notices.json").string()
                              << "\n"
                              << lines;
        return PlayFile(script, {.Width = 1920, .Height = 1200});
    }
};

// The first three starts show nothing, the fourth shows the prompt and the fifth shows nothing
// again, so the loop must make exactly three starts before the scripted one.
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
        // The tap lands on the same point as the hold. The popup still being active half a second
        // later shows that touching the button is not enough; only then is the press kept for 2.1
        // s.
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
        // Comparing the whole list, not just its last entry, also proves that the short tap opened
        // nothing.
        EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.org/app/org.gridgami.Gridgami"});
    }
    engine::LogCapture log;
    ASSERT_EQ(Start(nothing), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "NoticesProbePage: nothing is showing"));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(NoticesScenario, WithoutAStoreAddressTheFourthStartShowsNoPrompt) {
    // Configure is not called here, so the config folder holds no file and store-url is unset even
    // at the fourth start, when the prompt would be due.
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

namespace gridgami {
namespace {

// The config names just the server's base address, so this has to match the path the game asks for
// beneath it.
constexpr const char* NewsPath = "/desktop/gridgami/notification.json";

// PNG data may contain zero bytes, so the string is built from iterators, not from a C string that
// would end at the first of them.
std::string Png(int width, int height) {
    const engine::EncodeResult png = engine::PngCodec::Encode(engine::Image(width, height));
    return std::string(png.Value().begin(), png.Value().end());
}

// The first raw string ends inside the quotes of background_x so that `base` can be spliced in;
// the second piece closes them.
std::string NewsDocument(const std::string& base) {
    return R"({"notifications": [
      {"id": "t1", "type": "text", "data": {"title": "News", "text": "A new theme",
       "ok_button": {"text": "Read", "action": "https://example.org/read"}, "cancel_button": {"text": "No"}}},
      {"id": "i1", "type": "image", "data": {"free_package": "org.example.Paint", "paid_package": "org.example.PaintFull",
       "background_x": ")" +
           base + R"(/picture.png"}}]})";
}

// Holds the button at X Y past the child lock and lets the popup close.
std::string Hold(const std::string& where) {
    return "press " + where + "\nwait 2.1\nrelease\nwait 1\n";
}

TEST_F(NoticesScenario, EachNewsItemIsShownUntilItsOkAndNeverAgain) {
    ::testing::LocalHttpServer server;
    // The image item's free_package takes the place of {id}, so holding its picture opens the
    // address ending in org.example.Paint, not the paid_package one.
    Configure("store-url = https://store.example.org/app/{id}\nnews-url = " + server.BaseUrl() + "\n");
    server.Serve(NewsPath, {200, NewsDocument(server.BaseUrl()), 0, false});
    server.Serve("/picture.png", {200, Png(600, 400), 0, false});
    {
        engine::LogCapture log;
        ASSERT_EQ(Start("wait 1\n"
                        "expect active Root/ModeMenu/TextPopUp\n"
                        "expect under 614.4 366 Root/ModeMenu/TextPopUp/Layout/OkButton\n" +
                        Hold("614.4 366")),
                  0)
            << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
        EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/read"});
    }
    {
        engine::LogCapture log;
        // The server still gives the same document, but the text item was answered with its OK in
        // the start before, so now the image item comes up.
        ASSERT_EQ(Start("wait 1\n"
                        "expect active Root/ModeMenu/ImagePopUp\n"
                        "expect under 960 200 Root/ModeMenu/ImagePopUp/Picture/YesButton\n" +
                        Hold("960 200")),
                  0)
            << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "News: Background is fetched"));
        EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/read",
                                                    "https://store.example.org/app/org.example.Paint"}));
    }
    engine::LogCapture log;
    ASSERT_EQ(Start("wait 1\n"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "NoticesProbePage: nothing is showing"));
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(NoticesScenario, BadNewsIsOneLogLineAndNoPopupAndTheGameGoesOn) {
    ::testing::LocalHttpServer server;
    // The cases below make six starts on one data folder. Leaving store-url unset keeps the rate
    // prompt from appearing at the fourth and spoiling "nothing is showing".
    Configure("news-url = " + server.BaseUrl() + "\n");
    const std::string document = NewsDocument(server.BaseUrl());
    struct Case {
        const char* What;
        ::testing::LocalHttpServer::Response News;
        ::testing::LocalHttpServer::Response Picture;
        const char* Line;
    };
    // With the image as the only item, a picture that fails leaves nothing to show; the text item
    // of NewsDocument would come up instead.
    const std::string imageOnly = R"({"notifications": [{"id": "i2", "type": "image", "data": {"free_package": "a.b",
        "paid_package": "a.c", "background_x": ")" +
                                  server.BaseUrl() + R"(/picture.png"}}]})";
    // The first 40 characters stop inside the first item. The second case sends the same 40 but
    // gives the full document's size, so it fails as a download, not as JSON. The big body is 10
    // << 20 = 10485760 bytes, 40 times the limit. "imed out" matches with either a capital or a
    // small t.
    const Case cases[] = {
        {"a truncated document", {200, document.substr(0, 40), 0, false}, {}, "not JSON"},
        {"a document cut off by the connection",
         {200, document.substr(0, 40), document.size(), false},
         {},
         "is not fetched"},
        {"a 10 MB document", {200, std::string(10 << 20, ' '), 0, false}, {}, "larger than 262144 bytes"},
        {"an unknown type",
         {200, R"({"notifications": [{"id": "x", "type": "video", "data": {}}]})", 0, false},
         {},
         "unknown type 'video'"},
        {"a picture that is no picture",
         {200, imageOnly, 0, false},
         {200, "<html>not a picture</html>", 0, false},
         "not a picture"},
        {"a server that never answers", {200, "", 0, true}, {}, "imed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        server.Serve(NewsPath, c.News);
        server.Serve("/picture.png", c.Picture);
        engine::LogCapture log;
        // The download's 5 s are real time; the probe sleeps a little each frame while it waits, so a minute of
        // game time covers them.
        ASSERT_EQ(Start(c.News.NeverAnswer ? "wait 60\n" : "wait 1\n"), 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "NoticesProbePage: nothing is showing"));
        const std::vector<std::string> warnings = log.Messages(engine::LogLevel::Warning);
        // This has to be an ASSERT: the next line reads warnings[0], which does not exist when
        // nothing was logged.
        ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
        EXPECT_NE(warnings[0].find(c.Line), std::string::npos) << warnings[0];
        EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    }
}

} // namespace
} // namespace gridgami
