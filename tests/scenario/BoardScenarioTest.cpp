#include "app/AppTypes.h"
#include "app/CommandLine.h"
#include "app/DesktopHost.h"
#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/reflection/TypeRegistry.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/support/GoldenImage.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace gridgami {
namespace {

// The board scene played by the real desktop host, headless, with a session script of taps; the script writes
// its screenshot into a temporary current folder.
class BoardScenario : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TypeRegistry::Global().Clear();
        app::RegisterAppTypes(engine::TypeRegistry::Global());
        std::filesystem::current_path(work.Path());
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        engine::TypeRegistry::Global().Clear();
    }

    int Play(const char* script) {
        app::CommandLine options;
        options.Headless = true;
        options.ResourcesPath = GRIDGAMI_RESOURCE_PACK;
        options.DataDir = (work / "data").string();
        options.ScriptPath = (std::filesystem::path(GRIDGAMI_SCRIPTS_DIR) / script).string();
        return app::RunDesktop(options);
    }

    static engine::Image ReadPng(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        engine::DecodeResult decoded = engine::PngCodec::Decode(bytes);
        EXPECT_TRUE(decoded.Ok()) << file << ": " << decoded.Error();
        return decoded.Ok() ? std::move(decoded).Value() : engine::Image();
    }

    std::filesystem::path previous = std::filesystem::current_path();
    engine::test::TemporaryFolder work;
};

// Screen centre of sheet cell (h, v) at 1280 × 800, where the board is fitted by 2/3.
engine::Color32 CellCentre(const engine::Image& shot, int h, int v) {
    return shot.GetPixel(static_cast<int>(640 + (71 * h - 461.5f) * 2 / 3),
                         static_cast<int>(400 + (71 * v - 390.5f) * 2 / 3));
}

TEST_F(BoardScenario, ScriptedTapsDrawAHeartOfSquaresOnTheFittedSheet) {
    engine::LogCapture log;
    ASSERT_EQ(Play("board-taps.txt"), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    const engine::Image shot = ReadPng(work / "board-taps.png");
    ASSERT_EQ(shot.Width(), 1280);
    ASSERT_EQ(shot.Height(), 800);
    // Independent of the golden: the starter's first colour (White, F8F8F4) fills a tapped cell, while the cell
    // tapped twice shows the paper as an untouched one does.
    EXPECT_EQ(CellCentre(shot, 6, 7), engine::Color32(0xF8, 0xF8, 0xF4, 0xFF));
    EXPECT_EQ(CellCentre(shot, 12, 1), CellCentre(shot, 1, 1));
    EXPECT_NE(CellCentre(shot, 12, 1), CellCentre(shot, 6, 7));
    EXPECT_TRUE(testing::MatchesGolden(shot, "board/board-taps"));
}

} // namespace
} // namespace gridgami
