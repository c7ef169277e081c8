#include "app/ParentConfig.h"

#include "engine/application/UrlPolicy.h"
#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "framework/Notifications/HttpDownload.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace gridgami::app {
namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Empty when the template is usable: https, "{id}" in it, and a valid address once an id is put there.
std::string StoreUrlProblem(const std::string& value) {
    if (value.rfind("https://", 0) != 0)
        return "store-url must be an https address";
    const std::size_t id = value.find("{id}");
    if (id == std::string::npos)
        return "store-url needs {id} where the store id goes";
    std::string sample = value;
    sample.replace(id, 4, "org.example.App");
    const std::string_view refused = engine::UrlPolicy::RefusalReason(sample);
    return refused.empty() ? std::string() : "store-url: " + std::string(refused);
}

std::string NewsUrlProblem(const std::string& value) {
    const std::string refused = BrightloomLib::HttpDownload::RefusalReason(value + "/notification.json");
    return refused.empty() ? std::string() : "news-url: " + refused;
}

} // namespace

std::filesystem::path ParentConfig::DefaultPath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base = configHome ? std::filesystem::path(configHome) : std::filesystem::path();
    if (!base.is_absolute()) {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home ? home : "") / ".config";
    }
    return base / "gridgami" / "gridgami.conf";
}

ParentConfig ParentConfig::Read(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error)))
        return {};
    std::string reason;
    const std::optional<std::string> text = engine::FileSystem::ReadText(file, MaxFileBytes, reason);
    if (!text) {
        engine::Log::Warning(file.string() + ": not read (" + reason + "); the game starts without it");
        return {};
    }
    return Parse(*text, file.string());
}

ParentConfig ParentConfig::Parse(std::string_view text, const std::string& fileName) {
    ParentConfig config;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        ++lineNumber;
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#')
            continue;
        const auto warn = [&](const std::string& why) {
            engine::Log::Warning(fileName + ":" + std::to_string(lineNumber) + ": " + why + "; the line is skipped");
        };
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            warn("not a 'key = value' line");
            continue;
        }
        const std::string key(Trimmed(line.substr(0, equals)));
        const std::string value(Trimmed(line.substr(equals + 1)));
        std::string problem;
        if (key == "store-url") {
            if (!value.empty())
                problem = StoreUrlProblem(value);
            if (problem.empty())
                config.StoreUrl = value;
        } else if (key == "news-url") {
            std::string base = value;
            while (!base.empty() && base.back() == '/')
                base.pop_back();
            if (!base.empty())
                problem = NewsUrlProblem(base);
            if (problem.empty())
                config.NewsUrl = base;
        } else {
            problem = "unknown key '" + key + "'";
        }
        if (!problem.empty())
            warn(problem);
    }
    return config;
}

} // namespace gridgami::app
