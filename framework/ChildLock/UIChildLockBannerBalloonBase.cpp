/*
 * Runs the balloon's life around a held button: it takes the button, draws, counts down and zooms,
 * and after the release waits and then fades. Show takes these steps in a fixed order, Finish
 * starts the wait, and OnBeforeHideTick begins the fade. The drawing and the fade's storyboard are
 * left to the derived class's hooks. The shared state is _currentButton with the scale saved from
 * it, which Zoom overwrites and RestoreButtonScale puts back.
 */
#include "framework/ChildLock/UIChildLockBannerBalloonBase.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "framework/Animations/ValueAnimations.h"

#include <memory>

namespace BrightloomLib {

void UIChildLockBannerBalloonBase::Awake() {
    Init();
}

// TakeButton comes first because Zoom works on _currentButton and would overwrite the button's
// scale before it was saved.
void UIChildLockBannerBalloonBase::Show(UIButtonLockableBase& button) {
    TakeButton(button);
    DrawBanner(button);
    StartCountdown();
    Zoom(1.f, ZoomedScale);
    CreateHideAnimation();
}

void UIChildLockBannerBalloonBase::Reattach(UIButtonLockableBase& button) {
    Show(button);
}

void UIChildLockBannerBalloonBase::Restart(UIButtonLockableBase& button) {
    Show(button);
}

void UIChildLockBannerBalloonBase::Finish() {
    // This also sets the digit back to 3, so that is what the banner reads while it waits to fade.
    StopCountdown();
    Zoom(ZoomedScale, 1.f);
    if (DispatcherTimer* timer = _timerBeforeHide.Get())
        timer->Begin();
}

// The scale is the button's own only when the banner first comes to it; on a restart the button still shows the
// zoom's scale.
void UIChildLockBannerBalloonBase::TakeButton(UIButtonLockableBase& button) {
    if (_currentButton.Get() == &button)
        return;
    // Works on the old button and its saved scale, so it has to run before both are replaced. For
    // the first button there is nothing to restore.
    RestoreButtonScale();
    _currentButton = &button;
    _initScaleOfButton = button.GetTransform().LocalScale();
}

void UIChildLockBannerBalloonBase::RestoreButtonScale() {
    // A zoom still running would write over the restored scale in the next frame.
    if (Storyboard* zoom = _scalingStoryboard.Get())
        zoom->Stop();
    if (UIButtonLockableBase* button = _currentButton.Get())
        button->GetTransform().SetLocalScale(_initScaleOfButton);
}

void UIChildLockBannerBalloonBase::OnDestroy() {
    RestoreButtonScale();
}

void UIChildLockBannerBalloonBase::StartCountdown() {
    StopCountdown();
    auto& timer = GetSceneObject().AddComponent<DispatcherTimer>();
    timer.IsLooped = true;
    timer.Interval = engine::TimeSpan::FromMilliseconds(CountdownIntervalMilliseconds);
    // The count lives in the handler, so each countdown has its own. The first tick shows 2, the
    // second shows 1 and stops the timer, so the unsigned count never gets to 0 or wraps.
    timer.Tick.Add([this, left = CountdownSeconds](engine::Object* sender, const engine::EventArgs&) mutable {
        --left;
        SetSeconds(left);
        SetSuffix(left);
        if (left <= 1)
            static_cast<DispatcherTimer*>(sender)->Stop();
    });
    timer.Begin();
    _countdownTimer = &timer;
}

void UIChildLockBannerBalloonBase::StopCountdown() {
    if (DispatcherTimer* timer = _countdownTimer.Get()) {
        timer->Stop();
        engine::Destroy(timer);
    }
    _countdownTimer = nullptr;
    SetSeconds(CountdownSeconds);
    SetSuffix(CountdownSeconds);
}

// An absolute scale, as the button's own scale comes back only when the banner goes.
void UIChildLockBannerBalloonBase::Zoom(float from, float to) {
    // Two zooms running at once would both write the button's scale.
    if (Storyboard* running = _scalingStoryboard.Get())
        running->Stop();
    // The handler holds its own reference, so a zoom stays with the button it began on even if
    // _currentButton changes.
    const engine::Ref<UIButtonLockableBase> button = _currentButton;
    auto zoom = std::make_shared<DoubleAnimation>();
    zoom->From = from;
    zoom->To = to;
    zoom->Duration = engine::TimeSpan::FromSeconds(ZoomSeconds);
    zoom->Tick.Add([button](const engine::Boxed& value) {
        if (UIButtonLockableBase* target = button.Get()) {
            const float scale = value.As<float>();
            target->GetTransform().SetLocalScale({scale, scale, scale});
        }
    });
    auto& board = GetSceneObject().AddComponent<Storyboard>();
    board.Children.push_back(zoom);
    board.Begin();
    _scalingStoryboard = &board;
}

// Text gets the same angles as the banner. If it sits under the banner, a half turn on both adds
// up to 360 degrees and the words stay upright.
void UIChildLockBannerBalloonBase::SetRotations(engine::Vector3 eulerAngles) {
    GetTransform().SetLocalEulerAngles(eulerAngles);
    if (engine::Transform* background = Background.Get())
        background->SetLocalEulerAngles({0, 0, 0});
    if (engine::Transform* text = Text.Get())
        text->SetLocalEulerAngles(eulerAngles);
}

void UIChildLockBannerBalloonBase::OnBeforeHideTick(engine::Object* /*sender*/, const engine::EventArgs& /*args*/) {
    if (Storyboard* fade = _hideStoryboard.Get())
        fade->Begin();
    // With the timer stopped here, even a looped one begins the fade once per wait.
    if (DispatcherTimer* timer = _timerBeforeHide.Get())
        timer->Stop();
}

void UIChildLockBannerBalloonBase::Reflect(engine::TypeBuilder<UIChildLockBannerBalloonBase>& type) {
    type.Lookup("_hideStoryboard", &UIChildLockBannerBalloonBase::_hideStoryboard)
        .Lookup("_scalingStoryboard", &UIChildLockBannerBalloonBase::_scalingStoryboard)
        .Lookup("_timerBeforeHide", &UIChildLockBannerBalloonBase::_timerBeforeHide)
        .Field("Background", &UIChildLockBannerBalloonBase::Background)
        .Field("DefaultLocalScale", &UIChildLockBannerBalloonBase::DefaultLocalScale)
        .Field("DefaultScreenSize", &UIChildLockBannerBalloonBase::DefaultScreenSize)
        .Field("MillisecondsBeforeHide", &UIChildLockBannerBalloonBase::MillisecondsBeforeHide)
        .Field("Text", &UIChildLockBannerBalloonBase::Text)
        .Lookup("_currentButton", &UIChildLockBannerBalloonBase::_currentButton)
        .Lookup("_initScaleOfButton", &UIChildLockBannerBalloonBase::_initScaleOfButton)
        .Lookup("_countdownTimer", &UIChildLockBannerBalloonBase::_countdownTimer);
}

} // namespace BrightloomLib
