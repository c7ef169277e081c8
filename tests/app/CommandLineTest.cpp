/*
 * Tests how a list of arguments becomes the options of a run, or a refusal with a message and an
 * exit code. Tables of cases go through ParseCommandLine, whose result holds optional Options
 * beside the Message and the ExitCode. One test hands the parsed options on to ApplyParentConfig
 * to see which source of a setting wins. The last two hold the help text against a list of options
 * and against the man page, so a new option has to reach the parser's help and the manual
 * together.
 */
#include "app/CommandLine.h"

#include "app/ParentConfig.h"
#include "engine/core/Log.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>

namespace gridgami::app {
namespace {

TEST(CommandLine, AcceptsTheOptionsAndRejectsBadOnesWithAMessage) {
    // One row is a command line, whether it yields options, and a piece of the message to look
    // for. A piece is enough, so the rest of a message can be reworded without touching the table.
    struct Case {
        std::vector<std::string> Arguments;
        bool Accepted;
        std::string MessagePart;
    };
    // Limits are tried on both sides: 16384 pixels on a side pass and 16385 do not, tasks 1 and 5
    // pass while 0 and 6 do not. 99999999999 is beyond a 32-bit integer and is refused like a text
    // that is no number. A page argument is matched strictly, so "1 birds 3", a doubled space and
    // a trailing space are refused, whereas --exercise takes its theme in any case, as in
    // copy:birds:3. Rows with two options that exclude each other name the message that explains
    // the clash.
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
        {{"--exercise", "copy:birds:3"}, true, ""},
        {{"--exercise", "copy:UNDERWATER:5", "--mute", "--fullscreen"}, true, ""},
        {{"--exercise", "free", "--windowed", "--lang", "de"}, true, ""},
        {{"--headless", "--script", "s.txt", "--exercise", "gallery"}, true, ""},
        {{"--exercise"}, false, "--exercise needs one of copy:THEME:N (THEME one of Aircraft, Animals, Birds"},
        {{"--exercise", "copy:birds:6"}, false, "--exercise 'copy:birds:6' needs one of copy:THEME:N"},
        {{"--exercise", "copy:birds:0"}, false, "N 1 to 5), free or gallery"},
        {{"--exercise", "copy:birds:03"}, false, "needs one of copy:THEME:N"},
        {{"--exercise", "copy:dragons:1"}, false, "needs one of copy:THEME:N"},
        {{"--exercise", "copy:birds"}, false, "needs one of copy:THEME:N"},
        {{"--exercise", "copy::3"}, false, "needs one of copy:THEME:N"},
        {{"--exercise", "Free"}, false, "needs one of copy:THEME:N"},
        {{"--exercise", "draw"}, false, "needs one of copy:THEME:N"},
        {{"--exercise", "free", "--page", "DrawingPage", "--page-arg", "0"}, false, "leave out --page and --scene"},
        {{"--exercise", "gallery", "--scene", "a.json"}, false, "leave out --page and --scene"},
        {{"--fullscreen", "--windowed"}, false, "--fullscreen and --windowed contradict each other"},
        {{"--export-drawings"}, true, ""},
        {{"--export-drawings", "/tmp/out", "--data-dir", "/tmp/d"}, true, ""},
        {{"--data-dir", "/tmp/d", "--export-drawings"}, true, ""},
        {{"--export-drawings", ""}, false, "--export-drawings needs a folder"},
        {{"--export-drawings", "--headless", "--frames", "1"}, false, "--export-drawings goes alone"},
        {{"--mute", "--export-drawings", "/tmp/out"}, false, "--export-drawings goes alone"},
        {{"--colour"}, false, "Unknown option: --colour"},
        {{"--help"}, false, "Usage: gridgami"},
        {{"--version"}, false, "gridgami 0."},
        {{"--headless", "--version"}, false, "gridgami 0."},
    };
    // The rows are checked with EXPECT, so a failing one still lets the later ones run, and the
    // printed arguments or message tell which it was.
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.Arguments);
        EXPECT_EQ(parsed.Options.has_value(), c.Accepted) << ::testing::PrintToString(c.Arguments);
        EXPECT_NE(parsed.Message.find(c.MessagePart), std::string::npos) << parsed.Message;
        // The help and the version yield no options to run with, yet they are what was asked for,
        // so they end with exit code 0. A refused line such as --colour ends with 2.
        const bool shownAndDone = c.MessagePart == "Usage: gridgami" || c.MessagePart == "gridgami 0.";
        const int exitCode = c.Accepted || shownAndDone ? 0 : 2;
        EXPECT_EQ(parsed.ExitCode, exitCode) << ::testing::PrintToString(c.Arguments);
    }
}

