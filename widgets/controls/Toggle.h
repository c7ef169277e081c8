#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "widgets/input/IPointerHandler.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

class Widget;

// A two-state control (check box, radio button): a tap flips it. Toggles that share a non-zero Group are
// mutually exclusive: turning one on turns the others of the group off first; a tap on the one that is on
// does nothing unless OptionCanBeNone. ActiveSprite is faded in while on and out while off. Owned by its
// scene object; main thread only.
class Toggle : public engine::Component, public IPointerHandler {
public:
    int Group = 0;
    // The state it wakes with, unless SetValue was called before.
    bool StartsActive = false;
    bool OptionCanBeNone = false;
    engine::Ref<Widget> ActiveSprite;
    // Show the sprite's change at once instead of fading it.
    bool InstantTween = false;

    // Raised with the new state after each change of it, once per change.
    engine::Event<bool> OnChange;

    bool Value() const { return _value; }
    // Changes the state (and, turning on, the group's others); notifies only when it changed.
    void SetValue(bool value);
    // The toggle of `group` that is on, or null. Valid this frame only.
    static Toggle* GetActiveToggle(int group);

    void OnClick() override;

    static void Reflect(engine::TypeBuilder<Toggle>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState(bool instant);

    bool _value = false;
    bool _valueSet = false;
};

} // namespace widgets
