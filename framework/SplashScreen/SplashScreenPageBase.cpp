/*
 * Runs the splash screen as a chain of callbacks: a timer waits out the display time, its tick
 * starts a fade from one to zero, and the end of the fade raises the finish event and finalizes.
 * Timer and storyboard are both components of the splash screen's own object.
 */
#include "framework/SplashScreen/SplashScreenPageBase.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "framework/Animations/Storyboard.h"
#include "framework/Animations/ValueAnimations.h"
#include "framework/Timer/DispatcherTimer.h"

namespace BrightloomLib {

engine::Ref<engine::Texture> SplashScreenPageBase::LoadingTextValue;

void SplashScreenPageBase::OnStartHideEvent() {
    StartHideEvent.Raise();
}

void SplashScreenPageBase::OnFinishHideEvent() {
    FinishHideEvent.Raise();
}

void SplashScreenPageBase::StartHide() {
    auto& timer = GetSceneObject().AddComponent<DispatcherTimer>();
    timer.Interval = engine::TimeSpan::FromSeconds(TimeToShowSeconds);
    timer.Tick.Add(this, &SplashScreenPageBase::OnShowTimeOver);
    timer.Begin();
}

void SplashScreenPageBase::StartHide(engine::TimeSpan timeToShow) {
    // Overwrites the field, so a later StartHide without an argument waits this long too.
    TimeToShowSeconds = static_cast<float>(timeToShow.TotalSeconds());
    StartHide();
}

void SplashScreenPageBase::OnShowTimeOver(engine::Object* sender, const engine::EventArgs& /*args*/) {
    // The sender is the timer that StartHide added; its work is over once the display time has
    // passed.
    engine::Destroy(sender);
    auto fade = std::make_shared<DoubleAnimation>();
    fade->From = 1;
    fade->To = 0;
    fade->Duration = engine::TimeSpan::FromSeconds(TimeToDissolutionSeconds);
    // The fade changes nothing on screen by itself: each value is handed to AnimationTick, and its
    // listeners decide what turns transparent.
    fade->Tick.Add([this](const engine::Boxed& value) { AnimationTick.Raise(value); });
    auto& board = GetSceneObject().AddComponent<Storyboard>();
    board.Children.push_back(fade);
    // Raised before the fade begins, so the app-started step runs while the splash screen is still opaque.
    OnStartHideEvent();
    board.Begin();
    board.Completed.Add(this, &SplashScreenPageBase::OnFadeCompleted);
}

void SplashScreenPageBase::OnFadeCompleted(engine::Object* /*sender*/, const engine::EventArgs& /*args*/) {
    OnFinishHideEvent();
    FinalizeSpalsh();
}

void SplashScreenPageBase::FinalizeSpalsh() {
    // Destroys the whole object, not just this component, so whatever else sits on it goes too.
    engine::Destroy(&GetSceneObject());
}

void SplashScreenPageBase::Reflect(engine::TypeBuilder<SplashScreenPageBase>& type) {
    type.Field("TimeToShowSeconds", &SplashScreenPageBase::TimeToShowSeconds)
        .Field("TimeToDissolutionSeconds", &SplashScreenPageBase::TimeToDissolutionSeconds)
        .NotReflected("AnimationTick")
        .NotReflected("StartHideEvent")
        .NotReflected("FinishHideEvent");
}

} // namespace BrightloomLib
