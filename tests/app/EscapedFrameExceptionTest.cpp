#include "app/AppTypes.h"
#include "app/CommandLine.h"
#include "app/DesktopHost.h"
#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace gridgami::app {
namespace {

// Throws from a render subscriber on one frame: a place outside every component hook, as an engine service or a
// renderer bug would be. Counts the updates it sees, so the test can tell whether the game went on after it.
class FrameThrower : public engine::Component {
public:
    int ThrowOnFrame = 2;
    static inline int Updates = 0;

    static void Reflect(engine::TypeBuilder<FrameThrower>& type) {
        type.Field("ThrowOnFrame", &FrameThrower::ThrowOnFrame);
    }

protected:
    void Awake() override {
        _subscription = engine::Engine::Current().Render.AddScoped([this] {
            if (++_renders == ThrowOnFrame)
                throw std::runtime_error("a renderer gave up");
        });
    }
    void Update() override { ++Updates; }

private:
    int _renders = 0;
    engine::ScopedSubscription _subscription;
};

TEST(EscapedFrameException, IsLoggedAndTheFramesAfterItStillRun) {
    engine::TypeRegistry::Global().Clear();
    RegisterAppTypes(engine::TypeRegistry::Global());
    engine::TypeRegistry::Global().Register<FrameThrower, engine::Component>("FrameThrower");
    engine::test::TemporaryFolder folder;
    engine::test::WriteRaw(folder / "throws.json",
                           R"({"objects": [{"name": "Thrower", "components": [{"type": "FrameThrower"}]}]})");
    const ParsedCommandLine parsed = ParseCommandLine(
        {"--headless", "--frames", "6", "--size", "64x48", "--scene", (folder / "throws.json").string(), "--data-dir",
         (folder / "data").string(), "--resources", GRIDGAMI_RESOURCE_PACK});
    ASSERT_TRUE(parsed.Options) << parsed.Message;
    FrameThrower::Updates = 0;
    engine::LogCapture log;
    EXPECT_EQ(RunDesktop(*parsed.Options), 0);
    EXPECT_EQ(FrameThrower::Updates, 6);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a renderer gave up"))
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    engine::TypeRegistry::Global().Clear();
}

} // namespace
} // namespace gridgami::app
