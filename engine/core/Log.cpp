/*
 * Delivers log messages to stderr and to the registered sinks, in both cases under one mutex.
 * Write prints to stderr first, if that is enabled, with control and malformed bytes escaped; the
 * sinks then get the original, unescaped text. LogCapture is built on the same calls: it mutes
 * stderr and registers a sink that stores entries until the capture is destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {

struct Sinks {
    std::mutex Mutex;
    std::vector<std::pair<Log::SinkToken, Log::Sink>> List;
    // Tokens only count up, so removing one sink leaves the tokens of the others valid.
    Log::SinkToken Next = 1;
    // Atomic because it is read and set without the mutex outside Write.
    std::atomic<bool> StandardError{true};
};

Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

// Length of the valid UTF-8 sequence at `at`, 0 when there is none (a stray or overlong byte).
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // C0 and C1 could only begin overlong forms and F5 upwards would exceed U+10FFFF, so none of
    // them counts as a lead byte.
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    // A sequence cut off by the end of the text counts as invalid, which also keeps the loop below
    // inside the text.
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 0;
    return length;
}

// Messages quote scripts and stored files, which may hold bytes a terminal would act on (colours, titles, a
// cleared screen): every control character and every byte that is not UTF-8 is written as \xNN instead.
std::string ForTerminal(std::string_view message) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(message.size());
    for (std::size_t at = 0; at < message.size();) {
        const std::size_t length = Utf8Length(message, at);
        const auto byte = static_cast<unsigned char>(message[at]);
        // C1 controls (U+0080 to U+009F) are two bytes, C2 80 to C2 9F.
        const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(message[at + 1]) < 0xA0;
        // Tab passes through, but a newline is escaped, so one message stays on one line.
        const bool control = (byte < 0x20 && byte != '\t') || byte == 0x7F;
        if (length == 0 || control || c1) {
            // A C1 control is escaped whole: C2 9B becomes \xc2\x9b. Anything else escapes a
            // single byte, so decoding resumes at the very next one.
            const std::size_t count = c1 ? 2 : 1;
            for (std::size_t i = 0; i < count; ++i) {
                const auto escaped = static_cast<unsigned char>(message[at + i]);
                out += "\\x";
                out += Hex[escaped >> 4];
                out += Hex[escaped & 0xF];
            }
            at += count;
            continue;
        }
        out.append(message.substr(at, length));
        at += length;
    }
    return out;
}

} // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Information:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& sinks = TheSinks();
    // Held while the sinks run, so a sink must not write to the log or add or remove sinks itself.
    std::lock_guard lock(sinks.Mutex);
    if (sinks.StandardError) {
        const std::string printable = ForTerminal(message);
        // The explicit lengths are needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                     static_cast<int>(printable.size()), printable.data());
    }
    for (auto& [token, sink] : sinks.List)
        sink(level, message);
}

Log::SinkToken Log::AddSink(Sink sink) {
    auto& sinks = TheSinks();
    std::lock_guard lock(sinks.Mutex);
    sinks.List.emplace_back(sinks.Next, std::move(sink));
    return sinks.Next++;
}

void Log::RemoveSink(SinkToken token) {
    auto& sinks = TheSinks();
    std::lock_guard lock(sinks.Mutex);
    std::erase_if(sinks.List, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetStandardErrorEnabled(bool enabled) {
    TheSinks().StandardError = enabled;
}

// Remembers the earlier setting, so captures nested inside each other each restore what they
// found.
LogCapture::LogCapture() : _wasEnabled(TheSinks().StandardError) {
    Log::SetStandardErrorEnabled(false);
    // The sink keeps this object's address, which holds because a capture can't be copied and
    // removes its sink on destruction.
    _token = Log::AddSink([this](LogLevel level, std::string_view message) {
        _entries.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_token);
    Log::SetStandardErrorEnabled(_wasEnabled);
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& entry : _entries)
        if (entry.Level == level)
            out.push_back(entry.Message);
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& entry) {
        return entry.Level == level && entry.Message.find(fragment) != std::string::npos;
    });
}

} // namespace engine
