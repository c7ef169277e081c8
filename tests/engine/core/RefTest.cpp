/*
 * Checks that a Ref reads null once its target is destroyed, even after a new object takes over
 * the same table slot, because an id pairs the slot index with a generation.
 */
#include "engine/core/Ref.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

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

TEST(Ref, ASlotWhoseGenerationWouldWrapIsNeverUsedAgain) {
    const ObjectId gone = std::make_unique<Thing>()->Id();
    // The next object gets the last generation this slot can have. Once it dies the slot is
    // retired, since counting from the start again would let old ids match new objects.
    ObjectTable::AgeFreeSlotForTesting(gone, std::numeric_limits<std::uint32_t>::max());
    auto last = std::make_unique<Thing>();
    ASSERT_EQ(last->Id().Index, gone.Index);
    last.reset();
    std::vector<std::unique_ptr<Thing>> later;
    for (int i = 0; i < 3; ++i) {
        later.push_back(std::make_unique<Thing>());
        EXPECT_NE(later.back()->Id().Index, gone.Index);
    }
    for (std::uint32_t generation : {0u, 1u, 2u})
        EXPECT_EQ(ObjectTable::Find({gone.Index, generation}), nullptr);
}

} // namespace
} // namespace engine
