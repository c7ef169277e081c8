/*
 * Numbers voices from 1; a default handle's 0 matches none.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

std::uint64_t AudioBackend::NextSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace engine
