/*
 * Gives each test a freshly filled global type registry and a temporary current folder, and undoes
 * both afterwards, so that no test sees types registered by the one before.
 */
#include "tests/scenario/support/ScriptScenario.h"

#include "app/AppTypes.h"
#include "app/CommandLine.h"
#include "app/DesktopHost.h"
#include "engine/image/PngCodec.h"
#include "engine/reflection/TypeRegistry.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace gridgami::testing {

void ScriptScenario::SetUp() {
    engine::TypeRegistry::Global().Clear();
    app::RegisterAppTypes(engine::TypeRegistry::Global());
    std::filesystem::current_path(work.Path());
}

void ScriptScenario::TearDown() {
    // Leaves the temporary folder while it still exists: `work` is a member of the fixture and is
    // destroyed after TearDown.
    std::filesystem::current_path(previous);
    engine::TypeRegistry::Global().Clear();
}

int ScriptScenario::Play(const char* script) {
    app::CommandLine options;
    options.Headless = true;
    options.ResourcesPath = GRIDGAMI_RESOURCE_PACK;
    options.DataDir = (work / "data").string();
    options.ScriptPath = (std::filesystem::path(GRIDGAMI_SCRIPTS_DIR) / script).string();
    return app::RunDesktop(options);
}

engine::Image ScriptScenario::ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::DecodeResult decoded = engine::PngCodec::Decode(bytes);
    // A failed decode is recorded without ending the test; the caller goes on with a default
    // image.
    EXPECT_TRUE(decoded.Ok()) << file << ": " << decoded.Error();
    return decoded.Ok() ? std::move(decoded).Value() : engine::Image();
}

} // namespace gridgami::testing
