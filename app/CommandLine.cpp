/*
 * Turns the program's arguments into a CommandLine, or into a message and exit code when the
 * program should stop at once. One pass over the arguments fills the options and refuses bad
 * values; the checks on combinations follow after it, so the order in which options are given
 * makes no difference to them. Settings from the parent config file come in later through
 * ApplyParentConfig, which needs the parsed options to see what was left open. Empty strings,
 * empty optionals and SizeGiven carry that "left open" state between the two.
 */
#include "app/CommandLine.h"

#include "app/ParentConfig.h"
#include "app/TextChecks.h"
#include "framework/Localizer/LocalizationManager.h"
#include "game/Scripts/Pages/Drawing/EnumText.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"

#include <string>

namespace gridgami::app {
namespace {

// Printed alone for --help and appended to each failure message, so it has to agree with the
// option names compared in ParseCommandLine.
constexpr const char* Usage = R"(Usage: gridgami [options]
  --exercise EXERCISE   start on one exercise and quit when it is done: copy:THEME:N (copy task N, 1 to 5, of
                        THEME, e.g. copy:birds:3), free (free drawing) or gallery; prints "exercise complete" and
                        exits with 0 when the child finishes, 3 when the game is closed before
  --lang CODE           show the texts of language CODE (en, de, fr, sp, it, pt, ru, he) whatever the locale says
  --mute                no sound and no music for this run (the music switch in the menu stays as it is)
  --fullscreen          start in desktop fullscreen (F11 toggles it in the window)
  --windowed            start in a window even when the config file says fullscreen
  --size WxH            window or headless screen size in pixels (default 1280x800)
  --export-drawings [DIR]  copy every saved drawing into DIR (default: the Pictures folder's gridgami folder),
                        named by the date and time it was saved, never overwriting a file; then exit
  --data-dir DIR        keep options and drawings in DIR instead of $XDG_DATA_HOME/gridgami
  --headless            run without a window (software rendering into memory, virtual clock)
  --frames N            quit after N frames
  --scene FILE          open the scene file FILE into the live scene at start (default: the game's main scene)
  --script FILE         play the session script FILE, then quit; exit code 1 names the first failing line
  --screenshot FILE     write the last frame to FILE as PNG when the run ends
  --resources PATH      the resource pack (or a folder of the same layout) to mount instead of the built one
  --page NAME           open the page NAME (DrawingPage, ...) once the game has started, without the splash screen
  --page-arg TEXT       the page's argument; DrawingPage takes 0 (free drawing) or 1 THEME TASK, e.g. "1 Birds 3"
  --log-platform-calls  log each call to the platform (store pages, other apps) instead of making it
  --version             show the version
  --help                show this text
lang, mute, fullscreen and size may also stand in ~/.config/gridgami/gridgami.conf ("mute = yes"); the command
line wins.
)";

// Gives nothing for zero and negative numbers as well as for text that ParseWholeNumber refuses,
// so callers need a single check.
std::optional<int> ParsePositive(const std::string& text) {
    const std::optional<int> value = ParseWholeNumber(text);
    return value && *value > 0 ? value : std::nullopt;
}

// Leaves Options empty, which tells the caller to show the message and exit, here with code 2 for
// bad input.
ParsedCommandLine Fail(const std::string& message) {
    return {std::nullopt, message + "\n" + Usage, 2};
}

constexpr std::string_view DrawingPage = "DrawingPage";

// The two forms the drawing page offers: "0", or "1 <Theme> <1-5>" with a theme name in exact case, words apart
// by one space.
bool IsDrawingPageArgument(const std::string& text) {
    if (text == "0")
        return true;
    // For "1 Birds 3" the spaces are at 1 and 7: the text before the first is "1", the five
    // characters from 2 on are "Birds", and the rest from 8 on is "3".
    const std::size_t first = text.find(' ');
    // A missing first space is passed on as npos, so the test of second below covers text with no
    // space and text with only one.
    const std::size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
    if (second == std::string::npos || text.substr(0, first) != "1")
        return false;
    const std::string task = text.substr(second + 1);
    // The length test refuses "1 Birds 12" and a trailing space. The upper bound is exclusive:
    // with five tasks, '1' + 5 is '6', the first digit refused.
    return ParseEnum<GameTheme>(text.substr(first + 1, second - first - 1)).has_value() && task.size() == 1 &&
           task[0] >= '1' && task[0] < '1' + TasksPerTheme;
}

} // namespace

// Stops at the first argument it cannot accept. An option given twice with different values keeps
// the last one, since each simply overwrites its field.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine options;
    // An export touches nothing but the data folder, so nothing else of a run goes with it.
    bool onlyDataFolder = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves i on to the value, so the loop does not read it again as an option. The next
        // argument is taken as it stands, even one that starts with "--"; at the end of the line
        // the result is null and i stays put.
        auto value = [&]() -> const std::string* { return i + 1 < arguments.size() ? &arguments[++i] : nullptr; };
        // Refuses empty text as well as a missing value, because an empty string in these fields
        // means the option was not given and the mistake would go unnoticed. The target changes
        // only on success.
        auto path = [&](std::string& target) {
            const std::string* text = value();
            if (!text || text->empty())
                return false;
            target = *text;
            return true;
        };
        // Help and version end the parsing with code 0 and skip the combination checks; a bad
        // argument standing before them is still reported first.
        if (argument == "--help")
            return {std::nullopt, Usage, 0};
        if (argument == "--version")
            return {std::nullopt, std::string("gridgami ") + GRIDGAMI_VERSION + "\n", 0};
        // Only noted here and judged after the loop, because --export-drawings may come later, as
        // in "--mute --export-drawings".
        if (argument != "--data-dir" && argument != "--export-drawings")
            onlyDataFolder = false;
        if (argument == "--headless") {
            options.Headless = true;
        } else if (argument == "--log-platform-calls") {
            options.LogPlatformCalls = true;
        } else if (argument == "--fullscreen") {
            options.Fullscreen = true;
        } else if (argument == "--windowed") {
            options.Windowed = true;
        } else if (argument == "--mute") {
            options.Mute = true;
        } else if (argument == "--exercise") {
            const std::string* text = value();
            // A missing value and an unknown exercise both end up as an empty optional; the
            // message quotes the text only if there was some.
            options.Exercise = text ? Exercise::Parse(*text) : std::nullopt;
            if (!options.Exercise)
                return Fail("--exercise " + (text ? "'" + *text + "' " : std::string()) + "needs one of " +
                            Exercise::Forms());
        } else if (argument == "--export-drawings") {
            // The folder is optional: a next argument that is an option is not one.
            const bool folderGiven = i + 1 < arguments.size() && !arguments[i + 1].starts_with("--");
            // The optional being set is what asks for an export; the empty string inside it means
            // the default folder. In "--export-drawings --data-dir DIR" i is not moved, so
            // --data-dir is read as an option next.
            options.ExportFolder = folderGiven ? arguments[++i] : std::string();
            // An empty argument given explicitly is refused, since stored it would look the same
            // as no folder and the copies would go to the default one.
            if (folderGiven && options.ExportFolder->empty())
                return Fail("--export-drawings needs a folder, or nothing for the Pictures folder");
        } else if (argument == "--frames") {
            const std::string* text = value();
            std::optional<int> frames = text ? ParsePositive(*text) : std::nullopt;
            if (!frames)
                return Fail("--frames needs a positive whole number");
            options.Frames = frames;
        } else if (argument == "--size") {
            const std::string* text = value();
            std::string problem = "needs WIDTHxHEIGHT, for example 1280x800";
            const std::optional<ScreenSize> size = text ? ParseScreenSize(*text, problem) : std::nullopt;
            if (!size)
                return Fail("--size " + problem);
            options.Width = size->Width;
            options.Height = size->Height;
            // Needed because a given 1280x800 equals the defaults, and only this flag keeps the
            // config file from replacing it.
            options.SizeGiven = true;
        } else if (argument == "--data-dir") {
            if (!path(options.DataDir))
                return Fail("--data-dir needs a folder");
        } else if (argument == "--resources") {
            if (!path(options.ResourcesPath))
                return Fail("--resources needs a resource pack file or folder");
        } else if (argument == "--lang") {
            const std::string* text = value();
            // Checked here so that an unknown code stops the program before a run starts; the text
            // itself is stored, not the language found.
            if (!text || !BrightloomLib::LocalizationManager::LanguageOfCode(*text))
                return Fail("--lang needs a language code: en, de, fr, sp, it, pt, ru or he");
            options.Language = *text;
        } else if (argument == "--scene") {
            if (!path(options.ScenePath))
                return Fail("--scene needs a scene file");
        } else if (argument == "--script") {
            if (!path(options.ScriptPath))
                return Fail("--script needs a script file");
        } else if (argument == "--page") {
            if (!path(options.Page))
                return Fail("--page needs a page name, for example DrawingPage");
        } else if (argument == "--page-arg") {
            const std::string* text = value();
            // Unlike the paths, empty text is accepted, and counts as no argument in the checks
            // below.
            if (!text)
                return Fail("--page-arg needs the page's argument");
            options.PageArg = *text;
        } else if (argument == "--screenshot") {
            if (!path(options.ScreenshotPath) || !EndsWithPng(options.ScreenshotPath))
                return Fail("--screenshot needs a file name ending in .png");
        } else {
            return Fail("Unknown option: " + argument);
        }
    }
    // Nobody can close a headless run, and its virtual clock never waits, so it needs an end.
    if (options.Headless && !options.Frames && options.ScriptPath.empty())
        return Fail("--headless needs --frames N or --script FILE to know when to stop");
    if (options.ExportFolder && !onlyDataFolder)
        return Fail("--export-drawings goes alone (with --data-dir at most): it copies the drawings and exits");
    // Only --fullscreen itself can trigger this: the config file is applied after parsing, and its
    // fullscreen is ignored for headless runs.
    if (options.Headless && options.Fullscreen)
        return Fail("--fullscreen needs a window: leave out --headless");
    if (options.Fullscreen && options.Windowed)
        return Fail("--fullscreen and --windowed contradict each other: give one");
    // Both would compete with the exercise over what is opened at the start.
    if (options.Exercise && (!options.Page.empty() || !options.ScenePath.empty()))
        return Fail("--exercise opens its own page of the game's main scene: leave out --page and --scene");
    // A script decides itself how long the run lasts; a frame budget on top would cut it off unchecked.
    if (!options.ScriptPath.empty() && options.Frames)
        return Fail("--frames cannot be combined with --script: use 'wait N frames' in the script");
    if (!options.PageArg.empty() && options.Page.empty())
        return Fail("--page-arg needs --page NAME to say which page takes it");
    // An absent --page-arg fails here too, since empty text is neither of the two forms. Arguments
    // for other pages are not checked at this point.
    if (options.Page == DrawingPage && !IsDrawingPageArgument(options.PageArg)) {
        std::string themes;
        // Taking the names from the enum keeps the message in step with the themes that ParseEnum
        // accepts.
        for (std::string_view theme : EnumNames<GameTheme>::Values) {
            if (!themes.empty())
                themes += ' ';
            themes += theme;
        }
        return Fail(
            "--page-arg '" + options.PageArg + "' is not an argument of DrawingPage: give 0 (free drawing) or " +
            "1 THEME TASK (copy a task), THEME one of " + themes + " and TASK 1 to 5, for example \"1 Birds 3\"");
    }
    return {options, "", 0};
}

// Expects options that already passed ParseCommandLine; the combination checks are not repeated,
// so each step here must keep from creating a pair they refuse.
void ApplyParentConfig(CommandLine& options, const ParentConfig& config) {
    if (options.Language.empty() && config.Language)
        options.Language = *config.Language;
    // Either side can mute and neither can undo the other: with "mute = yes" in the file, no
    // option turns the sound back on for a run.
    options.Mute = options.Mute || config.Mute.value_or(false);
    // Without the Headless test, a config file asking for fullscreen would give a headless run the
    // combination the parser refuses.
    if (!options.Fullscreen && !options.Windowed && !options.Headless)
        options.Fullscreen = config.Fullscreen.value_or(false);
    // Width and height are replaced together: 1024x768 in the file gives that size, unless --size
    // was used, even with the default numbers.
    if (!options.SizeGiven && config.Size) {
        options.Width = config.Size->Width;
        options.Height = config.Size->Height;
    }
}

} // namespace gridgami::app
