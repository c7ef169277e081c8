/*
 * Ignores Vibrate and throws from FreeSpace, so a caller of FreeSpace must be ready for the
 * exception.
 */
#include "framework/NativePlugins/DefaultNativePlugin.h"

#include <stdexcept>

namespace BrightloomLib {

void DefaultNativePlugin::Vibrate(std::int64_t /*milliseconds*/) {}

int DefaultNativePlugin::FreeSpace() {
    throw std::logic_error("DefaultNativePlugin.FreeSpace is not implemented");
}

} // namespace BrightloomLib
