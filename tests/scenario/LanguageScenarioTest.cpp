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
        engine::test::TemporaryFolder work;
        std::vector<std::string> arguments = {"--headless",
                                              "--resources",
                                              GRIDGAMI_RESOURCE_PACK,
                                              "--data-dir",
                                              (work.Path() / "data").string(),
                                              "--size",
                                              "640x400",
                                              "--frames",
                                              "300",
                                              "--screenshot",
                                              (work.Path() / "start.png").string()};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        test::GameProcess game(work.Path(), arguments,
                               {{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", c.Locale}, {"LANG", "LC_MESSAGES"}});
        ASSERT_EQ(game.Wait(120), 0) << game.StandardError();
        EXPECT_TRUE(testing::MatchesGolden(ReadPng(work.Path() / "start.png"), c.Golden));
    }
}

} // namespace
} // namespace gridgami
