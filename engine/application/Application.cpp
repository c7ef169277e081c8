/*
 * Keeps the app's frame rate, focus, pause and URL-launcher state in one process-wide object and
 * passes the remaining requests on to the engine, quality, locale and data-path code. Host reports
 * of focus and pause drop repeats, store the new value, tell the current engine and then raise the
 * matching event. Opening an address runs the policy check first, so a refused one reaches neither
 * a replacement launcher nor the real one.
 */
#include "engine/application/Application.h"

#include "engine/application/QualitySettings.h"
#include "engine/application/UrlPolicy.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/DataPaths.h"

namespace engine {
namespace {

constexpr std::string_view DesktopUrlHandler = "xdg-open";

// The address as it may go into a log line: control characters shown as '?', long ones cut.
std::string Printable(std::string_view url) {
    constexpr std::size_t Longest = 200;
    std::string shown;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise be
    // negative, compare below 0x20 and turn into '?'. A 250-character address comes out as 200
    // characters plus "...".
    for (const char c : url.substr(0, Longest))
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    if (url.size() > Longest)
        shown += "...";
    return shown;
}

struct State {
    int TargetFrameRate = 60;
    bool Focused = true;
    bool Paused = false;
    Event<bool> FocusChanged;
    Event<bool> PauseChanged;
    ProcessLauncher::Launch Launcher;
};

// Built on first use, so code that runs during static initialisation elsewhere can already call
// Application.
State& TheState() {
    static State state;
    return state;
}

} // namespace

int Application::TargetFrameRate() {
    return TheState().TargetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    // 0 and -30 both become -1, so readers have a single value to test for unlimited.
    TheState().TargetFrameRate = framesPerSecond >= 1 ? framesPerSecond : -1;
}

int Application::QualityLevel() {
    return QualitySettings::GetQualityLevel();
}

void Application::SetQualityLevel(int level) {
    QualitySettings::SetQualityLevel(level);
}

void Application::Quit() {
    if (Engine* engine = Engine::TryCurrent())
        engine->Quit();
    else
        Log::Warning("Application: Quit without a running engine does nothing");
}

bool Application::IsPlaying() {
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr && engine->IsPlaying();
}

Event<bool>& Application::FocusChanged() {
    return TheState().FocusChanged;
}

Event<bool>& Application::PauseChanged() {
    return TheState().PauseChanged;
}

bool Application::IsFocused() {
    return TheState().Focused;
}

bool Application::IsPaused() {
    return TheState().Paused;
}

void Application::ReportFocus(bool hasFocus) {
    State& state = TheState();
    if (state.Focused == hasFocus)
        return;
    // Stored before anyone is told, so a listener that calls IsFocused sees the new value, and one
    // that reports the same focus again returns early instead of recursing.
    state.Focused = hasFocus;
    if (Engine* engine = Engine::TryCurrent())
        engine->SetApplicationFocus(hasFocus);
    state.FocusChanged.Raise(hasFocus);
}

void Application::ReportPause(bool paused) {
    State& state = TheState();
    if (state.Paused == paused)
        return;
    // Same order as in ReportFocus, for the same reasons.
    state.Paused = paused;
    if (Engine* engine = Engine::TryCurrent())
        engine->SetApplicationPause(paused);
    state.PauseChanged.Raise(paused);
}

SystemLanguage Application::GetSystemLanguage() {
    return ParseLocale(MessagesLocaleFromEnvironment()).Language;
}

std::string Application::SystemLanguageCode() {
    return ParseLocale(MessagesLocaleFromEnvironment()).Code;
}

bool Application::OpenURL(std::string_view url) {
    if (const std::string_view reason = UrlPolicy::RefusalReason(url); !reason.empty()) {
        Log::Error("Application: refused to open '" + Printable(url) + "': " + std::string(reason));
        return false;
    }
    // The address is one argument of its own, so characters such as '&' or ';' reach the handler
    // as plain text.
    const std::vector<std::string> argv{std::string(DesktopUrlHandler), std::string(url)};
    const ProcessLauncher::Launch& launcher = TheState().Launcher;
    return launcher ? launcher(argv) : ProcessLauncher::Spawn(argv);
}

void Application::SetLauncher(ProcessLauncher::Launch launcher) {
    TheState().Launcher = std::move(launcher);
}

std::string Application::PersistentDataPath() {
    return DataPaths::PersistentDataPath();
}

std::string Application::StreamingAssetsPath() {
    return DataPaths::StreamingAssetsPath();
}

} // namespace engine
