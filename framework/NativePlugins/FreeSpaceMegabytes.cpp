/*
 * Clamps at both steps, the product and the narrowing to int, instead of wrapping.
 */
#include "framework/NativePlugins/FreeSpaceMegabytes.h"

#include <algorithm>
#include <limits>

namespace BrightloomLib {

int FreeSpaceMegabytes(std::uint64_t freeBlocks, std::uint64_t blockSize) {
    constexpr std::uint64_t Largest = std::numeric_limits<std::uint64_t>::max();
    // Dividing first detects an overflow before it happens; the zero test keeps the division
    // defined.
    const std::uint64_t bytes = blockSize != 0 && freeBlocks > Largest / blockSize ? Largest : freeBlocks * blockSize;
    return static_cast<int>(std::min<std::uint64_t>(bytes >> 20, std::numeric_limits<int>::max()));
}

} // namespace BrightloomLib
