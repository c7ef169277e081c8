/*
 * Registers the engine, widget and framework types together and expects an audit of the sources to
 * find no unreflected member and the registry to name no unregistered target.
 */
#include "framework/FrameworkTypes.h"

#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "tests/support/ReflectedFieldAudit.h"
#include "widgets/WidgetTypes.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

TEST(FrameworkTypes, EveryFrameworkComponentReflectsEveryMember) {
    engine::TypeRegistry registry;
    engine::RegisterEngineTypes(registry);
    widgets::RegisterWidgetTypes(registry);
    RegisterFrameworkTypes(registry);
    // Classes without members record no header; they are looked up in the layers' folders.
    const std::filesystem::path top = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    EXPECT_EQ(gridgami::testing::ReflectedFieldAudit::Check(registry, {top / "widgets", top / "framework"}),
              std::vector<std::string>{});
    EXPECT_EQ(registry.UnregisteredTargets(), std::vector<std::string>{});
}

} // namespace
} // namespace BrightloomLib
