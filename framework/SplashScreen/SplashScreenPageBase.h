#pragma once

#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "framework/Animations/SimpleAnimationBase.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// The splash screen shown once at start-up: fully visible for TimeToShowSeconds (counted in the fixed step), then
// it raises StartHideEvent, fades out over TimeToDissolutionSeconds, raises FinishHideEvent and destroys its own
// object. Main thread only.
class SplashScreenPageBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SplashScreenPageBase>& type);

    // A text image for the splash screen; this app never sets it.
    static engine::Ref<engine::Texture> LoadingTextValue;
    float TimeToShowSeconds = 3.5f;
    float TimeToDissolutionSeconds = 0.3f;
    // Receives the fade value (1 down to 0), boxed as a float, on each frame of the fade.
    AnimationTickEventHandler AnimationTick;
    engine::Event<> StartHideEvent;
    engine::Event<> FinishHideEvent;

    virtual void OnStartHideEvent();
    virtual void OnFinishHideEvent();
    // Starts the display timer.
    virtual void StartHide();
    virtual void StartHide(engine::TimeSpan timeToShow);
    // Destroys the splash screen's object.
    virtual void FinalizeSpalsh();

private:
    void OnShowTimeOver(engine::Object* sender, const engine::EventArgs& args);
    void OnFadeCompleted(engine::Object* sender, const engine::EventArgs& args);
};

} // namespace BrightloomLib