// Gives many options in one line and reads each back, then looks at a scripted run, at the
// defaults and at an export. The fields of options that were not given are checked as well, so a
// value landing in the wrong field shows up.
TEST(CommandLine, KeepsEveryValueGiven) {
    const ParsedCommandLine full =
        ParseCommandLine({"--headless", "--frames", "120", "--size", "1920x1080", "--data-dir", "/tmp/x", "--scene",
                          "scenes/Board.json", "--screenshot", "/tmp/board.png", "--resources", "/opt/r.pack", "--page",
                          "DrawingPage", "--page-arg", "1 Birds 3", "--log-platform-calls"});
    // ASSERT leaves the test here when the line was refused, as the checks below dereference
    // Options.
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

    // A headless run needs --frames or --script, and the two exclude each other, so a scripted run
    // must leave Frames without a value.
    const ParsedCommandLine scripted = ParseCommandLine({"--headless", "--script", "play.txt"});
    ASSERT_TRUE(scripted.Options);
    EXPECT_EQ(scripted.Options->ScriptPath, "play.txt");
    EXPECT_FALSE(scripted.Options->Frames);

    // One harmless option is given and the rest is left at its defaults, a window of 1280 by 800
    // among them. SizeGiven stays false, which tells that default from the same size asked for
    // with --size.
    const ParsedCommandLine defaults = ParseCommandLine({"--fullscreen"});
    ASSERT_TRUE(defaults.Options);
    EXPECT_TRUE(defaults.Options->Fullscreen);
    EXPECT_FALSE(defaults.Options->LogPlatformCalls);
    EXPECT_EQ(defaults.Options->Width, 1280);
    EXPECT_EQ(defaults.Options->Height, 800);
    EXPECT_FALSE(defaults.Options->SizeGiven);
    EXPECT_FALSE(defaults.Options->Mute);
    EXPECT_FALSE(defaults.Options->Exercise);
    EXPECT_FALSE(defaults.Options->ExportFolder);

    // The folder after --export-drawings may be left out. What follows here is read as the next
    // option and not as that folder, which DataDir being "/d" confirms.
    const ParsedCommandLine exported = ParseCommandLine({"--export-drawings", "--data-dir", "/d"});
    ASSERT_TRUE(exported.Options);
    EXPECT_EQ(exported.Options->ExportFolder, "");
    EXPECT_EQ(exported.Options->DataDir, "/d");
    EXPECT_EQ(ParseCommandLine({"--export-drawings", "out"}).Options->ExportFolder, "out");
}

// Takes --exercise values apart into kind, theme and number and compares them as a whole Exercise.
// The rows "free" and "gallery" give the kind alone, so their other members are compared with the
// defaults.
TEST(CommandLine, AnExerciseNamesItsKindThemeAndTaskWithTheThemeInAnyCase) {
    using Kind = Exercise::Kind;
    struct Case {
        const char* Text;
        Exercise Expected;
    };
    const Case cases[] = {
        {"copy:birds:3", {Kind::Copy, GameTheme::Birds, 3}},
        {"copy:KITCHEN:1", {Kind::Copy, GameTheme::Kitchen, 1}},
        {"copy:uNdErWaTeR:5", {Kind::Copy, GameTheme::Underwater, 5}},
        {"free", {Kind::Free}},
        {"gallery", {Kind::Gallery}},
    };
    for (const Case& c : cases) {
        // --mute comes after the exercise to show that reading goes on past it and that both
        // settings are kept.
        const ParsedCommandLine parsed = ParseCommandLine({"--exercise", c.Text, "--mute"});
        // Tests both optionals in order, the options first and the exercise inside them second,
        // before the next line dereferences them.
        ASSERT_TRUE(parsed.Options && parsed.Options->Exercise) << c.Text << ": " << parsed.Message;
        EXPECT_EQ(*parsed.Options->Exercise, c.Expected) << c.Text;
        EXPECT_TRUE(parsed.Options->Mute);
    }
}

