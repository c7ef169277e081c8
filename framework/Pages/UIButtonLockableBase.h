#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "framework/ChildLock/UIChildLockBannerBase.h"
#include "framework/Pages/UIButtonSimpleBase.h"

#include <string>

namespace BrightloomLib {

class DispatcherTimer;

// A button whose action a child cannot set off by accident: with UseChildLock a tap does nothing, and Click fires
// only after one pointer has stayed on the button for UnlockHoldMilliseconds while a banner tells the parent to
// keep holding. At most one guarded button is held and one banner shown at a time, across all pages; the shared
// fields below say which. Without UseChildLock it is a plain button. Main thread only.
class UIButtonLockableBase : public UIButtonSimpleBase {
public:
    static void Reflect(engine::TypeBuilder<UIButtonLockableBase>& type);

    bool UseChildLock = false;
    bool ShowBanner = true;
    // Empty at the first frame: the root's ChildLockTemplate.
    engine::Ref<engine::SceneObject> ChildLockTemplate;
    // The framework banner's offset from the button, in multiples of the button's width and height.
    engine::Vector2 ChildLockBannerShift;
    int UnlockHoldMilliseconds = 2000;

    // Starts a hold: the timer runs and the banner appears. Only the toolkit flavour holds; here these do nothing.
    virtual void Press() {}
    // Ends this button's hold (or none) and lets its banner finish.
    virtual void Unpress() {}
    virtual void FinishBanner() {}
    // Decides what the one shared banner does when this button is pressed: made, moved here, or restarted.
    void TuneBanner();
    // Removes the shared banner at once, whoever it belongs to.
    void DestroyBanners();

    // The banner on screen (null once it removed itself) and the guarded button held down, for inspection.
    static UIChildLockBannerBase* CurrentBanner() { return _currentBanner.Get(); }
    static engine::SceneObject* PressedButton() { return _pressedButton.Get(); }

protected:
    void Start() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    // Whether a hold that reaches its time may raise Click.
    virtual bool HoldStillValid() const;

    engine::Ref<DispatcherTimer> _unlockTimer;
    static engine::Ref<UIChildLockBannerBase> _currentBanner;
    static engine::Ref<engine::SceneObject> _ownerOfBanner;
    static engine::Ref<engine::SceneObject> _pressedButton;

private:
    void OnUnlockTimerTick(engine::Object* sender, const engine::EventArgs& args);
    // Leaving the page or the app takes the banner only when it is this button's: another guarded button's
    // banner stays with its hold.
    void CancelHold();
    UIChildLockBannerBase* MakeBanner();

    // A template that cannot show a banner is reported once per button, not on every press.
    bool _reportedUnusableTemplate = false;
};

} // namespace BrightloomLib
