/*
 * Keeps one process-wide table of hold counts, in which an id has an entry only while its count is
 * above zero.
 */
#include "engine/resources/AssetHolds.h"

#include <cstdint>
#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<std::uint64_t, std::size_t>& Counts() {
    static std::unordered_map<std::uint64_t, std::size_t> counts;
    return counts;
}

std::uint64_t Key(ObjectId id) {
    // Widened before the shift so the generation survives: generation 2, index 5 gives
    // 0x200000005.
    return static_cast<std::uint64_t>(id.Generation) << 32 | id.Index;
}

} // namespace

void AssetHolds::Acquire(ObjectId id) {
    if (!id.IsNull())
        ++Counts()[Key(id)];
}

void AssetHolds::Release(ObjectId id) {
    auto& counts = Counts();
    const auto found = counts.find(Key(id));
    // An id with no entry is ignored, so a count never wraps below zero.
    if (found != counts.end() && --found->second == 0)
        counts.erase(found);
}

std::size_t AssetHolds::Count(ObjectId id) {
    const auto& counts = Counts();
    const auto found = counts.find(Key(id));
    return found == counts.end() ? 0 : found->second;
}

} // namespace engine
