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

// The guarded buttons' page played by the real desktop host, headless: holds by touch and mouse open pages;
// an early release, a drag-off, a second finger, focus loss and held keys do not. The script writes its
// screenshots of both banners into a temporary current folder.
class ButtonsScenario : public ::testing::Test {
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

TEST_F(ButtonsScenario, OnlyAWholeHoldOfOnePointerOpensAGuardedButtonsPage) {
    engine::LogCapture log;
    app::CommandLine options;
    options.Headless = true;
    options.ResourcesPath = GRIDGAMI_RESOURCE_PACK;
    options.DataDir = (work / "data").string();
    options.ScriptPath = (std::filesystem::path(GRIDGAMI_SCENES_DIR) / "buttons" / "hold.txt").string();
    ASSERT_EQ(app::RunDesktop(options), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    for (const char* name : {"buttons-banner-centre", "buttons-banner-top-left"}) {
        SCOPED_TRACE(name);
        const engine::Image shot = ReadPng(work / (std::string(name) + ".png"));
        ASSERT_EQ(shot.Width(), 1280);
        EXPECT_TRUE(testing::MatchesGolden(shot, std::string("buttons/") + name));
    }
}

} // namespace
} // namespace gridgami
