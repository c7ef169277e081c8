#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "framework/Input/Pointer.h"

#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// Every handler receives the same list: one that removes entries shortens it for the handlers after it.
using ManipulatedEventHandler = engine::Event<engine::Object*, std::vector<Pointer>&>;

// Reports, once per frame, the pointers inside its area: the touches, or the primary mouse button when no touch
// qualifies. Raises Manipulated with the list while anything is pressed and once more with an empty list after
// the last pointer has gone. Gestures are the subscribers' business.
class PointerManipulationReporterBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PointerManipulationReporterBase>& type);

    ManipulatedEventHandler Manipulated;

protected:
    // Whether a screen point (pixels) lies in the reporter's area.
    virtual bool IsPointInner(engine::Vector3 point) const = 0;
    virtual void OnManipulated(std::vector<Pointer>& args);

    std::vector<Pointer> GetTouchList() const;
    std::vector<Pointer> GetMouseList();

    void OnEnable() override;
    void Update() override;

    bool _wasLMBDown = false;
    bool _pointsCountEqualZero = true;

private:
    void RaiseEvent();

    engine::Vector3 _lastMousePosition;
};

} // namespace BrightloomLib
