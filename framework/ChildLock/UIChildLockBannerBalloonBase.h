#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/TransformRef.h"
#include "framework/Animations/Storyboard.h"
#include "framework/ChildLock/UIChildLockBannerBase.h"
#include "framework/Pages/UIButtonLockableBase.h"
#include "framework/Timer/DispatcherTimer.h"

namespace BrightloomLib {

// The framework's banner: it sits on the held button (re-parented under it), counts down the seconds and zooms
// the button to 1.15 while held. The button's own scale is taken once per button and given back when the banner
// moves to another button or is destroyed, so a restart never mistakes the zoomed-out scale for the button's.
class UIChildLockBannerBalloonBase : public UIChildLockBannerBase {
public:
    static void Reflect(engine::TypeBuilder<UIChildLockBannerBalloonBase>& type);

    engine::TransformRef Background;
    // Banner scale on a screen DefaultScreenSize.x wide (x used); it grows with the screen width.
    engine::Vector2 DefaultLocalScale{0.7f, 0.7f};
    engine::Vector2 DefaultScreenSize{960.f, 540.f};
    int MillisecondsBeforeHide = 2000;
    engine::TransformRef Text;

    void Show(UIButtonLockableBase& button) override;
    void Reattach(UIButtonLockableBase& button) override;
    void Restart(UIButtonLockableBase& button) override;
    void Finish() override;

    // Prepares the panel and the wait before the fade; runs when the banner is created.
    virtual void Init() = 0;
    virtual void DrawBanner(UIButtonLockableBase& button) = 0;
    virtual void SetSeconds(unsigned seconds) = 0;
    virtual void SetSuffix(unsigned seconds) = 0;
    virtual void MakeRightBottom() = 0;
    virtual void MakeLeftBottom() = 0;
    virtual void MakeLeftTop() = 0;
    virtual void MakeRightTop() = 0;
    virtual void CreateHideAnimation() = 0;

    static constexpr unsigned CountdownSeconds = 3;
    static constexpr int CountdownIntervalMilliseconds = 700;
    static constexpr float ZoomedScale = 1.15f;
    static constexpr float ZoomSeconds = 0.1f;

protected:
    void Awake() override;
    void OnDestroy() override;
    // Rotations of the banner and its Text for the quarter; Background stays unrotated.
    void SetRotations(engine::Vector3 eulerAngles);
    void OnBeforeHideTick(engine::Object* sender, const engine::EventArgs& args);

    engine::Ref<Storyboard> _hideStoryboard;
    engine::Ref<Storyboard> _scalingStoryboard;
    engine::Ref<DispatcherTimer> _timerBeforeHide;
    engine::Ref<UIButtonLockableBase> _currentButton;
    engine::Vector3 _initScaleOfButton = engine::Vector3::One();
    engine::Ref<DispatcherTimer> _countdownTimer;

private:
    void TakeButton(UIButtonLockableBase& button);
    void RestoreButtonScale();
    void StartCountdown();
    void StopCountdown();
    void Zoom(float from, float to);
};

} // namespace BrightloomLib
