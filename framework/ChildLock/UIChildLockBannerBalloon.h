#pragma once

#include "engine/core/Ref.h"
#include "framework/ChildLock/UIChildLockBannerBalloonBase.h"
#include "widgets/core/Panel.h"
#include "widgets/core/SpriteWidget.h"

#include <array>
#include <functional>

namespace BrightloomLib {

// The framework banner drawn with the widget toolkit: its own panel (in front of every other when shown) fades
// it, Seconds shows the countdown digit and Suffix the word after it, both sprites named as the text atlas names
// them. The banner's origin is the tip of the balloon's tail, placed on the button's bottom edge in a top
// quarter and on its top edge in a bottom one.
class UIChildLockBannerBalloon : public UIChildLockBannerBalloonBase {
public:
    static void Reflect(engine::TypeBuilder<UIChildLockBannerBalloon>& type);

    engine::Ref<widgets::SpriteWidget> Seconds;
    engine::Ref<widgets::SpriteWidget> Suffix;

    void Init() override;
    void DrawBanner(UIButtonLockableBase& button) override;
    void SetSeconds(unsigned seconds) override;
    void SetSuffix(unsigned seconds) override;
    void MakeRightBottom() override;
    void MakeLeftBottom() override;
    void MakeLeftTop() override;
    void MakeRightTop() override;
    void CreateHideAnimation() override;
    std::string UnusableReason() const override;

private:
    using Corners = std::array<engine::Vector3, 4>;

    void OnFade(const engine::Boxed& value);
    void OnFadeCompleted(engine::Object* sender, const engine::EventArgs& args);

    engine::Ref<widgets::Panel> _panel;
    // The vertical world position the tail points at, from the button widget's world corners.
    std::function<float(const Corners&)> _getYPosition;
};

} // namespace BrightloomLib
