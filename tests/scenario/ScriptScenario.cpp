#include "tests/scenario/ScriptScenario.h"

#include "app/AppTypes.h"
#include "app/CommandLine.h"
#include "app/DesktopHost.h"
#include "engine/image/PngCodec.h"
#include "engine/reflection/TypeRegistry.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace gridgami::test {

void ScriptScenario::SetUp() {
    engine::TypeRegistry::Global().Clear();
    app::RegisterAppTypes(engine::TypeRegistry::Global());
    std::filesystem::current_path(work.Path());
}

void ScriptScenario::TearDown() {
    std::filesystem::current_path(previous);
    engine::TypeRegistry::Global().Clear();
}

int ScriptScenario::Play(const char* script, const char* page, const char* pageArg) {
    app::CommandLine options;
    options.Headless = true;
    options.ResourcesPath = GRIDGAMI_RESOURCE_PACK;
    options.DataDir = (work / "data").string();
    options.Page = page;
    options.PageArg = pageArg;
    options.ScriptPath =
        (std::filesystem::path(GRIDGAMI_SCRIPTS_DIR) / (options.Page.empty() ? "" : "page") / script).string();
    return app::RunDesktop(options);
}

engine::Image ScriptScenario::ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::DecodeResult decoded = engine::PngCodec::Decode(bytes);
    EXPECT_TRUE(decoded.Ok()) << file << ": " << decoded.Error();
    return decoded.Ok() ? std::move(decoded).Value() : engine::Image();
}

engine::Color32 ScriptScenario::CellCentre(const engine::Image& shot, int h, int v) {
    return shot.GetPixel(static_cast<int>(640 - 190.f * 2 / 3 + (71 * h - 461.5f) * 2 / 3),
                         static_cast<int>(400 + (71 * v - 390.5f) * 2 / 3));
}

} // namespace gridgami::test
