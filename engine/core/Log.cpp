#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct Sinks {
    std::mutex Mutex;
    std::vector<std::pair<Log::SinkToken, Log::Sink>> List;
    Log::SinkToken Next = 1;
    std::atomic<bool> StandardError{true};
};

Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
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
    std::lock_guard lock(sinks.Mutex);
    if (sinks.StandardError)
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                     static_cast<int>(message.size()), message.data());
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

LogCapture::LogCapture() : _wasEnabled(TheSinks().StandardError) {
    Log::SetStandardErrorEnabled(false);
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
