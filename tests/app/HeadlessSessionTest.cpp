/*
 * Runs the desktop host in-process and headless on small scenes, and judges it from outside: by
 * exit code, logged errors, scene dumps and screenshots. The fixture adds ScriptProbe to the app's
 * types; it turns taps and the back key into changes that a script can check. RunScript saves a
 * script as play.txt and passes it to Run, so expected messages name play.txt and a line. Exit
 * code 0 means success, 1 a script line that failed or never ran, 2 a script or start scene that
 * could not be loaded.
 */
#include "app/AppTypes.h"
#include "engine/application/Application.h"
#include "engine/image/PngCodec.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "tests/app/DesktopRun.h"
#include "tests/app/ScriptProbe.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gridgami::app {
namespace {

using engine::test::ReadRaw;
using engine::test::WriteRaw;

// A camera and a board whose probe answers taps in the square (100, 50)-(140, 90) by toggling Board/Lamp and
// painting the camera red, and the back key by hiding Board/Banner.
constexpr const char* TinyScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera", "fields": {"BackgroundColor": "3D7FE0", "IsMain": true}}]},
  {"name": "Board",
   "components": [{"type": "ScriptProbe", "fields": {"Area": [100, 50, 40, 40], "Target": "Board/Lamp",
                   "BackTarget": "Board/Banner", "Painted": "Camera#Camera", "PaintColor": "E8453C"}}],
   "children": [{"name": "Lamp"}, {"name": "Banner"}]}
]})";

// The real host, run in-process and headless, on a tiny scene of its own.
class HeadlessSession : public testing::DesktopRun {
protected:
    void SetUp() override {
        DesktopRun::SetUp();
        RegisterAppTypes(engine::TypeRegistry::Global());
        // Scene files name component types by their registered string, so the probe must be known
        // before a run loads tiny.json.
        engine::TypeRegistry::Global().Register<testing::ScriptProbe, engine::Component>("ScriptProbe");
        WriteRaw(_folder / "tiny.json", TinyScene);
    }
    std::string PathOf(std::string_view name) const { return (_folder / name).string(); }

    // Overwrites play.txt on each call and returns the host's exit code. Extra options go after
    // the fixed ones; the scripts' coordinates are written for the 160 x 120 size set here.
    int RunScript(std::string_view script, std::vector<std::string> more = {}) {
        WriteRaw(_folder / "play.txt", script);
        std::vector<std::string> arguments = {"--headless", "--size", "160x120", "--script", PathOf("play.txt")};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return Run(arguments);
    }
};

// Three presses inside the square reach the probe by different routes: a tap turns the lamp off,
// finger 2 turns it on, the mouse turns it off again. The tap at (5, 5) and finger 2's move and
// release outside the square must leave it alone, or a later expectation fails.
TEST_F(HeadlessSession, AScriptTapsPressesClicksAndGoesBackThroughTheGamesInput) {
    const std::string script = "scene tiny.json\n"
                               "expect active Board/Lamp\n"
                               "tap 120 70\n"
                               "expect inactive Board/Lamp\n"
                               "tap 5 5          # outside the probe's square: nothing changes\n"
                               "expect inactive Board/Lamp\n"
                               "press 110 60 finger 2\n"
                               "expect active Board/Lamp\n"
                               "move 20 20 finger 2\n"
                               "release finger 2\n"
                               "mouse down 130 80\n"
                               "mouse up\n"
                               "expect inactive Board/Lamp\n"
                               "expect active \"Board/Banner\"\n"
                               "back\n"
                               "expect inactive Board/Banner\n"
                               "dump " +
                               PathOf("out/board.json") + " Board\n";
    EXPECT_EQ(RunScript(script, {"--screenshot", PathOf("last.png")}), 0) << Errors();
    EXPECT_EQ(Errors(), "");

    // The dump starts at Board, so children 0 and 1 are Lamp and Banner, both off by now.
    const nlohmann::json board = nlohmann::json::parse(ReadRaw(_folder / "out/board.json"));
    ASSERT_EQ(board["objects"].size(), 1u);
    EXPECT_EQ(board["objects"][0]["name"], "Board");
    EXPECT_EQ(board["objects"][0]["children"][0]["active"], false);
    EXPECT_EQ(board["objects"][0]["children"][1]["active"], false);

    const std::string png = ReadRaw(_folder / "last.png");
    const engine::DecodeResult image =
        engine::PngCodec::Decode({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()});
    ASSERT_TRUE(image) << image.Error();
    EXPECT_EQ(image.Value().Width(), 160);
    EXPECT_EQ(image.Value().Height(), 120);
    // The painted E8453C and not the scene's 3D7FE0, so the screenshot shows the state after the
    // taps.
    EXPECT_EQ(image.Value().GetPixel(3, 117), engine::Color32(0xE8, 0x45, 0x3C, 0xFF));
}

