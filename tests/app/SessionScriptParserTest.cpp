/*
 * Feeds script text to the parser and checks the commands or the error that come back. Accepted
 * scripts are compared field by field with tables of expected commands, rejected ones by the start
 * of the message, which carries the script name and mostly a line number. The parser also follows
 * what is held down from line to line, so scripts here must press before they release and lose the
 * focus before they gain it. The last test goes through a real file instead of a string.
 */
#include "app/SessionScriptParser.h"

#include <SDL.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace gridgami::app {
namespace {

using Kind = ScriptCommand::Kind;

// One row per spelling, each parsed as a script of its own. Fields that a command does not use are
// expected at zero or empty, so a value that lands in the wrong field shows up as well.
TEST(SessionScriptParser, ReadsEveryCommand) {
    struct Case {
        std::string Line;
        Kind Type;
        engine::Vector2 Position;
        int Finger;
        double Seconds;
        int Frames;
        std::string Path;
        std::string ObjectPath;
    };
    // The rows also fix some finer points: "frame" and "frames" both count frames, coordinates may
    // be negative or fractional, the .png ending is matched without regard to case, and quotes
    // keep a path with a space in one word. For the expect commands the object goes into Path,
    // whereas dump keeps its file there and puts the object into ObjectPath.
    const Case cases[] = {
        {"wait 0.5", Kind::WaitSeconds, {}, 0, 0.5, 0, "", ""},
        {"wait 10 frames", Kind::WaitFrames, {}, 0, 0, 10, "", ""},
        {"wait 1 frame", Kind::WaitFrames, {}, 0, 0, 1, "", ""},
        {"tap 100 200", Kind::Tap, {100, 200}, 0, 0, 0, "", ""},
        {"tap 10.5 -2 finger 3", Kind::Tap, {10.5f, -2}, 3, 0, 0, "", ""},
        {"press 1 2 finger 9", Kind::Press, {1, 2}, 9, 0, 0, "", ""},
        {"mouse down 5 6", Kind::MouseDown, {5, 6}, 0, 0, 0, "", ""},
        {"mouse move 7 8", Kind::MouseMove, {7, 8}, 0, 0, 0, "", ""},
        {"back", Kind::Back, {}, 0, 0, 0, "", ""},
        {"screenshot out/first.PNG", Kind::Screenshot, {}, 0, 0, 0, "out/first.PNG", ""},
        {"dump tree.json", Kind::Dump, {}, 0, 0, 0, "tree.json", ""},
        {"dump tree.json Board/Sheet", Kind::Dump, {}, 0, 0, 0, "tree.json", "Board/Sheet"},
        {"expect active \"UI Root/Main Camera\"", Kind::ExpectActive, {}, 0, 0, 0, "UI Root/Main Camera", ""},
        {"expect inactive Board/Banner", Kind::ExpectInactive, {}, 0, 0, 0, "Board/Banner", ""},
        {"expect under 640 550 \"UI Root/Play\"", Kind::ExpectUnder, {640, 550}, 0, 0, 0, "UI Root/Play", ""},
        {"scene scenes/Tiny.json", Kind::Scene, {}, 0, 0, 0, "scenes/Tiny.json", ""},
        {"  quit   # done", Kind::Quit, {}, 0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        const auto parsed = SessionScriptParser::Parse("# header\n\n" + c.Line + "\n", "s.txt");
        ASSERT_TRUE(parsed) << c.Line << ": " << parsed.Error();
        // Checked fatally, because the next line takes the first command.
        ASSERT_EQ(parsed.Value().Commands.size(), 1u) << c.Line;
        const ScriptCommand& command = parsed.Value().Commands[0];
        EXPECT_EQ(command.Type, c.Type) << c.Line;
        EXPECT_EQ(command.Line, 3) << c.Line;
        EXPECT_EQ(command.Position, c.Position) << c.Line;
        EXPECT_EQ(command.Finger, c.Finger) << c.Line;
        // Exact comparison works here because 0.5 has an exact binary form.
        EXPECT_EQ(command.Seconds, c.Seconds) << c.Line;
        EXPECT_EQ(command.Frames, c.Frames) << c.Line;
        EXPECT_EQ(command.Path, c.Path) << c.Line;
        EXPECT_EQ(command.ObjectPath, c.ObjectPath) << c.Line;
    }
}

// Key names are matched without regard to case: "return" gives SDLK_RETURN, and both "a" and "A"
// give SDLK_a. The downs come first because an up for a key that is not held is an error.
TEST(SessionScriptParser, KeysGoByTheirSdlNamesAndFocusComesAndGoes) {
    const auto parsed = SessionScriptParser::Parse(
        "key down Space\nkey down return\nkey down a\nkey up A\nkey up Return\nkey up space\nfocus lost\n"
        "focus gained\n",
        "s.txt");
    ASSERT_TRUE(parsed) << parsed.Error();
    const std::vector<ScriptCommand>& commands = parsed.Value().Commands;
    // Focus commands carry no key, so their code stays 0.
    const std::pair<Kind, int> expected[] = {
        {Kind::KeyDown, SDLK_SPACE}, {Kind::KeyDown, SDLK_RETURN}, {Kind::KeyDown, SDLK_a}, {Kind::KeyUp, SDLK_a},
        {Kind::KeyUp, SDLK_RETURN},  {Kind::KeyUp, SDLK_SPACE},    {Kind::FocusLost, 0},    {Kind::FocusGained, 0}};
    // A fatal check, so that the loop cannot index past the end of `expected`.
    ASSERT_EQ(commands.size(), std::size(expected));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].Type, expected[i].first) << commands[i].Text;
        EXPECT_EQ(commands[i].KeyCode, expected[i].second) << commands[i].Text;
    }
}

