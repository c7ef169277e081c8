#include "widgets/WidgetTypes.h"

#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "tests/support/ReflectedFieldAudit.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace widgets {
namespace {

TEST(WidgetTypes, EveryWidgetComponentReflectsEveryMember) {
    engine::TypeRegistry registry;
    engine::RegisterEngineTypes(registry);
    RegisterWidgetTypes(registry);
    // Classes without members record no header; they are looked up in the layer's folder.
    const std::filesystem::path widgetsFolder =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "widgets";
    EXPECT_EQ(gridgami::testing::ReflectedFieldAudit::Check(registry, {widgetsFolder}), std::vector<std::string>{});
    EXPECT_EQ(registry.UnregisteredTargets(), std::vector<std::string>{});
}

} // namespace
} // namespace widgets