// The first Escape comes without focus and must leave the banner alone; the same key hides it once
// focus is back.
TEST_F(HeadlessSession, KeysReachTheGameOnlyWhileTheWindowHasTheFocus) {
    const std::string script = "scene tiny.json\n"
                               "focus lost\n"
                               "key down Escape\n"
                               "wait 1\n"
                               "key up Escape\n"
                               "expect active Board/Banner\n"
                               "focus gained\n"
                               "key down Escape\n"
                               "expect inactive Board/Banner\n"
                               "key up Escape\n"
                               "focus lost\n";
    EXPECT_EQ(RunScript(script), 0) << Errors();
    EXPECT_FALSE(engine::Application::IsFocused());
    // Focus is static state that outlives the run, and the script ended without it, so it is
    // restored for the tests that follow.
    engine::Application::ReportFocus(true);
}

// UpdatesAfter is a running total over one script at 60 frames a second: 0.5 s gives 30, 0.25 s
// adds 15 for 45, and a tap takes two frames for 47. Expect and screenshot take none, nor does the
// dump after each command, or the later totals would be off.
TEST_F(HeadlessSession, EachCommandTakesItsFramesOfTheVirtualClock) {
    struct Case {
        std::string Command;
        int UpdatesAfter;
    };
    const Case cases[] = {
        {"wait 0.5", 30},
        {"wait 0.25", 45},
        {"tap 1 1", 47},
        {"wait 3 frames", 50},
        {"press 1 1", 51},
        {"move 2 2", 52},
        {"release", 53},
        {"mouse down 3 3", 54},
        {"mouse move 4 4", 55},
        {"mouse up", 56},
        {"back", 58},
        {"expect active Board", 58},
        {"screenshot " + PathOf("s.png"), 58},
        {"wait 1 frame", 59},
    };
    std::string script = "scene tiny.json\n";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        script += cases[i].Command + "\ndump " + PathOf("dump" + std::to_string(i) + ".json") + " Board\n";
    ASSERT_EQ(RunScript(script), 0) << Errors();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const nlohmann::json dump = nlohmann::json::parse(ReadRaw(_folder / ("dump" + std::to_string(i) + ".json")));
        EXPECT_EQ(dump["objects"][0]["components"][0]["fields"]["Updates"], cases[i].UpdatesAfter) << cases[i].Command;
    }
}

TEST_F(HeadlessSession, SceneOptionFramesAndScreenshotWriteTheLastFrameAtTheRequestedSize) {
    EXPECT_EQ(Run({"--headless", "--scene", PathOf("tiny.json"), "--frames", "3", "--size", "64x48", "--screenshot",
                   PathOf("shots/frame.png")}),
              0)
        << Errors();
    // The test doesn't create the shots folder, so the host has to.
    const std::string png = ReadRaw(_folder / "shots/frame.png");
    const engine::DecodeResult image =
        engine::PngCodec::Decode({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()});
    ASSERT_TRUE(image) << image.Error();
    EXPECT_EQ(image.Value().Width(), 64);
    EXPECT_EQ(image.Value().Height(), 48);
    // Opposite corners are read, as the camera's 3D7FE0 background has to fill the image; (63, 47)
    // is the last pixel of 64 x 48.
    EXPECT_EQ(image.Value().GetPixel(0, 0), engine::Color32(0x3D, 0x7F, 0xE0, 0xFF));
    EXPECT_EQ(image.Value().GetPixel(63, 47), engine::Color32(0x3D, 0x7F, 0xE0, 0xFF));
}

