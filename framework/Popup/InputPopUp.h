#pragma once

#include "framework/Popup/InputPopUpBase.h"
#include "widgets/controls/TextInput.h"
#include "widgets/core/Widget.h"
#include "widgets/text/LabelWidget.h"

namespace BrightloomLib {

// The widget-toolkit input popup: a backdrop that fades in fully, a text field whose text takes the message's
// font size, and an OK button that, with BlockOkButtonIfEmpty, can be tapped only while the field holds text
// and never again once closing has begun. Title, message and buttons are the template's.
class InputPopUp : public InputPopUpBase {
public:
    static void Reflect(engine::TypeBuilder<InputPopUp>& type);

    engine::Ref<widgets::Widget> Background;
    engine::Ref<widgets::TextInput> Input;
    engine::Ref<widgets::LabelWidget> Message;

    std::string InputText() const override;
    void SetPlaceholder(const std::string& text) override;
    void OnTick(const engine::Boxed& value) override;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace BrightloomLib
