#pragma once

#include "app/Exercise.h"

#include <optional>
#include <string>
#include <vector>

namespace gridgami::app {

struct CommandLine {
    bool Headless = false;
    bool Fullscreen = false;
    // --windowed: a window even when the parent config file asks for fullscreen.
    bool Windowed = false;
    // Frames to run before quitting; none means until the window is closed (or the script ends).
    std::optional<int> Frames;
    std::string DataDir;
    // The resource pack to mount; empty to look for the built or installed one (ResourcePackLocator).
    std::string ResourcesPath;
    int Width = 1280;
    int Height = 800;
    // Whether --size gave Width and Height, which then win over the parent config file's size.
    bool SizeGiven = false;
    // A scene file to open into the live scene at start; empty for the game's main scene from the resource pack,
    // or for none when a script runs (it names the scene it plays on).
    std::string ScenePath;
    // A session script to play (see README, "Running and scripting"); empty for none.
    std::string ScriptPath;
    // A fixed language code of the pack (en, de, fr, sp, it, pt, ru, he) instead of the locale's; empty for the
    // locale's.
    std::string Language;
    // Where to write the last frame as PNG when the run ends; empty for none.
    std::string ScreenshotPath;
    // The page (its object's name under the root) to open once the game has started, without the splash screen;
    // empty for the start page. PageArg is its navigation argument, as text.
    std::string Page;
    std::string PageArg;
    // Log every call to the platform (store pages, other apps, device facts) instead of making it.
    bool LogPlatformCalls = false;
    // No sound and no music for this run; the stored music switch stays as it is.
    bool Mute = false;
    // The exercise to start on, as a module host would (ExerciseHost); none for the game as it is.
    std::optional<app::Exercise> Exercise;
    // --export-drawings: copy the saved drawings into this folder and exit; empty for the default folder
    // (DrawingExport::DefaultFolder).
    std::optional<std::string> ExportFolder;
};

struct ParsedCommandLine {
    std::optional<CommandLine> Options;
    // Set when the program should exit at once: the usage text or what was wrong.
    std::string Message;
    int ExitCode = 0;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

struct ParentConfig;
// Fills in what the command line left open from the parent config file: its language, size and fullscreen
// (not for a headless run, which has no window) unless the command line chose them; mute when either asks.
void ApplyParentConfig(CommandLine& options, const ParentConfig& config);

} // namespace gridgami::app