TEST_F(HeadlessSession, FailuresNameTheLineAndGiveTheExitCode) {
    struct Case {
        std::string Script;
        int ExitCode;
        std::string Error;
    };
    // Valid columns run from 0 to 159, so a tap at x = 160 is the first one outside. A scene
    // missing inside a script is a failed line and gives 1. The last script gives 2 although its
    // first two lines are valid, because it fails while being read.
    const Case cases[] = {
        {"scene tiny.json\nexpect inactive Board/Lamp\n", 1,
         "play.txt:2: expect inactive Board/Lamp: "
         "'Board/Lamp' is active"},
        {"scene tiny.json\ntap 120 70\nexpect active Board/Lamp\nback\n", 1,
         "play.txt:3: expect active "
         "Board/Lamp: 'Board/Lamp' is inactive"},
        {"scene tiny.json\nexpect active Board/Nothing\n", 1,
         "play.txt:2: expect active Board/Nothing: no object "
         "'Board/Nothing' in the live scene"},
        {"scene tiny.json\ntap 160 10\n", 1, "play.txt:2: tap 160 10: (160, 10) is outside the 160 x 120 screen"},
        {"scene tiny.json\ndump x.json Board/Nothing\n", 1, "no object 'Board/Nothing' in the live scene"},
        {"wait 2 frames\nscene missing.json\n", 1, "play.txt:2: scene missing.json: Cannot read the scene file"},
        {"back\nwait 1\njump\n", 2, "play.txt:3: unknown command 'jump'"},
    };
    for (const Case& c : cases) {
        // Clears the errors of earlier cases, so a match can only come from this run.
        _log.Clear();
        EXPECT_EQ(RunScript(c.Script, {"--screenshot", PathOf("failed.png")}), c.ExitCode) << c.Script;
        EXPECT_NE(Errors().find(c.Error), std::string::npos) << c.Script << "\n  logged: " << Errors();
    }
    // A script that cannot be read in full runs nothing, not even the screenshot at its end.
    std::filesystem::remove(_folder / "failed.png");
    // An expect with no arguments makes the whole script unreadable, though its first line is
    // fine.
    RunScript("wait 1\nexpect\n", {"--screenshot", PathOf("failed.png")});
    EXPECT_FALSE(std::filesystem::exists(_folder / "failed.png"));
}

// With no script involved, a scene that doesn't load fails the start itself and gives 2, where the
// scene command gives 1. The message leads to the bad entry by its path inside the JSON.
TEST_F(HeadlessSession, ABadSceneFileExitsWithTheLoadersMessage) {
    WriteRaw(_folder / "bad.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--scene", PathOf("bad.json")}), 2);
    EXPECT_NE(Errors().find("bad.json: /objects/0/components/0/type: unknown component type \"Nope\""),
              std::string::npos)
        << Errors();
    _log.Clear();
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--scene", PathOf("absent.json")}), 2);
    EXPECT_NE(Errors().find("absent.json"), std::string::npos) << Errors();
}

TEST_F(HeadlessSession, AGameThatQuitsEndsTheScriptAndFailsOnlyWhenLinesNeverRan) {
    WriteRaw(_folder / "quitting.json", R"({"objects": [
      {"name": "Board", "components": [{"type": "ScriptProbe", "fields": {"QuitOnBack": true}}]}]})");
    // The quit comes on the last line and leaves nothing undone; with one more line after it, the
    // same quit is a failure.
    EXPECT_EQ(RunScript("scene quitting.json\nback\n"), 0) << Errors();
    EXPECT_EQ(RunScript("scene quitting.json\nback\nexpect active Board\n"), 1);
    EXPECT_NE(Errors().find("play.txt:3: expect active Board: the game quit before this line ran"), std::string::npos)
        << Errors();
}

} // namespace
} // namespace gridgami::app
