#include "app/CommandLine.h"

#include <charconv>

namespace gridgami::app {
namespace {

constexpr const char* Usage = R"(Usage: gridgami [options]
  --headless          run without a window (software rendering into memory)
  --frames N          quit after N frames
  --size WxH          window size in pixels (default 1280x800)
  --data-dir DIR      keep options and drawings in DIR instead of $XDG_DATA_HOME/gridgami
  --help              show this text
)";

std::optional<int> ParsePositive(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

ParsedCommandLine Fail(const std::string& message) {
    return {std::nullopt, message + "\n" + Usage, 2};
}

} // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&]() -> const std::string* { return i + 1 < arguments.size() ? &arguments[++i] : nullptr; };
        if (argument == "--help")
            return {std::nullopt, Usage, 0};
        if (argument == "--headless") {
            options.Headless = true;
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
            options.Width = *width;
            options.Height = *height;
        } else if (argument == "--data-dir") {
            const std::string* text = value();
            if (!text || text->empty())
                return Fail("--data-dir needs a folder");
            options.DataDir = *text;
        } else {
            return Fail("Unknown option: " + argument);
        }
    }
    return {options, "", 0};
}

} // namespace gridgami::app
