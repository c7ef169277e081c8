/*
 * Makes at most one plugin per factory and returns the same one on later calls. The factory owns
 * it, so the returned pointer is valid only as long as the factory lives.
 */
#include "framework/NativePlugins/NativePluginFactory.h"

#include "framework/NativePlugins/DefaultNativePlugin.h"
#include "framework/NativePlugins/DesktopNativePlugin.h"
#include "framework/NativePlugins/EditorNativePlugin.h"

#if defined(__ANDROID__)
#include "framework/NativePlugins/AndroidNativePlugin.h"
#include "framework/NativePlugins/JniJavaBridge.h"
#endif

namespace BrightloomLib {

// Read only when a factory makes its plugin; a factory that already has one is not affected by a
// later change.
bool NativePluginFactory::LogPlatformCalls = false;

INativePlugin* NativePluginFactory::GetNativePlugin() {
    if (_curentNativePlugin)
        return _curentNativePlugin.get();
#if defined(__ANDROID__)
    _curentNativePlugin = std::make_unique<AndroidNativePlugin>(std::make_shared<JniJavaBridge>());
#else
    if (LogPlatformCalls)
        _curentNativePlugin = std::make_unique<EditorNativePlugin>();
    else
#if defined(__linux__)
        _curentNativePlugin = std::make_unique<DesktopNativePlugin>();
#else
        _curentNativePlugin = std::make_unique<DefaultNativePlugin>();
#endif
#endif
    return _curentNativePlugin.get();
}

} // namespace BrightloomLib