// The parent's file sets the defaults of a run; whatever the command line says wins.
TEST(CommandLine, TheParentConfigFileFillsInWhatTheCommandLineLeavesOpen) {
    // One row is a command line, the text of a parent's file, and the settings expected once the
    // two are merged.
    struct Case {
        const char* Name;
        std::vector<std::string> Arguments;
        const char* File;
        std::string Language;
        bool Mute;
        bool Fullscreen;
        int Width;
        int Height;
    };
    // Sets all four settings to something other than their defaults, so a row shows for each one
    // whether the file was used.
    const char* everything = "lang = fr\nmute = yes\nfullscreen = yes\nsize = 1024x768\n";
    // In the row where the command line wins, ru stands against fr, --windowed against fullscreen
    // = yes and 800 by 600 against 1024 by 768, while mute still comes from the file. Muting adds
    // up: either source can turn it on, and mute = no does not take back --mute. A headless run
    // keeps the file's language, mute and size but not its fullscreen. A bad value leaves the
    // default in place, so size = 0x1 ends as 1280 by 800.
    const Case cases[] = {
        {"no file", {}, "", "", false, false, 1280, 800},
        {"the file alone", {}, everything, "fr", true, true, 1024, 768},
        {"the command line wins",
         {"--lang", "ru", "--windowed", "--size", "800x600"},
         everything,
         "ru",
         true,
         false,
         800,
         600},
        {"--mute without the file", {"--mute"}, "", "", true, false, 1280, 800},
        {"the file cannot unmute", {"--mute"}, "mute = no\n", "", true, false, 1280, 800},
        {"fullscreen from the command line over a window in the file",
         {"--fullscreen"},
         "fullscreen = no\n",
         "",
         false,
         true,
         1280,
         800},
        {"a headless run has no window to make fullscreen",
         {"--headless", "--frames", "1"},
         everything,
         "fr",
         true,
         false,
         1024,
         768},
        {"bad values in the file are skipped",
         {},
         "lang = xx\nsize = 0x1\nfullscreen = maybe\n",
         "",
         false,
         false,
         1280,
         800},
    };
    for (const Case& c : cases) {
        // Adds the row's name to each failure reported until the end of this pass of the loop.
        SCOPED_TRACE(c.Name);
        // Made anew for each row, it captures what the parsing and merging log meanwhile.
        engine::LogCapture quiet;
        // Not const, since ApplyParentConfig changes these options in place. The command line has
        // to be parsed first, as the file only fills in what it left open.
        ParsedCommandLine parsed = ParseCommandLine(c.Arguments);
        ASSERT_TRUE(parsed.Options) << parsed.Message;
        ApplyParentConfig(*parsed.Options, ParentConfig::Parse(c.File, "gridgami.conf"));
        EXPECT_EQ(parsed.Options->Language, c.Language);
        EXPECT_EQ(parsed.Options->Mute, c.Mute);
        EXPECT_EQ(parsed.Options->Fullscreen, c.Fullscreen);
        EXPECT_EQ(parsed.Options->Width, c.Width);
        EXPECT_EQ(parsed.Options->Height, c.Height);
    }
}

// Looks for each name in the help text. The last entry is no option but the parent's file, which
// the help has to mention too. A new option belongs in this list as well.
TEST(CommandLine, HelpListsEveryOption) {
    const std::string usage = ParseCommandLine({"--help"}).Message;
    for (const char* option :
         {"--headless",   "--fullscreen", "--frames",    "--size", "--scene",    "--script",
          "--screenshot", "--data-dir",   "--resources", "--page", "--page-arg", "--log-platform-calls",
          "--help",       "--exercise",   "--lang",      "--mute", "--windowed", "--export-drawings",
          "--version",    "gridgami.conf"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// The man page documents each option the help lists and the version, so the two cannot drift apart.
TEST(CommandLine, TheManPageDescribesEveryOptionOfTheHelp) {
    // GRIDGAMI_MAN_PAGE has to be defined by the build as the path of the page. A file that cannot
    // be opened reads as no text at all, which the assertion below reports with the path.
    std::ifstream file(GRIDGAMI_MAN_PAGE);
    std::string page{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(page.empty()) << GRIDGAMI_MAN_PAGE;
    // roff spells a hyphen of an option "\-".
    for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at))
        page.erase(at, 1);
    // Kept in a named string because the regex iterators below point into it and need it alive for
    // the whole loop.
    const std::string usage = ParseCommandLine({"--help"}).Message;
    // Matches two hyphens and then lower-case letters or hyphens, so --page-arg is taken whole and
    // not as --page.
    const std::regex option("--[a-z-]+");
    int options = 0;
    // An entry is a line that starts with .B, .BI or .BR and then the option, followed by white
    // space or the end. The entry of --page-arg therefore does not count for --page. An option
    // mentioned twice in the help is looked up and counted twice.
    for (auto match = std::sregex_iterator(usage.begin(), usage.end(), option); match != std::sregex_iterator();
         ++match, ++options)
        EXPECT_TRUE(std::regex_search(page, std::regex("\\n\\.B[IR]? " + match->str() + "(\\s|$)")))
            << match->str() << " has no entry of its own";
    // Guards the loop itself: if the pattern found nothing in the help, no check would run and the
    // test would pass without having compared anything. The count takes in each mention, so it is
    // a lower bound and not the number of options.
    EXPECT_GE(options, 19);
    // The page's title line names the version --version shows.
    std::string version = ParseCommandLine({"--version"}).Message;
    // Drops the message's last character, so that the rest can be looked for directly between the
    // quotes of the title line.
    version.pop_back();
    EXPECT_NE(page.find(".TH GRIDGAMI 6 "), std::string::npos);
    EXPECT_NE(page.find("\"" + version + "\""), std::string::npos) << version;
}

} // namespace
} // namespace gridgami::app
