#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Information, Warning, Error };

// The engine's log. Messages go to every sink in the order they were added; the default sink writes to
// stderr and can be silenced (tests capture instead). Main thread, or any thread while no sink is being
// added or removed.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    using SinkToken = std::uint64_t;

    static void Info(std::string_view message) { Write(LogLevel::Information, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    static SinkToken AddSink(Sink sink);
    static void RemoveSink(SinkToken token);
    static void SetStandardErrorEnabled(bool enabled);
};

struct LogEntry {
    LogLevel Level;
    std::string Message;

    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

// Collects every message written while it lives; the standard error sink is muted meanwhile.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    Log::SinkToken _token;
    bool _wasEnabled;
};

std::string_view ToString(LogLevel level);

} // namespace engine
