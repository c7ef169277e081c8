/*
 * Runs the timed hold of a guarded button and the one banner that all such buttons share. Start
 * prepares the timer; a derived class's Press and Unpress start and stop it, and the shared static
 * references record the held button, the banner and the banner's owner. At the tick the hold is
 * checked once more before the action runs. Being disabled, losing focus or pausing cancels the
 * hold.
 */
#include "framework/Pages/UIButtonLockableBase.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/ChildLock/UIChildLockBannerBase.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "framework/Timer/DispatcherTimer.h"

#include <typeinfo>

namespace BrightloomLib {

engine::Ref<UIChildLockBannerBase> UIButtonLockableBase::_currentBanner;
engine::Ref<engine::SceneObject> UIButtonLockableBase::_ownerOfBanner;
engine::Ref<engine::SceneObject> UIButtonLockableBase::_pressedButton;

void UIButtonLockableBase::Start() {
    // UseChildLock has to be set before Start: without it no timer is made, and a later hold could
    // not complete.
    if (!UseChildLock)
        return;
    if (!ChildLockTemplate)
        if (EntryPointBase* root = EntryPointBase::Current.Get())
            ChildLockTemplate = root->ChildLockTemplate;
    DispatcherTimer* timer = GetSceneObject().GetComponent<DispatcherTimer>();
    if (!timer)
        timer = &GetSceneObject().AddComponent<DispatcherTimer>();
    timer->Interval = engine::TimeSpan::FromMilliseconds(UnlockHoldMilliseconds);
    // Removed before it is added, so a repeated Start leaves one subscription and one hold does
    // not act twice.
    timer->Tick.Remove(this, &UIButtonLockableBase::OnUnlockTimerTick);
    timer->Tick.Add(this, &UIButtonLockableBase::OnUnlockTimerTick);
    _unlockTimer = timer;
}

bool UIButtonLockableBase::HoldStillValid() const {
    return _pressedButton.Get() == &GetSceneObject();
}

void UIButtonLockableBase::OnUnlockTimerTick(engine::Object* /*sender*/, const engine::EventArgs& /*args*/) {
    // The shared _pressedButton may have been cleared or taken by another button since the timer
    // began; the hold then ends without the action.
    if (!HoldStillValid()) {
        Unpress();
        return;
    }
    HandleUsersAction();
    // Looked up again because the action may have removed the timer. Stopping it keeps one hold to
    // one action.
    if (DispatcherTimer* timer = _unlockTimer.Get())
        timer->Stop();
    DestroyBanners();
}

void UIButtonLockableBase::OnDisable() {
    // A plain button has no hold to cancel and must not disturb a banner that belongs to another
    // button.
    if (UseChildLock)
        CancelHold();
}

void UIButtonLockableBase::OnApplicationFocus(bool hasFocus) {
    if (UseChildLock && !hasFocus)
        CancelHold();
}

// A minimised app has lost its window as surely as one that lost focus.
void UIButtonLockableBase::OnApplicationPause(bool paused) {
    if (UseChildLock && paused)
        CancelHold();
}

void UIButtonLockableBase::CancelHold() {
    Unpress();
    engine::SceneObject& self = GetSceneObject();
    const UIChildLockBannerBase* banner = _currentBanner.Get();
    // Either test is enough: this button is the recorded owner, or the banner's object lies
    // beneath it in the scene. The first can hold with no banner at all, and then only the
    // references are cleared.
    if (_ownerOfBanner.Get() == &self || (banner && banner->GetSceneObject().IsChildOf(self)))
        DestroyBanners();
}

void UIButtonLockableBase::TuneBanner() {
    engine::SceneObject& self = GetSceneObject();
    UIChildLockBannerBase* banner = _currentBanner.Get();
    const bool ownsBanner = banner && _ownerOfBanner.Get() == &self;
    if (!banner && ShowBanner) {
        // ChildLockTemplate can be dereferenced below because MakeBanner returns null when there
        // is no template.
        if (UIChildLockBannerBase* made = MakeBanner())
            made->GetSceneObject().SetLayer(ChildLockTemplate->Layer());
    } else if (banner && !ownsBanner && ShowBanner) {
        const engine::SceneObject* templateObject = ChildLockTemplate.Get();
        const UIChildLockBannerBase* kind =
            templateObject ? templateObject->GetComponent<UIChildLockBannerBase>() : nullptr;
        // Banners are compared by their dynamic class. If button B is pressed while A's banner
        // shows, the same class is moved over to B; another class, or a template without one,
        // means removing the old banner and trying to make B's.
        if (!kind || typeid(*kind) != typeid(*banner)) {
            DestroyBanners();
            MakeBanner();
        } else {
            banner->Reattach(*this);
        }
    } else if (ownsBanner) {
        banner->Restart(*this);
    }
    // Set last, because ownsBanner above needs the previous owner and DestroyBanners empties this
    // reference.
    _ownerOfBanner = &self;
}

UIChildLockBannerBase* UIButtonLockableBase::MakeBanner() {
    const engine::SceneObject* templateObject = ChildLockTemplate.Get();
    const UIChildLockBannerBase* kind =
        templateObject ? templateObject->GetComponent<UIChildLockBannerBase>() : nullptr;
    std::string problem;
    if (!templateObject)
        problem = "has no ChildLockTemplate";
    else if (!kind)
        problem = "has a ChildLockTemplate '" + templateObject->Path() + "' without a child-lock banner";
    else if (std::string reason = kind->UnusableReason(); !reason.empty())
        problem = "has a ChildLockTemplate '" + templateObject->Path() + "' that " + reason;
    if (!problem.empty()) {
        // exchange returns the old flag: false on the first failure, which is logged, and true
        // from then on, so a later failure for another reason stays silent too.
        if (!std::exchange(_reportedUnusableTemplate, true))
            engine::Log::Error("Guarded button '" + GetSceneObject().Path() + "' " + problem + "; it shows no banner");
        return nullptr;
    }
    engine::SceneObject* clone = SceneObjectExtendetMethods::AddChild(&GetSceneObject(), templateObject, true);
    UIChildLockBannerBase* banner = clone->GetComponent<UIChildLockBannerBase>();
    // Recorded before Show, so code that Show runs already finds this banner as the current one.
    _currentBanner = banner;
    banner->Show(*this);
    return banner;
}

void UIButtonLockableBase::DestroyBanners() {
    if (UIChildLockBannerBase* banner = _currentBanner.Get()) {
        engine::SceneObject& object = banner->GetSceneObject();
        // Switched off first, so the banner is hidden even if its destruction takes effect later.
        object.SetActive(false);
        SceneObjectExtendetMethods::Destroy(&object);
    }
    _currentBanner = nullptr;
    _ownerOfBanner = nullptr;
}

void UIButtonLockableBase::Reflect(engine::TypeBuilder<UIButtonLockableBase>& type) {
    type.Field("UseChildLock", &UIButtonLockableBase::UseChildLock)
        .Field("ShowBanner", &UIButtonLockableBase::ShowBanner)
        .Field("ChildLockTemplate", &UIButtonLockableBase::ChildLockTemplate)
        .Field("ChildLockBannerShift", &UIButtonLockableBase::ChildLockBannerShift)
        .Field("UnlockHoldMilliseconds", &UIButtonLockableBase::UnlockHoldMilliseconds)
        .Lookup("_unlockTimer", &UIButtonLockableBase::_unlockTimer)
        .Lookup("_reportedUnusableTemplate", &UIButtonLockableBase::_reportedUnusableTemplate);
}

} // namespace BrightloomLib
