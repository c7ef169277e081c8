/*
 * Registers the engine, widget, framework and showcase types in a registry of its own, then audits
 * it against the source folders and checks that no registered type refers to an unregistered one.
 */
#include "app/showcase/ShowcaseTypes.h"

#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/FrameworkTypes.h"
#include "tests/support/ReflectedFieldAudit.h"
#include "widgets/WidgetTypes.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace gridgami::showcase {
namespace {

TEST(ShowcaseTypes, EveryShowcaseComponentIsRegisteredWithEveryMember) {
    engine::TypeRegistry registry;
    engine::RegisterEngineTypes(registry);
    widgets::RegisterWidgetTypes(registry);
    BrightloomLib::RegisterFrameworkTypes(registry);
    RegisterShowcaseTypes(registry);
    // Climbs from this source file to the root: the four steps drop the file name, showcase, app
    // and tests.
    const std::filesystem::path top =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    EXPECT_EQ(gridgami::testing::ReflectedFieldAudit::Check(
                  registry, {top / "widgets", top / "framework", top / "app" / "showcase"}),
              std::vector<std::string>{});
    EXPECT_EQ(registry.UnregisteredTargets(), std::vector<std::string>{});
    EXPECT_NE(registry.Find("Showcase"), nullptr);
}

} // namespace
} // namespace gridgami::showcase
