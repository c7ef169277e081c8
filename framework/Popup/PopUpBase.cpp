/*
 * Opens and closes a popup by sliding one node, and reports progress through
 * EnableDisableAnimationTick. Awake starts the opening, and Close stops it, blocks touches, slides
 * the node out and then runs the caller's completion. Both directions use Slide, which pairs the
 * movement with a fade whose value rises while opening and falls while closing. The completion
 * waits in _onPopupDestroy, where the end of the slide or OnDisable, whichever comes first, takes
 * it.
 */
#include "framework/Popup/PopUpBase.h"

#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "framework/Animations/EasingFunction/EasingFunctions.h"
#include "framework/Animations/Storyboard.h"
#include "framework/Animations/ValueAnimations.h"

#include <memory>
#include <utility>

namespace BrightloomLib {
namespace {

constexpr float OpeningAmplitude = 1.70158f;
constexpr float ClosingAmplitude = 1.f;

// Keeps x but resets z to 0, so a template's depth offset on this node is lost once it slides.
void SetLocalY(engine::SceneObject& node, float y) {
    engine::Vector3 position = node.GetTransform().LocalPosition();
    node.GetTransform().SetLocalPosition({position.x, y, 0});
}

} // namespace

// Shared by all popups, and read when each one opens and closes.
bool PopUpBase::AnimateOpenClose = true;

void PopUpBase::OnClosedEvent() {
    ClosedEvent.Raise();
}

// Without animation the tick is raised inside this call, so a derived class must subscribe its
// handler before calling it.
void PopUpBase::Awake() {
    if (AnimateOpenClose && ObjectForOpenCloseAnimation()) {
        StartRoutine(OpenRoutine());
        return;
    }
    // Shown at once: the backdrop is at once as it would be at the end of the slide.
    EnableDisableAnimationTick.Raise(engine::Boxed(1.f));
}

engine::Routine PopUpBase::OpenRoutine() {
    // Held as a Ref because the node may be gone after the wait, which is why it is tested again
    // below.
    const engine::Ref<engine::SceneObject> node(ObjectForOpenCloseAnimation());
    node->SetActive(false);
    // Hidden for the frame in which the popup was made, so its creator can place and fill it unseen.
    co_await engine::EndOfFrame{};
    // Closed before it was ever shown: it stays hidden while the closing slide runs its course.
    if (!AnimateOpenClose || !node || _closing)
        co_return;
    // Nothing is awaited between activation and SlideIn, so the node is moved off screen before a
    // frame can show it at rest.
    node->SetActive(true);
    SlideIn(*node);
}

void PopUpBase::SlideIn(engine::SceneObject& node) {
    const float distance = OffScreenDistance();
    SetLocalY(node, distance);
    Storyboard& board =
        Slide(node, distance, 0, EasingMode::EaseOut, OpeningAmplitude, [](float value) { return value; });
    // Remembered so that Close can stop a slide still under way.
    _opening = engine::Ref<Storyboard>(&board);
    board.Begin();
}

void PopUpBase::Close(std::function<void()> onComplete) {
    _onPopupDestroy = std::move(onComplete);
    // Set before anything else happens, because OpenRoutine may still be waiting for the end of
    // its frame and must then leave the node hidden.
    _closing = true;
    engine::SceneObject* node = ObjectForOpenCloseAnimation();
    // Two slides would fight over the node.
    if (Storyboard* opening = _opening.Get())
        opening->Stop();
    if (AnimateOpenClose && node) {
        DisableTouches();
        SlideOut(*node);
        return;
    }
    RunStoredCompletion();
}

// Starts from the resting position even if the opening was cut short. Progress is inverted so the
// backdrop fades out: a fade value of 0.25 is reported as 0.75.
void PopUpBase::SlideOut(engine::SceneObject& node) {
    SetLocalY(node, 0);
    Storyboard& board = Slide(node, 0, -OffScreenDistance(), EasingMode::EaseIn, ClosingAmplitude,
                              [](float value) { return 1 - value; });
    // The handler holds a Ref instead of this, since the popup may be destroyed before the
    // storyboard completes.
    const engine::Ref<PopUpBase> self(this);
    board.Completed.Add([self](engine::Object*, const engine::EventArgs&) {
        if (PopUpBase* popup = self.Get())
            popup->RunStoredCompletion();
    });
    board.Begin();
}

// Returns the storyboard without starting it, so the caller can still attach a Completed handler;
// nothing moves until Begin is called.
Storyboard& PopUpBase::Slide(engine::SceneObject& node, float from, float to, EasingMode mode, float amplitude,
                             std::function<float(float)> progress) {
    // Movement and fade share one easing and one duration, which keeps the backdrop in step with
    // the node.
    auto easing = std::make_shared<BackEase>();
    easing->SetEasingMode(mode);
    easing->Amplitude = amplitude;
    const engine::TimeSpan duration = engine::TimeSpan::FromSeconds(SlideSeconds);

    auto move = std::make_shared<DoubleAnimation>();
    move->From = from;
    move->To = to;
    move->Duration = duration;
    move->SetEasingFunction(easing);
    const engine::Ref<engine::SceneObject> moved(&node);
    move->Tick.Add([moved](const engine::Boxed& value) {
        if (engine::SceneObject* target = moved.Get())
            SetLocalY(*target, value.As<float>());
    });

    auto fade = std::make_shared<DoubleAnimation>();
    fade->From = 0;
    fade->To = 1;
    fade->Duration = duration;
    fade->SetEasingFunction(easing);
    const engine::Ref<PopUpBase> self(this);
    fade->Tick.Add([self, progress = std::move(progress)](const engine::Boxed& value) {
        if (PopUpBase* popup = self.Get())
            popup->EnableDisableAnimationTick.Raise(engine::Boxed(progress(value.As<float>())));
    });

    Storyboard& board = GetSceneObject().AddComponent<Storyboard>();
    board.Children.push_back(move);
    board.Children.push_back(fade);
    return board;
}

// Converts the screen height to the popup's local units: a height of 1080 at scale 0.5 needs an
// offset of 2160. A zero scale falls back to the plain height to avoid dividing by zero.
float PopUpBase::OffScreenDistance() const {
    const float height = static_cast<float>(engine::Screen::Height());
    const float scale = GetTransform().LocalScale().y;
    return scale != 0 ? height / scale : height;
}

// The member is emptied before the call, so a completion that disables the popup does not run a
// second time through OnDisable.
void PopUpBase::RunStoredCompletion() {
    if (std::function<void()> completion = std::exchange(_onPopupDestroy, nullptr))
        completion();
}

// A popup disabled in mid-slide still runs its completion, so the caller is not left waiting;
// without a stored one this does nothing.
void PopUpBase::OnDisable() {
    RunStoredCompletion();
}

// ClosedEvent therefore marks destruction, not the end of the slide, and is raised even if Close
// was never called.
void PopUpBase::OnDestroy() {
    OnClosedEvent();
}

// Accepts null entries, so callers can list optional buttons unchecked.
void PopUpBase::DisableColliders(std::initializer_list<engine::SceneObject*> buttons) {
    for (engine::SceneObject* button : buttons)
        if (button)
            if (auto* collider = button->GetComponent<engine::BoxCollider>())
                collider->SetEnabled(false);
}

void PopUpBase::Reflect(engine::TypeBuilder<PopUpBase>& type) {
    type.Field("MaxAlphaForGrayBackground", &PopUpBase::MaxAlphaForGrayBackground)
        .NotReflected("ClosedEvent")
        .NotReflected("EnableDisableAnimationTick")
        .NotReflected("_onPopupDestroy")
        .Lookup("_closing", &PopUpBase::_closing)
        .NotReflected("_opening");
}

} // namespace BrightloomLib
