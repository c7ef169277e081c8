#pragma once

namespace widgets {

// A widget of the canvas UI that pointers can hit (CanvasText, CanvasImage).
class ICanvasGraphic {
public:
    virtual ~ICanvasGraphic() = default;
    // Whether the CanvasEventSystem hit-tests it; a graphic that is only decoration lets pointers through.
    virtual bool IsRaycastTarget() const = 0;
};

} // namespace widgets
