/*
 * Keeps one screen size and DPI for the process in a function-local static that the getters read
 * and the setters change, so the values exist from the first call, whichever code makes it.
 */
#include "engine/render/Screen.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {
namespace {

struct ScreenState {
    int Width = 1280;
    int Height = 800;
    float Dpi = Screen::DefaultDpi;
    Event<> Resized;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

} // namespace

int Screen::Width() {
    return State().Width;
}

int Screen::Height() {
    return State().Height;
}

float Screen::Dpi() {
    return State().Dpi;
}

Rect Screen::SafeArea() {
    return {0.f, 0.f, static_cast<float>(Width()), static_cast<float>(Height())};
}

ScreenOrientation Screen::Orientation() {
    return Width() >= Height() ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen size " + std::to_string(width) + " x " + std::to_string(height) +
                     " ignored: both sides must be positive");
        return;
    }
    ScreenState& state = State();
    if (width == state.Width && height == state.Height)
        return;
    // Both sides are stored before the event is raised, so a handler that asks for Width or
    // Orientation sees the new size. Setting the same size again raises nothing.
    state.Width = width;
    state.Height = height;
    state.Resized.Raise();
}

void Screen::SetDpi(float dpi) {
    if (dpi > 0.f)
        State().Dpi = dpi;
}

Event<>& Screen::Resized() {
    return State().Resized;
}

} // namespace engine
