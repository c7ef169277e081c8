/*
 * Turns the parent's text file into start-up values. Read fetches the text under a size limit and
 * hands it to Parse, which takes it line by line, checks each value by its key and stores it only
 * when the check found no problem. The checks share one convention: an empty string means
 * accepted, anything else is the reason that goes into the logged warning.
 */
#include "app/ParentConfig.h"

#include "app/XdgFolders.h"
#include "engine/application/UrlPolicy.h"
#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "framework/Localizer/LocalizationManager.h"
#include "framework/Notifications/HttpDownload.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <set>

namespace gridgami::app {
namespace {

// The result is a view into `text` and lives only as long as that does. Carriage returns count as
// blanks, so a file with Windows line endings reads the same.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    // With " mute " the first kept character is at 1 and the last at 4, so the length is 4 - 1 + 1
    // = 4. The second search cannot fail, as the first one found a character.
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
    // Only this copy is filled in; the caller stores the template with its placeholder. The 4 is
    // the length of "{id}".
    sample.replace(id, 4, "org.example.App");
    const std::string_view refused = engine::UrlPolicy::RefusalReason(sample);
    return refused.empty() ? std::string() : "store-url: " + std::string(refused);
}

std::string NewsUrlProblem(const std::string& value) {
    // Checks the address of a file under the base, not the base alone. The value comes without a
    // trailing slash, which Parse has stripped.
    const std::string refused = BrightloomLib::HttpDownload::RefusalReason(value + "/notification.json");
    return refused.empty() ? std::string() : "news-url: " + refused;
}

// Exact, lower-case words only: "Yes" gives nullopt, which SetSwitch turns into a warning.
std::optional<bool> Switch(std::string_view value) {
    for (std::string_view on : {"yes", "true", "on", "1"})
        if (value == on)
            return true;
    for (std::string_view off : {"no", "false", "off", "0"})
        if (value == off)
            return false;
    return std::nullopt;
}

// Empty when the switch key took the value.
std::string SetSwitch(const std::string& key, const std::string& value, std::optional<bool>& target) {
    // On a refusal the target keeps what an earlier line gave it.
    const std::optional<bool> on = Switch(value);
    if (!on)
        return key + " takes yes or no, not '" + value + "'";
    target = on;
    return {};
}

} // namespace

std::filesystem::path ParentConfig::DefaultPath() {
    return XdgFolders::ConfigHome() / "gridgami" / "gridgami.conf";
}

ParentConfig ParentConfig::Read(const std::filesystem::path& file) {
    std::error_code error;
    // symlink_status does not follow a link, so a link to a missing file goes on to the read and
    // its warning instead of passing for no file at all.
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
    std::set<std::string, std::less<>> unknownKeys;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        ++lineNumber;
        const std::string_view line = Trimmed(text.substr(start, end - start));
        // A last line without a newline has end == size, so start becomes size + 1 and the loop
        // ends there too.
        start = end + 1;
        // Only a # that begins the line makes a comment. In "mute = yes # quiet" the value is "yes
        // # quiet", which is refused.
        if (line.empty() || line.front() == '#')
            continue;
        const auto warn = [&](const std::string& why) {
            engine::Log::Warning(fileName + ":" + std::to_string(lineNumber) + ": " + why + "; the line is skipped");
        };
        // The first '=' splits the line, so an address may hold more of them: "store-url =
        // a?b={id}" has the value "a?b={id}".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            warn("not a 'key = value' line");
            continue;
        }
        const std::string key(Trimmed(line.substr(0, equals)));
        const std::string value(Trimmed(line.substr(equals + 1)));
        std::string problem;
        if (key == "store-url") {
            // An empty value needs no check and is stored, so a later "store-url =" undoes an
            // earlier address.
            if (!value.empty())
                problem = StoreUrlProblem(value);
            if (problem.empty())
                config.StoreUrl = value;
        } else if (key == "news-url") {
            std::string base = value;
            // The slashes go so that joining a path with "/" does not double them. A value of
            // slashes alone ends up empty and turns the news off.
            while (!base.empty() && base.back() == '/')
                base.pop_back();
            if (!base.empty())
                problem = NewsUrlProblem(base);
            if (problem.empty())
                config.NewsUrl = base;
        } else if (key == "lang") {
            if (BrightloomLib::LocalizationManager::LanguageOfCode(value))
                config.Language = value;
            else
                problem = "lang needs a language code: en, de, fr, sp, it, pt, ru or he";
        } else if (key == "mute") {
            problem = SetSwitch(key, value, config.Mute);
        } else if (key == "fullscreen") {
            problem = SetSwitch(key, value, config.Fullscreen);
        } else if (key == "size") {
            // ParseScreenSize puts its reason into `problem`. The prefix added on failure also
            // makes sure the text is not empty, so a refused size always reaches the warning
            // below.
            if (const std::optional<ScreenSize> size = ParseScreenSize(value, problem))
                config.Size = size;
            else
                problem = "size " + problem;
        } else if (unknownKeys.insert(key).second) {
            problem = "unknown key '" + key + "'";
        }
        if (!problem.empty())
            warn(problem);
    }
    return config;
}

} // namespace gridgami::app
