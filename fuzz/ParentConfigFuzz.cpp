// The parent config file is written by hand: any bytes must give a config, never an exception, and every warning
// must name the file and a line of it, at most one warning a line, in the order of the lines, whatever the keys.
#include "app/ParentConfig.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view FileName = "fuzz.conf";

// The line number after "fuzz.conf:", or 0 when the message does not start so.
long LineNamed(std::string_view message) {
    if (message.substr(0, FileName.size() + 1) != std::string(FileName) + ":")
        return 0;
    message.remove_prefix(FileName.size() + 1);
    long line = 0;
    const auto [end, error] = std::from_chars(message.data(), message.data() + message.size(), line);
    if (error != std::errc() || end == message.data() + message.size() || *end != ':')
        return 0;
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A last line without its newline is a line too.
    const long lines =
        static_cast<long>(std::count(text.begin(), text.end(), '\n')) + (!text.empty() && text.back() != '\n' ? 1 : 0);
    const engine::LogCapture log;
    gridgami::app::ParentConfig::Parse(text, std::string(FileName));
    long previous = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.Level != engine::LogLevel::Warning)
            continue;
        const long line = LineNamed(entry.Message);
        if (line <= previous || line > lines)
            std::abort();
        previous = line;
    }
    return 0;
}
