#include "framework/Popup/InputPopUp.h"

#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

std::string InputPopUp::InputText() const {
    const widgets::TextInput* input = Input.Get();
    return input ? input->Value() : std::string();
}

void InputPopUp::SetPlaceholder(const std::string& text) {
    if (widgets::TextInput* input = Input.Get()) {
        input->Placeholder = text;
        // An empty field shows the new placeholder at once.
        if (widgets::LabelWidget* label = input->Label.Get(); label && input->Value().empty() && !input->IsSelected())
            label->Text = text;
    }
}

void InputPopUp::OnTick(const engine::Boxed& value) {
    if (widgets::Widget* background = Background.Get())
        background->SetAlpha(value.As<float>());
}

void InputPopUp::Awake() {
    // On-screen keyboards must not add a text line of their own over the popup's field.
    widgets::TextInput::SetHideKeyboardInputLine(true);
    TextPopUpBase::Awake();
}

void InputPopUp::Update() {
    widgets::TextInput* input = Input.Get();
    const widgets::LabelWidget* message = Message.Get();
    if (input && message)
        if (widgets::LabelWidget* label = input->Label.Get())
            label->FontSize = message->FontSize;
    // Once closing has begun OK stays blocked, or a second tap would go back a second time.
    if (!BlockOkButtonIfEmpty || IsClosing() || !OkButton)
        return;
    if (auto* collider = OkButton->GetComponent<engine::BoxCollider>())
        collider->SetEnabled(!InputText().empty());
}

void InputPopUp::Reflect(engine::TypeBuilder<InputPopUp>& type) {
    type.Field("Background", &InputPopUp::Background)
        .Field("Input", &InputPopUp::Input)
        .Field("Message", &InputPopUp::Message);
}

} // namespace BrightloomLib
