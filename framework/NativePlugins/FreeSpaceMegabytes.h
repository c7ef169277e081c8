#pragma once

#include <cstdint>

namespace BrightloomLib {

// Free blocks times block size in whole megabytes, truncated (1,048,575 bytes are 0). Computed in integers, so
// no size rounds up to the next megabyte; a product beyond 64 bits or a result beyond int saturates.
int FreeSpaceMegabytes(std::uint64_t freeBlocks, std::uint64_t blockSize);

} // namespace BrightloomLib
