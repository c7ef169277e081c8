#pragma once

#include "framework/NativePlugins/INativePlugin.h"

#include <memory>

namespace BrightloomLib {

// Chooses the platform's plugin on first use: Android's bridge there; with LogPlatformCalls (the command line's
// --log-platform-calls) the plugin that only logs; the desktop one on Linux; else the one that does nothing.
// Callers make a new factory each time rather than keep a plugin. Main thread only.
class NativePluginFactory {
public:
    static bool LogPlatformCalls;

    INativePlugin* GetNativePlugin();

private:
    std::unique_ptr<INativePlugin> _curentNativePlugin;
};

} // namespace BrightloomLib
