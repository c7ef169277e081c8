/*
 * Polls the screen orientation each frame and raises an event when it differs from the remembered
 * one.
 */
#include "framework/Layout/OrientationManager.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {
namespace {

const char* Name(engine::ScreenOrientation orientation) {
    return orientation == engine::ScreenOrientation::Portrait ? "Portrait" : "Landscape";
}

} // namespace

// One event shared by all instances, so a subscriber needs no manager at hand.
engine::Event<engine::ScreenOrientation>& OrientationManager::orientationChangedEvent() {
    static engine::Event<engine::ScreenOrientation> event;
    return event;
}

// Takes the starting orientation as the baseline; without it, a screen that starts in portrait
// would count as a change from the Landscape default.
void OrientationManager::Start() {
    _orientation = engine::Screen::Orientation();
}

void OrientationManager::Update() {
    const engine::ScreenOrientation current = engine::Screen::Orientation();
    if (_debugMode)
        engine::Log::Info(std::string("OrientationManager: the screen is ") + Name(current));
    if (current == _orientation)
        return;
    // Stored before raising, so the remembered value is already current while handlers run.
    _orientation = current;
    orientationChangedEvent().Raise(current);
}

void OrientationManager::Reflect(engine::TypeBuilder<OrientationManager>& type) {
    type.Field("_debugMode", &OrientationManager::_debugMode).NotReflected("_orientation");
}

} // namespace BrightloomLib
