#include "framework/Pages/UIButtonLockable.h"

#include "engine/input/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/ChildLock/UIChildLockBannerBase.h"
#include "framework/Timer/DispatcherTimer.h"
#include "widgets/input/UIEventSystem.h"
#include "widgets/layout/WidgetStretch.h"

namespace BrightloomLib {
namespace {

// Whether a finger or the left mouse button other than `pointerId` is down now.
bool AnotherPointerDown(int pointerId) {
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.FingerId != pointerId && touch.Phase != engine::TouchPhase::Ended &&
            touch.Phase != engine::TouchPhase::Canceled)
            return true;
    return pointerId != widgets::PointerInfo::MouseId && engine::Input::GetMouseButton(0);
}

} // namespace

void UIButtonLockable::Press() {
    _pressedButton = &GetSceneObject();
    if (DispatcherTimer* timer = _unlockTimer.Get())
        timer->Begin();
    TuneBanner();
}

// Clears only what is this button's own: another guarded button going away must not end the hold in progress,
// or its release would be ignored and its timer fire with the finger up.
void UIButtonLockable::Unpress() {
    if (Held())
        _pressedButton = nullptr;
    _pressingPointer = NoPointer;
    if (DispatcherTimer* timer = _unlockTimer.Get())
        timer->Stop();
    FinishBanner();
}

void UIButtonLockable::FinishBanner() {
    UIChildLockBannerBase* banner = _currentBanner.Get();
    if (!banner || _ownerOfBanner.Get() != &GetSceneObject())
        return;
    if (auto* stretch = GetSceneObject().GetComponent<widgets::WidgetStretch>())
        stretch->SetEnabled(true);
    banner->Finish();
}

void UIButtonLockable::OnClick() {
    if (!UseChildLock)
        HandleUsersAction();
}

void UIButtonLockable::OnPress(bool pressed) {
    const widgets::PointerInfo* pointer = widgets::UIEventSystem::CurrentTouch();
    if (!UseChildLock || !pointer)
        return;
    if (!pressed) {
        if (Held())
            Unpress();
        return;
    }
    // A second pointer starts no hold, and neither does a press while another guarded button is held.
    if (_pressedButton || AnotherPointerDown(pointer->Id))
        return;
    _pressingPointer = pointer->Id;
    Press();
}

void UIButtonLockable::OnDragOut(engine::SceneObject* dragged) {
    if (UseChildLock && Held() && dragged == &GetSceneObject())
        Unpress();
}

// A pointer that goes down elsewhere reaches only the object under it; the held button looks for it each frame,
// and its tick looks again, as the timer may fire in the frame the pointer arrives.
void UIButtonLockable::Update() {
    if (UseChildLock && Held() && AnotherPointerDown(_pressingPointer))
        Unpress();
}

bool UIButtonLockable::HoldStillValid() const {
    return UIButtonLockableBase::HoldStillValid() && _pressingPointer != NoPointer &&
           !AnotherPointerDown(_pressingPointer);
}

void UIButtonLockable::Reflect(engine::TypeBuilder<UIButtonLockable>& type) {
    type.Lookup("_pressingPointer", &UIButtonLockable::_pressingPointer);
}

} // namespace BrightloomLib
