#pragma once

#include "widgets/canvas/PointerEventData.h"

namespace widgets {

// What components of the canvas UI implement to hear about pointers; the CanvasEventSystem finds, for each
// kind, the nearest object at or above the graphic under the pointer with an active, enabled component that
// implements it, and calls that object's implementing components.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Sent to what received the down, wherever the pointer is when it lifts.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// The pointer lifted over the same click handler it went down on.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// The mouse came over a graphic (a finger: went down on it).
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

// The mouse left it (a finger: lifted).
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

} // namespace widgets
