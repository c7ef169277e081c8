#include "engine/image/PngCodec.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/scenario/GameProcess.h"
#include "tests/support/GoldenImage.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace gridgami {
namespace {

engine::Image ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::DecodeResult decoded = engine::PngCodec::Decode(bytes);
    EXPECT_TRUE(decoded.Ok()) << file << ": " << decoded.Error();
    return decoded.Ok() ? std::move(decoded).Value() : engine::Image();
}

struct Run {
    std::vector<std::string> Arguments;
    const char* Locale;
    int Frames;
};

// The game headless at 640 x 400 from the built pack; the last frame as an image.
engine::Image LastFrame(const Run& run) {
    engine::test::TemporaryFolder work;
    std::vector<std::string> arguments = {"--headless",
                                          "--resources",
                                          GRIDGAMI_RESOURCE_PACK,
                                          "--data-dir",
                                          (work.Path() / "data").string(),
                                          "--size",
                                          "640x400",
                                          "--frames",
                                          std::to_string(run.Frames),
                                          "--screenshot",
                                          (work.Path() / "last.png").string()};
    arguments.insert(arguments.end(), run.Arguments.begin(), run.Arguments.end());
    test::GameProcess game(work.Path(), arguments,
                           {{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", run.Locale}, {"LANG", "LC_MESSAGES"}});
    EXPECT_EQ(game.Wait(120), 0) << game.StandardError();
    return ReadPng(work.Path() / "last.png");
}

// The main scene's start page once the splash screen is gone, in a fixed language against the locale, and in
// the locale's language without one: the captions come from that language's text atlas.
TEST(LanguageScenario, TheStartPageShowsTheLanguageChosen) {
    struct Case {
        const char* Name;
        std::vector<std::string> Arguments;
        const char* Locale;
        const char* Golden;
    };
    const Case cases[] = {
        {"--lang he over a German locale", {"--lang", "he"}, "LC_ALL=de_DE.UTF-8", "language/start_he"},
        {"--lang ru over a German locale", {"--lang", "ru"}, "LC_ALL=de_DE.UTF-8", "language/start_ru"},
        {"--lang de over a Russian locale", {"--lang", "de"}, "LC_ALL=ru_RU.UTF-8", "language/start_de"},
        {"a Russian locale", {}, "LC_ALL=ru_RU.UTF-8", "language/start_ru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(testing::MatchesGolden(LastFrame({c.Arguments, c.Locale, 300}), c.Golden));
    }
}

// The mode menu speaks in pictures only, so every language shows the same page; the theme strip's captions are
// the language's own, and Hebrew ones read right to left ("כלי טיס" puts its first word on the right).
TEST(LanguageScenario, TheModeMenuAndTheThemeCaptionsInEachLanguage) {
    for (const char* language : {"he", "ru", "de"}) {
        SCOPED_TRACE(language);
        EXPECT_TRUE(testing::MatchesGolden(
            LastFrame({{"--lang", language, "--page", "MenuModePage"}, "LC_ALL=en_GB.UTF-8", 120}), "language/mode"));
        EXPECT_TRUE(testing::MatchesGolden(
            LastFrame({{"--lang", language, "--page", "MenuThemePage"}, "LC_ALL=en_GB.UTF-8", 120}),
            std::string("language/themes_") + language));
    }
}

} // namespace
} // namespace gridgami
