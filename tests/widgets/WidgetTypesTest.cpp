#include "widgets/WidgetTypes.h"

#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/ReflectedFieldAudit.h"
#include "engine/reflection/TypeRegistry.h"

#include <gtest/gtest.h>

namespace widgets {
namespace {

TEST(WidgetTypes, EveryWidgetComponentReflectsEveryMember) {
    engine::TypeRegistry registry;
    engine::RegisterEngineTypes(registry);
    RegisterWidgetTypes(registry);
    EXPECT_EQ(engine::ReflectedFieldAudit::Check(registry), std::vector<std::string>{});
    EXPECT_EQ(registry.UnregisteredTargets(), std::vector<std::string>{});
}

} // namespace
} // namespace widgets
