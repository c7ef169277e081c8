/*
 * Mounts the resource pack and checks that it holds the ScalingRules text asset and that the
 * coefficient comes out as 1 with no error logged.
 */
#include "app/AppTypes.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/ResourcesLoader/GraphicCoefficient.h"

#include <gtest/gtest.h>

namespace gridgami::app {
namespace {

TEST(PackedScalingRules, ThePackGivesTheNeutralCoefficientWithoutComplaint) {
    RegisterAppAssetLoaders();
    engine::Engine engine;
    engine::ResourceStore store;
    ASSERT_TRUE(store.Mount(GRIDGAMI_RESOURCE_PACK));
    // Capturing starts after the mount, so messages from mounting don't count.
    engine::LogCapture log;
    BrightloomLib::GraphicCoefficient::Forget();
    EXPECT_TRUE(store.Contains("ScalingRules", "TextAsset"));
    EXPECT_FLOAT_EQ(BrightloomLib::GraphicCoefficient::GetCoefficient(), 1.f);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    BrightloomLib::GraphicCoefficient::Forget();
}

} // namespace
} // namespace gridgami::app
