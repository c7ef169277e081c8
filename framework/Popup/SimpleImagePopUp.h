#pragma once

#include "framework/Popup/SimpleImagePopUpBase.h"
#include "widgets/core/Widget.h"

namespace BrightloomLib {

// The widget-toolkit simple-image popup: PopUpWidget slides, Background keeps its colour and fades to
// MaxAlphaForGrayBackground. ColoredBackground and Foreground belong to the template's design only.
class SimpleImagePopUp : public SimpleImagePopUpBase {
public:
    static void Reflect(engine::TypeBuilder<SimpleImagePopUp>& type);

    engine::Ref<widgets::Widget> Background;
    engine::Ref<widgets::Widget> ColoredBackground;
    engine::Ref<widgets::Widget> Foreground;
    engine::Ref<widgets::Widget> PopUpWidget;

    engine::SceneObject* ObjectForOpenCloseAnimation() const override;
    void OnTick(const engine::Boxed& value) override;
};

} // namespace BrightloomLib
