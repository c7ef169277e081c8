/*
 * Checks how a locale string becomes a language and a language code, and which environment
 * variable supplies that string. The first test calls the parser directly. The second goes through
 * Application with real environment variables, which its fixture saves and restores because they
 * belong to the whole process.
 */
#include "engine/application/SystemLanguage.h"

#include "engine/application/Application.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace engine {
namespace {

// The language and the code can differ: "ja_JP" falls back to English but keeps the code "ja", and
// the older "iw" means Hebrew yet stays "iw". Where no language is named, as in "C", "POSIX" or an
// empty string, both become English. Case does not matter, so "RU_ru" gives "ru".
TEST(SystemLanguageTest, LocalesNameTheirLanguage) {
    struct Case {
        const char* Locale;
        SystemLanguage Language;
        const char* Code;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", SystemLanguage::German, "de"},
        {"fr_CA", SystemLanguage::French, "fr"},
        {"es", SystemLanguage::Spanish, "es"},
        {"it_IT@euro", SystemLanguage::Italian, "it"},
        {"pt_BR.utf8", SystemLanguage::Portuguese, "pt"},
        {"RU_ru.KOI8-R", SystemLanguage::Russian, "ru"},
        {"he_IL.UTF-8", SystemLanguage::Hebrew, "he"},
        {"iw_IL", SystemLanguage::Hebrew, "iw"},
        {"en_GB.UTF-8", SystemLanguage::English, "en"},
        {"ja_JP.UTF-8", SystemLanguage::English, "ja"},
        {"C.UTF-8", SystemLanguage::English, "en"},
        {"POSIX", SystemLanguage::English, "en"},
        {"", SystemLanguage::English, "en"},
        {".UTF-8", SystemLanguage::English, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Locale);
        EXPECT_EQ(ParseLocale(c.Locale), (LocaleLanguage{c.Language, c.Code}));
    }
}

// Sets the three locale variables for one test and puts back what was there.
class LocaleEnvironment : public ::testing::Test {
protected:
    // In order of precedence. The saved values are matched to these names by index.
    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            // The value is copied, since later changes to the environment may invalidate the
            // pointer from getenv. An empty optional records that the variable was unset, which
            // differs from being set to an empty string.
            _saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(Names); ++i)
            Set(Names[i], _saved[i] ? _saved[i]->c_str() : nullptr);
    }
    // A null value removes the variable; an empty string sets it to empty.
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    std::vector<std::optional<std::string>> _saved;
};

// An empty variable is passed over just like an unset one, so the third case reaches LANG.
TEST_F(LocaleEnvironment, TheFirstNonEmptyVariableDecides) {
    struct Case {
        const char* All;
        const char* Messages;
        const char* Lang;
        SystemLanguage Expected;
    };
    const Case cases[] = {
        {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", SystemLanguage::Russian},
        {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", SystemLanguage::German},
        {"", "", "fr_FR.UTF-8", SystemLanguage::French},
        {nullptr, nullptr, "he_IL.UTF-8", SystemLanguage::Hebrew},
        {nullptr, nullptr, nullptr, SystemLanguage::English},
    };
    for (const Case& c : cases) {
        // Null pointers are replaced by "-", because a std::string must not be built from null.
        SCOPED_TRACE(std::string(c.All ? c.All : "-") + " / " + (c.Messages ? c.Messages : "-") + " / " +
                     (c.Lang ? c.Lang : "-"));
        Set("LC_ALL", c.All);
        Set("LC_MESSAGES", c.Messages);
        Set("LANG", c.Lang);
        EXPECT_EQ(Application::GetSystemLanguage(), c.Expected);
    }
    // The code survives for a language that the enum does not offer, so callers can still tell it
    // from real English.
    Set("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::English);
    EXPECT_EQ(Application::SystemLanguageCode(), "ja");
}

} // namespace
} // namespace engine
