/*
 * Checks how ParentConfig turns "key = value" text into settings. A bad line is skipped with a
 * warning and its field stays unset: an empty string for the two addresses, an empty optional for
 * the start-up keys. Parse works on text and puts its second argument before the line number in
 * warnings; DefaultPath picks the file from the environment, and Read loads a file up to a size
 * limit.
 */
#include "app/ParentConfig.h"

#include "engine/core/Log.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace gridgami::app {
namespace {

TEST(ParentConfigTest, ReadsTheTwoKeysAndWarnsOnceNamingTheLineOfEachBadOne) {
    engine::LogCapture log;
    const ParentConfig config = ParentConfig::Parse("# links out, for the parents\n"
                                                    "\n"
                                                    "store-url = https://store.example.org/app/{id}\n"
                                                    "  news-url=https://news.example.org/base/  \n"
                                                    "colour = blue\n"
                                                    "just words\n",
                                                    "gridgami.conf");
    EXPECT_EQ(config.StoreUrl, "https://store.example.org/app/{id}");
    EXPECT_EQ(config.NewsUrl, "https://news.example.org/base");
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"gridgami.conf:5: unknown key 'colour'; the line is skipped",
                                        "gridgami.conf:6: not a 'key = value' line; the line is skipped"}));
}

TEST(ParentConfigTest, ReadsTheStartUpKeysAndWarnsOnceForEachUnknownKey) {
    engine::LogCapture log;
    const ParentConfig config = ParentConfig::Parse("lang = he\n"
                                                    "mute = on\n"
                                                    "fullscreen = false\n"
                                                    "size = 1920x1080\n"
                                                    "volume = 3\n"
                                                    "volume = 4\n"
                                                    "colour = red\n",
                                                    "gridgami.conf");
    EXPECT_EQ(config.Language, "he");
    EXPECT_EQ(config.Mute, true);
    // This means set to false: an optional without a value would not equal false.
    EXPECT_EQ(config.Fullscreen, false);
    EXPECT_EQ(config.Size, (ScreenSize{1920, 1080}));
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"gridgami.conf:5: unknown key 'volume'; the line is skipped",
                                        "gridgami.conf:7: unknown key 'colour'; the line is skipped"}));

    const ParentConfig none = ParentConfig::Parse("# nothing set\n", "f");
    // Tests for presence, so a switch set to false would fail here too.
    EXPECT_FALSE(none.Language || none.Mute || none.Fullscreen || none.Size);
}

TEST(ParentConfigTest, ABadStartUpValueIsOneWarningAndLeavesTheKeyUnset) {
    struct Case {
        const char* Line;
        const char* Why;
    };
    // The code es is not in the accepted list, case matters for YES, a width of zero is no size,
    // and 20000 is over the limit of 16384.
    const Case cases[] = {
        {"lang = es", "f:1: lang needs a language code: en, de, fr, sp, it, pt, ru or he"},
        {"lang =", "lang needs a language code"},
        {"mute = maybe", "f:1: mute takes yes or no, not 'maybe'"},
        {"mute = YES", "mute takes yes or no"},
        {"fullscreen = 2", "fullscreen takes yes or no, not '2'"},
        {"size = 1280", "f:1: size needs WIDTHxHEIGHT, for example 1280x800"},
        {"size = 0x800", "size needs WIDTHxHEIGHT"},
        {"size = 20000x800", "size 20000x800 is too large: at most 16384 pixels on a side"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const ParentConfig config = ParentConfig::Parse(c.Line, "f");
        EXPECT_FALSE(config.Language || config.Mute || config.Fullscreen || config.Size) << c.Line;
        ASSERT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u) << c.Line;
        EXPECT_NE(log.Messages(engine::LogLevel::Warning)[0].find(c.Why), std::string::npos)
            << log.Messages(engine::LogLevel::Warning)[0];
    }
}

TEST(ParentConfigTest, RefusesAddressesThatAreNotSafeToOpenOrDownload) {
    struct Case {
        const char* Line;
        const char* Why;
    };
    // The store address needs both https and {id}. The case with a space in the host checks only
    // that the warning names the key.
    const Case cases[] = {
        {"store-url = http://store.example.org/{id}", "must be an https address"},
        {"store-url = https://store.example.org/app", "needs {id}"},
        {"store-url = file:///tmp/{id}", "must be an https address"},
        {"store-url = https://store example.org/{id}", "store-url:"},
        {"news-url = http://news.example.org", "plain http"},
        {"news-url = ftp://news.example.org", "only https"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const ParentConfig config = ParentConfig::Parse(c.Line, "f");
        EXPECT_TRUE(config.StoreUrl.empty() && config.NewsUrl.empty()) << c.Line;
        ASSERT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u) << c.Line;
        EXPECT_NE(log.Messages(engine::LogLevel::Warning)[0].find(c.Why), std::string::npos)
            << log.Messages(engine::LogLevel::Warning)[0];
    }
    // Plain http is refused for a named host above but accepted for this loopback one.
    EXPECT_EQ(ParentConfig::Parse("news-url = http://127.0.0.1:8080", "f").NewsUrl, "http://127.0.0.1:8080");
}

TEST(ParentConfigTest, TheFileIsFoundUnderXdgConfigHomeAndAMissingOrUnreadableOneIsNoFailure) {
    engine::test::TemporaryFolder folder;
    ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    EXPECT_EQ(ParentConfig::DefaultPath(), folder.Path() / "gridgami" / "gridgami.conf");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", folder.Path().c_str(), 1);
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask for absolute paths, and .config
    // under HOME is used instead.
    EXPECT_EQ(ParentConfig::DefaultPath(), folder.Path() / ".config" / "gridgami" / "gridgami.conf");
    ::unsetenv("XDG_CONFIG_HOME");

    engine::LogCapture log;
    EXPECT_TRUE(ParentConfig::Read(folder.Path() / "none.conf").StoreUrl.empty());
    // A missing file is normal and logs nothing at all.
    EXPECT_TRUE(log.Entries().empty());
    std::filesystem::create_directories(folder.Path() / "folder.conf");
    // The path exists but is a folder, which can't be read as a file, so this one does warn.
    ParentConfig::Read(folder.Path() / "folder.conf");
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);
    // One byte over the limit. The content is a single comment that would parse without complaint,
    // so the second warning has to come from the size. The temporary stream closes the file at the
    // end of the statement, before Read opens it.
    std::ofstream(folder.Path() / "big.conf") << std::string(ParentConfig::MaxFileBytes + 1, '#');
    ParentConfig::Read(folder.Path() / "big.conf");
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 2u);
    std::ofstream(folder.Path() / "ok.conf") << "store-url = https://s.example.org/{id}\n";
    EXPECT_EQ(ParentConfig::Read(folder.Path() / "ok.conf").StoreUrl, "https://s.example.org/{id}");
}

} // namespace
} // namespace gridgami::app
