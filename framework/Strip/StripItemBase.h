#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "framework/Strip/StripEventArgs.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

class StripItemBase;

using StripDragEventHandler = engine::Event<StripItemBase*, const DragEventArgs&>;
using StripPressEventHandler = engine::Event<StripItemBase*, const PressEventArgs&>;

// One item of a strip scroller, free of the widget toolkit: it passes the drags and presses it is told about to
// the strip's manager through its events, and says how wide it is in the strip's local units. Main thread only.
class StripItemBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<StripItemBase>& type);

    StripDragEventHandler DragEvent;
    StripPressEventHandler PressEvent;

    virtual float Width() const = 0;
    // Whether the mouse is over the item now, as the pointer dispatcher last said.
    bool IsHovered() const { return _hovered; }

protected:
    virtual void OnDragEvent(engine::Vector3 deltaPosition);
    virtual void OnPressEvent(bool isDown);
    // A drag of `delta` screen pixels over the item.
    virtual void DragHandler(engine::Vector2 delta);
    virtual void PressHandler(bool isDown);
    void SetHovered(bool hovered) { _hovered = hovered; }
    void OnDisable() override;

private:
    bool _hovered = false;
};

} // namespace BrightloomLib
