/*
 * A single-line text field that edits at the end of its value and draws it into a label. At most
 * one field is selected, held in a static reference the instances share; selecting starts SDL text
 * input and deselecting stops it. While selected, Update polls typed text, Backspace and Return,
 * and lets go on a press elsewhere. Edits go through SetValue, which applies the limit, redraws
 * and raises OnChange, while ShowText chooses between placeholder, text and caret.
 */
#include "widgets/controls/TextInput.h"

#include "engine/input/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "widgets/text/LabelWidget.h"
#include "widgets/text/Utf8.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace widgets {
namespace {

constexpr float CaretBlinkSeconds = 0.5f;

engine::Ref<TextInput>& TheSelected() {
    static engine::Ref<TextInput> selected;
    return selected;
}

bool& HideInputLine() {
    static bool hide = false;
    return hide;
}

bool PointerWentDown() {
    if (engine::Input::GetMouseButtonDown(0))
        return true;
    return std::ranges::any_of(engine::Input::Touches(),
                               [](const engine::Touch& touch) { return touch.Phase == engine::TouchPhase::Began; });
}

// Where the IME candidate window may go: the label's screen rectangle, in SDL's top-left pixels.
SDL_Rect ScreenRectOf(const LabelWidget& label) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return {0, 0, 0, 0};
    const std::array<engine::Vector3, 4> corners = label.WorldCorners();
    const engine::Vector3 low = camera->WorldToScreenPoint(corners[0]);
    const engine::Vector3 high = camera->WorldToScreenPoint(corners[2]);
    const int left = static_cast<int>(std::lround(std::min(low.x, high.x)));
    // Screen points count from the bottom and SDL from the top: on a screen 1080 high, an upper
    // edge at 300 becomes 780.
    const int top = engine::Screen::Height() - static_cast<int>(std::lround(std::max(low.y, high.y)));
    return {left, top, static_cast<int>(std::lround(std::abs(high.x - low.x))),
            static_cast<int>(std::lround(std::abs(high.y - low.y)))};
}

} // namespace

void TextInput::SetHideKeyboardInputLine(bool hide) {
    HideInputLine() = hide;
}

bool TextInput::HidesKeyboardInputLine() {
    return HideInputLine();
}

TextInput* TextInput::Selected() {
    return TheSelected().Get();
}

bool TextInput::IsSelected() const {
    return TheSelected().Get() == this;
}

void TextInput::SetValue(std::string value) {
    if (CharacterLimit > 0) {
        // The limit counts code points, not bytes, so a cut cannot split a UTF-8 sequence. Cutting
        // before the comparison below means typing into a full field changes nothing and raises no
        // OnChange.
        std::u32string characters = DecodeUtf8(value);
        if (characters.size() > static_cast<std::size_t>(CharacterLimit)) {
            characters.resize(static_cast<std::size_t>(CharacterLimit));
            value = EncodeUtf8(characters);
        }
    }
    if (value == _value)
        return;
    _value = std::move(value);
    ShowText();
    OnChange.Raise(_value);
}

void TextInput::SetSelected(bool selected) {
    if (selected == IsSelected())
        return;
    if (selected) {
        // The previous field must let go while it is still the selected one; afterwards its
        // SetSelected(false) would return early and leave its caret drawn. It also stops text
        // input, so the start below has to come later.
        if (TextInput* previous = Selected())
            previous->SetSelected(false);
        TheSelected() = this;
        // Restarts the blink, so the caret is visible from the moment of selection.
        _selectedAt = engine::Time::UnscaledTime();
        if (const LabelWidget* label = Label.Get()) {
            SDL_Rect rect = ScreenRectOf(*label);
            SDL_SetTextInputRect(&rect);
        }
        SDL_StartTextInput();
    } else {
        TheSelected() = nullptr;
        SDL_StopTextInput();
    }
    ShowText();
}

void TextInput::OnPress(bool pressed) {
    // Lets Update tell a press on this field from one elsewhere. This relies on OnPress arriving
    // before Update in the same frame.
    if (pressed)
        _pressFrame = engine::Time::FrameCount();
}

void TextInput::OnClick() {
    SetSelected(true);
}

void TextInput::Type(const std::string& text) {
    // Control characters (a pasted line break) do not belong in a single line.
    std::u32string characters = DecodeUtf8(text);
    std::erase_if(characters, [](char32_t c) { return c < 0x20 || c == 0x7f; });
    if (!characters.empty())
        SetValue(_value + EncodeUtf8(characters));
}

void TextInput::Backspace() {
    std::u32string characters = DecodeUtf8(_value);
    if (characters.empty())
        return;
    // Removes one whole code point, so a two-byte letter goes in one step.
    characters.pop_back();
    SetValue(EncodeUtf8(characters));
}

void TextInput::Update() {
    if (!IsSelected())
        return;
    if (PointerWentDown() && _pressFrame != engine::Time::FrameCount()) {
        SetSelected(false);
        return;
    }
    Type(engine::Input::TextInput());
    if (engine::Input::GetKeyDown(engine::Key::Backspace))
        Backspace();
    if (engine::Input::GetKeyDown(engine::Key::Return)) {
        // Deselects before raising OnSubmit, so a handler can select another field, or this one
        // again, without that being undone here.
        SetSelected(false);
        OnSubmit.Raise(_value);
        return;
    }
    ShowText();
}

void TextInput::ShowText() {
    LabelWidget* label = Label.Get();
    if (!label)
        return;
    // Only the colour's red, green and blue are replaced; an alpha set on the label from
    // elsewhere, such as a fade, is kept.
    const float alpha = label->Color.a;
    if (_value.empty() && !IsSelected()) {
        label->Text = Placeholder;
        label->Color = {PlaceholderColor.r, PlaceholderColor.g, PlaceholderColor.b, alpha};
        return;
    }
    label->Color = {_textColor.r, _textColor.g, _textColor.b, alpha};
    const float shown = engine::Time::UnscaledTime() - _selectedAt;
    // Visible in the first half of each second: 1.2 seconds after selection leaves 0.2 and shows
    // the caret, 0.7 hides it. The caret goes into the label's text, not into _value.
    const bool caret = IsSelected() && std::fmod(shown, 2.f * CaretBlinkSeconds) < CaretBlinkSeconds;
    label->Text = caret ? _value + "|" : _value;
}

void TextInput::Awake() {
    // Has to be read before ShowText, which may overwrite the label's colour with the
    // placeholder's.
    if (const LabelWidget* label = Label.Get())
        _textColor = label->Color;
    ShowText();
}

void TextInput::OnDisable() {
    // Does nothing unless this field is the selected one, so disabling another field does not stop
    // text input.
    SetSelected(false);
}

void TextInput::Reflect(engine::TypeBuilder<TextInput>& type) {
    type.Field("Label", &TextInput::Label)
        .Field("Placeholder", &TextInput::Placeholder)
        .Field("PlaceholderColor", &TextInput::PlaceholderColor)
        .Field("CharacterLimit", &TextInput::CharacterLimit)
        .NotReflected("_value")
        .NotReflected("OnChange")
        .NotReflected("OnSubmit")
        .NotReflected("_textColor")
        .NotReflected("_pressFrame")
        .NotReflected("_selectedAt");
}

} // namespace widgets
