#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "widgets/input/IPointerHandler.h"

#include <cstdint>
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

class LabelWidget;

// A single-line text field shown by Label. A tap selects it and starts SDL text input (the on-screen keyboard
// where there is one); typed text is appended, Backspace removes the last character, Return submits and
// deselects, and a press anywhere else deselects. While empty and not selected, Label shows Placeholder in
// PlaceholderColor. One field is selected at a time. Owned by its scene object; main thread only.
class TextInput : public engine::Component, public IPointerHandler {
public:
    engine::Ref<LabelWidget> Label;
    std::string Placeholder;
    engine::Color PlaceholderColor{0.6f, 0.6f, 0.6f, 1.f};
    // Most characters (code points) the value may hold; 0 or less: no limit.
    int CharacterLimit = 0;

    // Raised with the value after each change of it, and with the value on Return.
    engine::Event<std::string> OnChange;
    engine::Event<std::string> OnSubmit;

    const std::string& Value() const { return _value; }
    // Replaces the value (cut to CharacterLimit); notifies when it changed.
    void SetValue(std::string value);
    bool IsSelected() const;
    void SetSelected(bool selected);
    static TextInput* Selected();

    // The hint for platforms whose on-screen keyboard shows its own line of the text being typed: hide it,
    // since the field shows the text. Process-wide; desktop keyboards have no such line.
    static void SetHideKeyboardInputLine(bool hide);
    static bool HidesKeyboardInputLine();

    void OnPress(bool pressed) override;
    void OnClick() override;

    static void Reflect(engine::TypeBuilder<TextInput>& type);

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowText();
    void Type(const std::string& text);
    void Backspace();

    std::string _value;
    engine::Color _textColor = engine::Color::Black();
    std::uint64_t _pressFrame = 0;
    float _selectedAt = 0.f;
};

} // namespace widgets
