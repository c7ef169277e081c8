#include "app/HostEventRouter.h"

#include "app/HostWindow.h"
#include "engine/application/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"

#include <cmath>
#include <thread>

namespace gridgami::app {

HostEventRouter::HostEventRouter(engine::Renderer& renderer, HostWindow* window)
    : _renderer(renderer), _window(window) {
    UpdateScreenSize();
}

void HostEventRouter::PollAll() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
}

void HostEventRouter::WaitAndPollAll(int milliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds))
        Handle(event);
    PollAll();
}

bool HostEventRouter::WaitForEvent(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    while (true) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        if (left.count() <= 0) {
            // SDL waits in whole milliseconds; the rest is slept, as the pacer would.
            std::this_thread::sleep_until(deadline);
            return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
        }
        // With no event to fill in, SDL leaves the event in the queue for PollAll.
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count())))
            return true;
    }
}

void HostEventRouter::Handle(const SDL_Event& event) {
    engine::InputSystem& input = engine::InputSystem::Current();
    switch (event.type) {
    case SDL_QUIT:
        _closeRequested = true;
        return;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        // The input layer takes its size from the pixel size set here, not from the event's points.
        if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED && event.window.event != SDL_WINDOWEVENT_RESIZED)
            input.HandleEvent(event);
        return;
    case SDL_KEYDOWN:
        if (event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat && _window)
            _window->ToggleFullscreen();
        break;
    default:
        break;
    }
    input.HandleEvent(ToPixels(event));
}

void HostEventRouter::Resize(int width, int height) {
    if (_window) {
        SDL_SetWindowSize(_window->Get(), width, height);
        return;
    }
    if (auto* headless = dynamic_cast<engine::HeadlessRenderDevice*>(&_renderer.Device())) {
        headless->Resize(width, height);
        UpdateScreenSize();
    }
}

void HostEventRouter::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateScreenSize();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        _renderer.RequestFullRedraw();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine::Application::ReportFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        engine::Application::ReportFocus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        SetMinimised(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        SetMinimised(false);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        _closeRequested = true;
        break;
    default:
        break;
    }
}

void HostEventRouter::SetMinimised(bool minimised) {
    if (minimised == _minimised)
        return;
    _minimised = minimised;
    engine::Application::ReportPause(minimised);
    if (engine::AudioSystem* audio = engine::AudioSystem::TryCurrent())
        audio->SetPaused(minimised);
    // Whatever the window showed before it was hidden may be gone.
    if (!minimised)
        _renderer.RequestFullRedraw();
}

void HostEventRouter::UpdateScreenSize() {
    // A software renderer on the old window surface would still report the old size.
    _renderer.Device().FollowOutput();
    const int width = _renderer.Device().Width();
    const int height = _renderer.Device().Height();
    engine::Screen::SetSize(width, height);
    if (width > 0 && height > 0)
        engine::InputSystem::Current().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

SDL_Event HostEventRouter::ToPixels(const SDL_Event& event) const {
    SDL_Event converted = event;
    float scaleX = 1.f;
    float scaleY = 1.f;
    if (_window) {
        int pointWidth = 0;
        int pointHeight = 0;
        SDL_GetWindowSize(_window->Get(), &pointWidth, &pointHeight);
        if (pointWidth > 0 && pointHeight > 0) {
            scaleX = static_cast<float>(_renderer.Device().Width()) / static_cast<float>(pointWidth);
            scaleY = static_cast<float>(_renderer.Device().Height()) / static_cast<float>(pointHeight);
        }
    }
    auto scale = [](Sint32 value, float factor) { return static_cast<Sint32>(std::floor(value * factor)); };
    switch (event.type) {
    case SDL_MOUSEMOTION:
        converted.motion.x = scale(event.motion.x, scaleX);
        converted.motion.y = scale(event.motion.y, scaleY);
        converted.motion.windowID = 0;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        converted.button.x = scale(event.button.x, scaleX);
        converted.button.y = scale(event.button.y, scaleY);
        converted.button.windowID = 0;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Input maps keys by key code, which a keyboard layout may leave unset for the back key; the scan code
        // is what the device reports.
        if (event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
            converted.key.keysym.sym = SDLK_AC_BACK;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // Fingers arrive normalised to the window; without a window id they are scaled by the pixel size.
        converted.tfinger.windowID = 0;
        break;
    default:
        break;
    }
    return converted;
}

} // namespace gridgami::app
