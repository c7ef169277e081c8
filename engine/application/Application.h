#pragma once

#include "engine/application/ProcessLauncher.h"
#include "engine/application/SystemLanguage.h"
#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace engine {

// The running app as game code sees it: frame rate, quality, quitting, focus and pause, the system language,
// opening web addresses and the data folders. A static facade over process-wide state; main thread only.
class Application {
public:
    // Frames per second the desktop host paces to, 60 until set; -1 (what any value below 1 becomes) runs as fast
    // as the display allows.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Forward to QualitySettings.
    static int QualityLevel();
    static void SetQualityLevel(int level);

    // Asks the current engine to stop after this frame; without an engine it logs a warning.
    static void Quit();
    // Whether an engine runs in play mode (not a scene tool).
    static bool IsPlaying();
    static std::string_view Platform() { return "LinuxPlayer"; }

    // Raised with the new state after the engine has told every active component (OnApplicationFocus /
    // OnApplicationPause). The host reports changes through ReportFocus/ReportPause; a report of the state
    // already held does nothing. The events live as long as the process.
    static Event<bool>& FocusChanged();
    static Event<bool>& PauseChanged();
    static bool IsFocused();
    static bool IsPaused();
    static void ReportFocus(bool hasFocus);
    static void ReportPause(bool paused);

    // From the locale environment (LC_ALL, then LC_MESSAGES, then LANG), read on each call.
    static SystemLanguage GetSystemLanguage();
    static std::string SystemLanguageCode();

    // Hands an http:// or https:// address to the desktop's handler (xdg-open) without waiting for it. Anything
    // else (see UrlPolicy) is refused with an error and nothing is started. True when the handler was started.
    static bool OpenURL(std::string_view url);
    // Replaces how OpenURL starts the handler (tests record instead); an empty function restores the real one.
    static void SetLauncher(ProcessLauncher::Launch launcher);

    // Forward to DataPaths.
    static std::string PersistentDataPath();
    static std::string StreamingAssetsPath();
};

} // namespace engine
