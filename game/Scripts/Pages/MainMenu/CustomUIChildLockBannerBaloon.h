#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/TransformRef.h"
#include "framework/Animations/Storyboard.h"
#include "framework/ChildLock/BannerQuarter.h"
#include "framework/ChildLock/UIChildLockBannerBase.h"
#include "framework/Timer/DispatcherTimer.h"
#include "widgets/core/Panel.h"

namespace gridgami {

// The game's child-lock balloon: one artwork (Background, a texture widget) mirrored by the banner's rotation so
// that its tail points at the button, with the "hold for 2 seconds" text (Text) turned back upright. It sits
// under the button it belongs to, beside it towards the screen centre, below the button in a top quarter and
// above it in a bottom one. After Finish it stays MillisecondsBeforeHide, fades for 0.7 s and destroys itself.
class CustomUIChildLockBannerBaloon : public BrightloomLib::UIChildLockBannerBase {
public:
    static void Reflect(engine::TypeBuilder<CustomUIChildLockBannerBaloon>& type);

    static constexpr int MillisecondsBeforeHide = 2000;
    static constexpr float FadeSeconds = 0.7f;

    engine::TransformRef Background;
    engine::TransformRef Text;

    void Show(BrightloomLib::UIButtonLockableBase& button) override;
    // Moves under `button`, so the banner goes with the button it now belongs to, not with the first one.
    void Reattach(BrightloomLib::UIButtonLockableBase& button) override;
    void Restart(BrightloomLib::UIButtonLockableBase& button) override;
    void Finish() override;
    std::string UnusableReason() const override;

protected:
    void Awake() override;

private:
    void ShowAtFrontAndOpaque();
    // Rotations for the button's quarter and the vertical position beside it.
    void PlaceRotationsAndHeight(BrightloomLib::UIButtonLockableBase& button);
    void PrepareFade();
    void OnHideTimerTick(engine::Object* sender, const engine::EventArgs& args);
    void OnFade(const engine::Boxed& value);
    void OnFadeCompleted(engine::Object* sender, const engine::EventArgs& args);
    // Where the button is in the banner's parent's space (the button's own, once the banner is under it).
    engine::Vector3 ButtonPosition(const BrightloomLib::UIButtonLockableBase& button) const;

    engine::Ref<widgets::Panel> _panel;
    engine::Ref<BrightloomLib::DispatcherTimer> _timerForHide;
    engine::Ref<BrightloomLib::Storyboard> _hideStoryboard;
    int _yPosition = 0;
    engine::Vector3 _rightBottomEulerAngles = QuarterEulerAngles(BrightloomLib::BannerQuarter::RightBottom);
    engine::Vector3 _leftBottomEulerAngles = QuarterEulerAngles(BrightloomLib::BannerQuarter::LeftBottom);
    engine::Vector3 _rightTopEulerAngles = QuarterEulerAngles(BrightloomLib::BannerQuarter::RightTop);
    engine::TransformRef _transform;
    engine::TransformRef _backgroundTransform;
};

} // namespace gridgami
