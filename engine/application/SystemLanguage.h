#pragma once

#include <string>
#include <string_view>

namespace engine {

// The languages the game has texts for. Unknown is for callers that map other sources; a locale never parses
// to it.
enum class SystemLanguage { English, German, French, Spanish, Italian, Portuguese, Russian, Hebrew, Unknown };

struct LocaleLanguage {
    SystemLanguage Language = SystemLanguage::English;
    // The lower-case ISO 639 code the locale names ("de" for "de_DE.UTF-8"), whether supported or not; "en" for
    // the C and POSIX locales and for an empty one.
    std::string Code = "en";

    friend bool operator==(const LocaleLanguage&, const LocaleLanguage&) = default;
};

// "de_DE.UTF-8", "pt_BR", "ru", "he_IL.utf8@euro" -> the language; any other code reads as English.
LocaleLanguage ParseLocale(std::string_view locale);
// The locale that decides message language, as the C library chooses it: the first non-empty of LC_ALL,
// LC_MESSAGES and LANG, or empty. Reads the environment; call from the main thread.
std::string MessagesLocaleFromEnvironment();
std::string_view ToString(SystemLanguage language);

} // namespace engine