// Case tells the action from the key: "key Down" taps the Down arrow, while "key down Up" holds
// the Up arrow. The final "key Up" is accepted only because the line before it but one, "key up
// Up", has released that key.
TEST(SessionScriptParser, AKeyAloneIsPressedAndReleasedAndWheelAndResizeTakeTheirNumbers) {
    const auto parsed = SessionScriptParser::Parse("key Left\nkey Down\nkey down Up\nkey up Up\nkey Up\n"
                                                   "wheel 0 -1\nwheel 0.25 0\nresize 1920 1080\n",
                                                   "s.txt");
    ASSERT_TRUE(parsed) << parsed.Error();
    const std::vector<ScriptCommand>& commands = parsed.Value().Commands;
    // Wheel steps and window sizes share the command's Position, so one Numbers column serves
    // both; for key commands it stays zero.
    struct Expected {
        Kind Type;
        int KeyCode;
        engine::Vector2 Numbers;
    };
    const Expected expected[] = {{Kind::Key, SDLK_LEFT, {}},   {Kind::Key, SDLK_DOWN, {}},
                                 {Kind::KeyDown, SDLK_UP, {}}, {Kind::KeyUp, SDLK_UP, {}},
                                 {Kind::Key, SDLK_UP, {}},     {Kind::Wheel, 0, {0, -1}},
                                 {Kind::Wheel, 0, {0.25f, 0}}, {Kind::Resize, 0, {1920, 1080}}};
    ASSERT_EQ(commands.size(), std::size(expected));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].Type, expected[i].Type) << commands[i].Text;
        EXPECT_EQ(commands[i].KeyCode, expected[i].KeyCode) << commands[i].Text;
        EXPECT_EQ(commands[i].Position, expected[i].Numbers) << commands[i].Text;
    }
}

