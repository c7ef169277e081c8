#include "app/CommandLine.h"

#include "app/TextChecks.h"
#include "framework/Localizer/LocalizationManager.h"
#include "game/Scripts/Pages/Drawing/EnumText.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"

#include <string>

namespace gridgami::app {
namespace {

constexpr const char* Usage = R"(Usage: gridgami [options]
  --headless          run without a window (software rendering into memory, virtual clock)
  --fullscreen        start in desktop fullscreen (F11 toggles it in the window)
  --frames N          quit after N frames
  --size WxH          window or headless screen size in pixels (default 1280x800)
  --scene FILE        open the scene file FILE into the live scene at start (default: the game's main scene)
  --script FILE       play the session script FILE, then quit; exit code 1 names the first failing line
  --screenshot FILE   write the last frame to FILE as PNG when the run ends
  --data-dir DIR      keep options and drawings in DIR instead of $XDG_DATA_HOME/gridgami
  --resources PATH    the resource pack (or a folder of the same layout) to mount instead of the built one
  --lang CODE         show the texts of language CODE (en, de, fr, sp, it, pt, ru, he) whatever the locale says
  --page NAME         open the page NAME (DrawingPage, ...) once the game has started, without the splash screen
  --page-arg TEXT     the page's argument; DrawingPage takes 0 (free drawing) or 1 THEME TASK, e.g. "1 Birds 3"
  --log-platform-calls  log each call to the platform (store pages, other apps) instead of making it
  --help              show this text
)";

std::optional<int> ParsePositive(const std::string& text) {
    const std::optional<int> value = ParseWholeNumber(text);
    return value && *value > 0 ? value : std::nullopt;
}

// The largest side a texture may have on the renderers SDL offers here; a screen beyond it could not be drawn,
// and a headless one that large would take gigabytes.
constexpr int MaximumSide = 16384;

ParsedCommandLine Fail(const std::string& message) {
    return {std::nullopt, message + "\n" + Usage, 2};
}

constexpr std::string_view DrawingPage = "DrawingPage";

// The two forms the drawing page offers: "0", or "1 <Theme> <1-5>" with a theme name in exact case, words apart
// by one space.
bool IsDrawingPageArgument(const std::string& text) {
    if (text == "0")
        return true;
    const std::size_t first = text.find(' ');
    const std::size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
    if (second == std::string::npos || text.substr(0, first) != "1")
        return false;
    const std::string task = text.substr(second + 1);
    return ParseEnum<GameTheme>(text.substr(first + 1, second - first - 1)).has_value() && task.size() == 1 &&
           task[0] >= '1' && task[0] < '1' + TasksPerTheme;
}

} // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&]() -> const std::string* { return i + 1 < arguments.size() ? &arguments[++i] : nullptr; };
        auto path = [&](std::string& target) {
            const std::string* text = value();
            if (!text || text->empty())
                return false;
            target = *text;
            return true;
        };
        if (argument == "--help")
            return {std::nullopt, Usage, 0};
        if (argument == "--headless") {
            options.Headless = true;
        } else if (argument == "--log-platform-calls") {
            options.LogPlatformCalls = true;
        } else if (argument == "--fullscreen") {
            options.Fullscreen = true;
        } else if (argument == "--frames") {
            const std::string* text = value();
            std::optional<int> frames = text ? ParsePositive(*text) : std::nullopt;
            if (!frames)
                return Fail("--frames needs a positive whole number");
            options.Frames = frames;
        } else if (argument == "--size") {
            const std::string* text = value();
            const std::size_t x = text ? text->find('x') : std::string::npos;
            std::optional<int> width = x != std::string::npos ? ParsePositive(text->substr(0, x)) : std::nullopt;
            std::optional<int> height = x != std::string::npos ? ParsePositive(text->substr(x + 1)) : std::nullopt;
            if (!width || !height)
                return Fail("--size needs WIDTHxHEIGHT, for example 1280x800");
            if (*width > MaximumSide || *height > MaximumSide)
                return Fail("--size " + *text + " is too large: at most " + std::to_string(MaximumSide) +
                            " pixels on a side");
            options.Width = *width;
            options.Height = *height;
        } else if (argument == "--data-dir") {
            if (!path(options.DataDir))
                return Fail("--data-dir needs a folder");
        } else if (argument == "--resources") {
            if (!path(options.ResourcesPath))
                return Fail("--resources needs a resource pack file or folder");
        } else if (argument == "--lang") {
            const std::string* text = value();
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
    if (options.Headless && options.Fullscreen)
        return Fail("--fullscreen needs a window: leave out --headless");
    // A script decides itself how long the run lasts; a frame budget on top would cut it off unchecked.
    if (!options.ScriptPath.empty() && options.Frames)
        return Fail("--frames cannot be combined with --script: use 'wait N frames' in the script");
    if (!options.PageArg.empty() && options.Page.empty())
        return Fail("--page-arg needs --page NAME to say which page takes it");
    if (options.Page == DrawingPage && !IsDrawingPageArgument(options.PageArg)) {
        std::string themes;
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

} // namespace gridgami::app
