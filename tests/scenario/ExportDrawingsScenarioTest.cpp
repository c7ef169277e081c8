#include "engine/image/Image.h"
#include "engine/image/PngCodec.h"
#include "engine/storage/FileSystem.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/scenario/GameProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace gridgami {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Name → bytes of every file in the folder.
std::map<std::string, std::vector<std::uint8_t>> Contents(const std::filesystem::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] =
            engine::FileSystem::ReadAllBytes(entry.path(), 1 << 20).value_or(std::vector<std::uint8_t>());
    return files;
}

// The game executable asked for the drawings of a data folder, with no display, a home of the test's own whose
// user-dirs.dirs moves the Pictures folder, and the clock's zone fixed to UTC.
TEST(ExportDrawingsScenario, CopiesThreeDrawingsIntoThePicturesFolderAndASecondRunCopiesNothingNew) {
    engine::test::TemporaryFolder work;
    std::filesystem::create_directories(work / "data/capture");
    std::filesystem::create_directories(work / "home/.config");
    engine::test::WriteRaw(work / "home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    const struct {
        long Stamp;
        const char* Name;
        engine::Color32 Colour;
    } drawings[] = {{1798108205, "2026-12-24 18-30-05.png", {232, 69, 60, 255}},
                    {1798153200, "2026-12-25 07-00-00.png", {61, 127, 224, 255}},
                    {1798905599, "2027-01-02 23-59-59.png", {111, 214, 194, 255}}};
    std::map<std::string, std::vector<std::uint8_t>> expected;
    for (const auto& drawing : drawings) {
        expected[drawing.Name] = engine::PngCodec::Encode(engine::Image(662, 568, drawing.Colour)).Value();
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(
            work / "data/capture" / ("screenshot" + std::to_string(drawing.Stamp) + ".png"), expected[drawing.Name]));
    }
    const std::filesystem::path pictures = work / "home/Bilder/gridgami";
    const auto run = [&](const std::string& data = "data") {
        test::GameProcess game(work.Path(), {"--export-drawings", "--data-dir", (work / data).string()},
                               {{"HOME=" + (work / "home").string(), "TZ=UTC"}, {"DISPLAY", "XDG_CONFIG_HOME"}});
        EXPECT_EQ(game.Wait(60), 0) << game.StandardError();
        return ReadText(work / "stdout.txt");
    };

    EXPECT_EQ(run(), "Copied 3 drawings into " + pictures.string() + "\n");
    EXPECT_EQ(Contents(pictures), expected);

    EXPECT_EQ(run(), "Copied 0 drawings into " + pictures.string() + " (3 already there)\n");
    EXPECT_EQ(Contents(pictures), expected);

    // A data folder that is not there has no drawings, and the export does not make one.
    EXPECT_EQ(run("mistyped"), "Copied 0 drawings into " + pictures.string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(work / "mistyped"));
}

} // namespace
} // namespace gridgami
