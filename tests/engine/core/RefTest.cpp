#include "engine/core/Ref.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Thing : Object {};

TEST(Ref, ReadsNullOnceTheTargetIsGoneEvenWhenItsSlotIsReused) {
    auto first = std::make_unique<Thing>();
    Ref<Thing> ref(first.get());
    EXPECT_EQ(ref.Get(), first.get());
    first.reset();
    EXPECT_FALSE(ref);
    auto second = std::make_unique<Thing>();
    EXPECT_EQ(second->Id().Index, ref.Id().Index);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<Thing>(second.get()));
}

} // namespace
} // namespace engine