TEST(SessionScriptParser, KeepsOrderLinesAndTextOfAWholeSession) {
    const auto parsed = SessionScriptParser::Parse("scene a.json\r\npress 1 1   # down\r\nmove 2 2\r\n"
                                                   "release\r\nmouse down 3 3\r\nmouse up\r\n",
                                                   "play.txt", "/scripts");
    ASSERT_TRUE(parsed) << parsed.Error();
    const SessionScript& script = parsed.Value();
    EXPECT_EQ(script.Name, "play.txt");
    // The folder is the third argument, handed through as given; Parse needs no file on disk for
    // it.
    EXPECT_EQ(script.Folder, "/scripts");
    const Kind kinds[] = {Kind::Scene, Kind::Press, Kind::Move, Kind::Release, Kind::MouseDown, Kind::MouseUp};
    ASSERT_EQ(script.Commands.size(), std::size(kinds));
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_EQ(script.Commands[i].Type, kinds[i]);
        // Each line holds one command, so command i is on line i + 1.
        EXPECT_EQ(script.Commands[i].Line, static_cast<int>(i) + 1);
    }
    // The stored text ends before the comment and the blanks in front of it.
    EXPECT_EQ(script.Commands[1].Text, "press 1 1");
}

// Covers two sorts of faults: lines that are wrong by themselves, and lines that are wrong only
// because of what came earlier, such as releasing a finger twice or running something after quit.
TEST(SessionScriptParser, RejectsBadLinesWithTheirNumber) {
    struct Case {
        // May hold several lines, since faults that depend on earlier commands need those commands
        // in the script.
        std::string Script;
        // Only the start of the expected message, so most rows leave out the usage text that can
        // follow.
        std::string Error;
    };
    const Case cases[] = {
        {"jump 1 2", "s.txt:1: unknown command 'jump'"},
        {"Tap 1 2", "s.txt:1: unknown command 'Tap'"},
        {"back\n\nwait", "s.txt:3: needs a positive number of seconds or 'N frames'; usage: wait SECONDS"},
        {"wait 0", "s.txt:1: needs a positive number of seconds"},
        {"wait -1", "s.txt:1: needs a positive number of seconds"},
        {"wait nan", "s.txt:1: needs a positive number of seconds"},
        {"wait 1.5 frames", "s.txt:1: needs a positive whole number of frames"},
        {"wait 0 frames", "s.txt:1: needs a positive whole number of frames"},
        {"wait 2 seconds", "s.txt:1: needs a positive number of seconds"},
        {"tap 1", "s.txt:1: needs X and Y in screen pixels; usage: tap X Y [finger N]"},
        {"tap x 1", "s.txt:1: needs X and Y in screen pixels"},
        {"tap 1 2 3", "s.txt:1: unexpected '3'"},
        {"tap 1 2 finger", "s.txt:1: finger needs a number from 0 to 9"},
        {"tap 1 2 finger 10", "s.txt:1: finger needs a number from 0 to 9"},
        {"tap 1 2 finger -1", "s.txt:1: finger needs a number from 0 to 9"},
        {"tap 1 2 finger 1 finger 2", "s.txt:1: unexpected 'finger'"},
        {"release 3", "s.txt:1: unexpected '3'"},
        {"mouse", "s.txt:1: needs down, move or up"},
        {"mouse click 1 2", "s.txt:1: unknown mouse action 'click'"},
        {"mouse down 1", "s.txt:1: needs X and Y in screen pixels"},
        {"mouse down 1 2\nmouse up 3", "s.txt:2: unexpected '3'"},
        {"back now", "s.txt:1: unexpected 'now'"},
        {"screenshot", "s.txt:1: needs a file name ending in .png"},
        {"screenshot out.bmp", "s.txt:1: needs a file name ending in .png"},
        {"dump", "s.txt:1: needs a file name"},
        {"dump a.json B C", "s.txt:1: unexpected 'C'"},
        {"expect visible A", "s.txt:1: unknown state 'visible'"},
        {"expect active", "s.txt:1: needs an object path"},
        {"expect under 5 A", "s.txt:1: needs X and Y in screen pixels"},
        {"expect under 5 6", "s.txt:1: needs an object path"},
        {"expect active \"Board/Sheet", "s.txt:1: a quote is not closed"},
        {"expect active \"Board\"Sheet", "s.txt:1: a closing quote must end the word"},
        {"expect active \"\"", "s.txt:1: needs an object path"},
        {"scene", "s.txt:1: needs a scene file"},
        {"quit now", "s.txt:1: unexpected 'now'"},
        {"quit\n# fine\nback", "s.txt:3: nothing runs after 'quit' on line 1"},
        {"move 1 1", "s.txt:1: finger 0 is not down"},
        {"press 1 1\nrelease finger 1", "s.txt:2: finger 1 is not down"},
        {"press 1 1\nrelease\nrelease", "s.txt:3: finger 0 is not down"},
        {"press 1 1 finger 2\ntap 3 3 finger 2", "s.txt:2: finger 2 is still down from line 1"},
        {"press 1 1\npress 3 3", "s.txt:2: finger 0 is still down from line 1"},
        {"mouse up", "s.txt:1: the mouse button is not down"},
        {"mouse down 1 1\nmouse down 1 1", "s.txt:2: the mouse button is still down from line 1"},
        {"key press A", "s.txt:1: unknown key action 'press'"},
        {"key NoSuchKey", "s.txt:1: unknown key 'NoSuchKey'"},
        {"key down A\nkey a", "s.txt:2: the key A is still down from line 1"},
        {"wheel 1", "s.txt:1: needs X and Y in screen pixels"},
        {"wheel 1 2 3", "s.txt:1: unexpected '3'"},
        {"resize 1920", "s.txt:1: needs a width and height in whole pixels from 1 to 16384"},
        {"resize 0 100", "s.txt:1: needs a width and height in whole pixels"},
        {"resize 100 16385", "s.txt:1: needs a width and height in whole pixels"},
        {"resize 10.5 100", "s.txt:1: needs a width and height in whole pixels"},
        {"resize 100 100 1", "s.txt:1: unexpected '1'"},
        {"key down", "s.txt:1: needs a key name; usage: key down NAME"},
        {"key down NoSuchKey", "s.txt:1: unknown key 'NoSuchKey'"},
        {"key down A B", "s.txt:1: unexpected 'B'"},
        {"key up Space", "s.txt:1: the key Space is not down"},
        {"key down A\nkey down a", "s.txt:2: the key A is still down from line 1"},
        {"focus", "s.txt:1: needs lost or gained"},
        {"focus away", "s.txt:1: unknown focus change 'away'"},
        {"focus gained", "s.txt:1: the window has the focus already"},
        {"focus lost\nfocus lost", "s.txt:2: the focus is already lost from line 1"},
        {"# only a comment\n\n", "s.txt: the script has no commands"},
    };
    for (const Case& c : cases) {
        const auto parsed = SessionScriptParser::Parse(c.Script, "s.txt");
        EXPECT_FALSE(parsed) << c.Script;
        // rfind with position 0 can match only at the very start, so this is a starts-with test.
        EXPECT_EQ(parsed.Error().rfind(c.Error, 0), 0u) << c.Script << "\n  gave: " << parsed.Error();
    }
}

TEST(SessionScriptParser, LoadsAFileAndFindsScenesBesideIt) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "script_parser_load";
    // Succeeds as well when the folder is left over from an earlier run.
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "play.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(file) << "wait 2 frames\nexpect active A\n";

    const auto loaded = SessionScriptParser::Load(file);
    ASSERT_TRUE(loaded) << loaded.Error();
    // Load uses the whole path as the script's name and the file's parent as its folder.
    EXPECT_EQ(loaded.Value().Name, file.string());
    EXPECT_EQ(loaded.Value().Folder, folder);
    EXPECT_EQ(loaded.Value().Commands.size(), 2u);

    // The system's own reason is part of the message, after the file name.
    const auto missing = SessionScriptParser::Load(folder / "missing.txt");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Error().find("missing.txt: No such file or directory"), std::string::npos) << missing.Error();
    // A folder gets its own message, since on some systems opening one for reading succeeds and
    // only the read fails.
    const auto directory = SessionScriptParser::Load(folder);
    EXPECT_FALSE(directory);
    EXPECT_NE(directory.Error().find("it is a folder"), std::string::npos) << directory.Error();
}

} // namespace
} // namespace gridgami::app
