#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace gridgami::app {
namespace {

TEST(CommandLine, AcceptsTheOptionsAndRejectsBadOnesWithAMessage) {
    struct Case {
        std::vector<std::string> Arguments;
        bool Accepted;
        std::string MessagePart;
    };
    const Case cases[] = {
        {{}, true, ""},
        {{"--headless", "--frames", "120", "--size", "1920x1080", "--data-dir", "/tmp/x"}, true, ""},
        {{"--headless", "--script", "s.txt", "--scene", "a.json", "--screenshot", "OUT.PNG"}, true, ""},
        {{"--fullscreen", "--scene", "a.json"}, true, ""},
        {{"--frames"}, false, "--frames needs a positive whole number"},
        {{"--frames", "0"}, false, "--frames needs a positive whole number"},
        {{"--frames", "-3"}, false, "--frames needs a positive whole number"},
        {{"--frames", "12a"}, false, "--frames needs a positive whole number"},
        {{"--frames", "99999999999"}, false, "--frames needs a positive whole number"},
        {{"--size", "1280"}, false, "--size needs WIDTHxHEIGHT"},
        {{"--size", "x800"}, false, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x800"}, false, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1280x800x2"}, false, "--size needs WIDTHxHEIGHT"},
        {{"--headless", "--frames", "1", "--size", "16384x16384"}, true, ""},
        {{"--size", "40000x40000"}, false, "--size 40000x40000 is too large: at most 16384 pixels on a side"},
        {{"--size", "16385x10"}, false, "is too large"},
        {{"--size", "10x16385"}, false, "is too large"},
        {{"--data-dir", ""}, false, "--data-dir needs a folder"},
        {{"--scene"}, false, "--scene needs a scene file"},
        {{"--lang", "he"}, true, ""},
        {{"--lang", "es"}, false, "--lang needs a language code: en, de, fr, sp, it, pt, ru or he"},
        {{"--lang"}, false, "--lang needs a language code"},
        {{"--resources"}, false, "--resources needs a resource pack"},
        {{"--script", ""}, false, "--script needs a script file"},
        {{"--screenshot"}, false, "--screenshot needs a file name ending in .png"},
        {{"--screenshot", "out.jpg"}, false, "--screenshot needs a file name ending in .png"},
        {{"--screenshot", ".png"}, false, "--screenshot needs a file name ending in .png"},
        {{"--headless"}, false, "--headless needs --frames N or --script FILE"},
        {{"--headless", "--frames", "1", "--fullscreen"}, false, "--fullscreen needs a window"},
        {{"--script", "s.txt", "--frames", "10"}, false, "--frames cannot be combined with --script"},
        {{"--page", "DrawingPage", "--page-arg", "0"}, true, ""},
        {{"--page", "DrawingPage", "--page-arg", "1 Kitchen 1"}, true, ""},
        {{"--page", "DrawingPage", "--page-arg", "1 Underwater 5"}, true, ""},
        {{"--page", "MainMenuPage"}, true, ""},
        {{"--page", "DrawingPage"}, false, "give 0 (free drawing) or 1 THEME TASK"},
        {{"--page", "DrawingPage", "--page-arg", "1 Birds 6"}, false, "is not an argument of DrawingPage"},
        {{"--page", "DrawingPage", "--page-arg", "1 Birds 0"}, false, "is not an argument of DrawingPage"},
        {{"--page", "DrawingPage", "--page-arg", "1 birds 3"}, false, "THEME one of Aircraft Animals Birds"},
        {{"--page", "DrawingPage", "--page-arg", "1  Birds 3"}, false, "is not an argument of DrawingPage"},
        {{"--page", "DrawingPage", "--page-arg", "1 Birds 3 "}, false, "is not an argument of DrawingPage"},
        {{"--page", "DrawingPage", "--page-arg", "2 Birds 3"}, false, "is not an argument of DrawingPage"},
        {{"--page", "DrawingPage", "--page-arg", "1 Birds"}, false, "is not an argument of DrawingPage"},
        {{"--page", "DrawingPage", "--page-arg", "00"}, false, "is not an argument of DrawingPage"},
        {{"--page"}, false, "--page needs a page name"},
        {{"--page-arg", "0"}, false, "--page-arg needs --page NAME"},
        {{"--page", "DrawingPage", "--page-arg"}, false, "--page-arg needs the page's argument"},
        {{"--colour"}, false, "Unknown option: --colour"},
        {{"--help"}, false, "Usage: gridgami"},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.Arguments);
        EXPECT_EQ(parsed.Options.has_value(), c.Accepted) << ::testing::PrintToString(c.Arguments);
        EXPECT_NE(parsed.Message.find(c.MessagePart), std::string::npos) << parsed.Message;
        const int exitCode = c.Accepted || c.MessagePart == "Usage: gridgami" ? 0 : 2;
        EXPECT_EQ(parsed.ExitCode, exitCode) << ::testing::PrintToString(c.Arguments);
    }
}

TEST(CommandLine, KeepsEveryValueGiven) {
    const ParsedCommandLine full =
        ParseCommandLine({"--headless", "--frames", "120", "--size", "1920x1080", "--data-dir", "/tmp/x", "--scene",
                          "scenes/Board.json", "--screenshot", "/tmp/board.png", "--resources", "/opt/r.pack", "--page",
                          "DrawingPage", "--page-arg", "1 Birds 3", "--log-platform-calls"});
    ASSERT_TRUE(full.Options);
    EXPECT_TRUE(full.Options->Headless);
    EXPECT_FALSE(full.Options->Fullscreen);
    EXPECT_EQ(full.Options->Frames, 120);
    EXPECT_EQ(full.Options->Width, 1920);
    EXPECT_EQ(full.Options->Height, 1080);
    EXPECT_EQ(full.Options->DataDir, "/tmp/x");
    EXPECT_EQ(full.Options->ScenePath, "scenes/Board.json");
    EXPECT_EQ(full.Options->ScreenshotPath, "/tmp/board.png");
    EXPECT_EQ(full.Options->ResourcesPath, "/opt/r.pack");
    EXPECT_EQ(full.Options->Page, "DrawingPage");
    EXPECT_EQ(full.Options->PageArg, "1 Birds 3");
    EXPECT_TRUE(full.Options->ScriptPath.empty());
    EXPECT_TRUE(full.Options->LogPlatformCalls);

    const ParsedCommandLine scripted = ParseCommandLine({"--headless", "--script", "play.txt"});
    ASSERT_TRUE(scripted.Options);
    EXPECT_EQ(scripted.Options->ScriptPath, "play.txt");
    EXPECT_FALSE(scripted.Options->Frames);

    const ParsedCommandLine defaults = ParseCommandLine({"--fullscreen"});
    ASSERT_TRUE(defaults.Options);
    EXPECT_TRUE(defaults.Options->Fullscreen);
    EXPECT_FALSE(defaults.Options->LogPlatformCalls);
    EXPECT_EQ(defaults.Options->Width, 1280);
    EXPECT_EQ(defaults.Options->Height, 800);
}

TEST(CommandLine, HelpListsEveryOption) {
    const std::string usage = ParseCommandLine({"--help"}).Message;
    for (const char* option :
         {"--headless", "--fullscreen", "--frames", "--size", "--scene", "--script", "--screenshot", "--data-dir",
          "--resources", "--page", "--page-arg", "--log-platform-calls", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
} // namespace gridgami::app
