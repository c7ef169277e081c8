/*
 * Finds the message locale in the environment and reduces it to a language code plus one of the
 * supported languages. The two steps are separate, so parsing depends only on the string it is
 * given.
 */
#include "engine/application/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, SystemLanguage>, 9> Codes{{
    {"en", SystemLanguage::English},
    {"de", SystemLanguage::German},
    {"fr", SystemLanguage::French},
    {"es", SystemLanguage::Spanish},
    {"it", SystemLanguage::Italian},
    {"pt", SystemLanguage::Portuguese},
    {"ru", SystemLanguage::Russian},
    {"he", SystemLanguage::Hebrew},
    // The withdrawn code for Hebrew, which older systems still set.
    {"iw", SystemLanguage::Hebrew},
}};

} // namespace

// Cuts at the first separator, or takes the whole string if there is none: "pt_BR.UTF-8" gives
// "pt" and Portuguese.
LocaleLanguage ParseLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    // "C.UTF-8" has already been cut to "C" and lands here too; the default result is English with
    // "en".
    if (language.empty() || language == "C" || language == "POSIX")
        return {};
    std::string code;
    for (const char c : language)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [known, value] : Codes)
        if (code == known)
            return {value, std::move(code)};
    // An unsupported language keeps its own code: "ja_JP" gives English with "ja".
    return {SystemLanguage::English, std::move(code)};
}

std::string MessagesLocaleFromEnvironment() {
    // A variable that is set but empty counts as unset, so the next one is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            return value;
    return {};
}

std::string_view ToString(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::German:
        return "German";
    case SystemLanguage::French:
        return "French";
    case SystemLanguage::Spanish:
        return "Spanish";
    case SystemLanguage::Italian:
        return "Italian";
    case SystemLanguage::Portuguese:
        return "Portuguese";
    case SystemLanguage::Russian:
        return "Russian";
    case SystemLanguage::Hebrew:
        return "Hebrew";
    case SystemLanguage::Unknown:
        break;
    }
    return "Unknown";
}

} // namespace engine
