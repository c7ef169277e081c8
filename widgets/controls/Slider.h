#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "widgets/input/IPointerHandler.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
} // namespace engine

namespace widgets {

class Widget;

// A value 0..1 picked along a track: pressing the track (the collider on this object) jumps the value to the
// pointer, dragging makes it follow, and it is always clamped. The Foreground widget is sized to the value
// along the fill direction (from its size when the slider woke), and the Thumb is moved to it. Owned by its
// scene object; main thread only.
class Slider : public engine::Component, public IPointerHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // The track along which positions are measured; the widget on this object when empty.
    engine::Ref<Widget> Background;
    engine::Ref<Widget> Foreground;
    engine::Ref<engine::SceneObject> Thumb;
    Direction FillDirection = Direction::LeftToRight;
    // More than 1: the value snaps to that many evenly spaced steps (2 gives 0 and 1).
    int NumberOfSteps = 0;
    // The value it wakes with, unless SetValue was called before.
    float StartValue = 0.f;

    // Raised with the new value after every change of it, once.
    engine::Event<float> OnChange;

    float Value() const { return _value; }
    // Clamps (and snaps) the value; raises OnChange only when it changed.
    void SetValue(float value);
    // The value a pointer at this screen point picks.
    float ValueAtScreenPoint(engine::Vector2 screenPoint) const;

    void OnPress(bool pressed) override;
    void OnDrag(engine::Vector2 delta) override;

    static void Reflect(engine::TypeBuilder<Slider>& type);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Widget* Track() const;
    bool IsHorizontal() const;
    bool IsInverted() const;
    float Snapped(float value) const;
    void UpdateVisuals();
    void FollowPointer();

    float _value = 0.f;
    bool _valueSet = false;
    int _foregroundLength = 0;
};

} // namespace widgets
