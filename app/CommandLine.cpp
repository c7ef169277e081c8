#include "app/CommandLine.h"

#include "app/TextChecks.h"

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
        } else if (argument == "--scene") {
            if (!path(options.ScenePath))
                return Fail("--scene needs a scene file");
        } else if (argument == "--script") {
            if (!path(options.ScriptPath))
                return Fail("--script needs a script file");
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
    return {options, "", 0};
}

} // namespace gridgami::app
