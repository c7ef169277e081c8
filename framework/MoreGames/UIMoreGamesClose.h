#pragma once

#include "engine/scene/Component.h"
#include "widgets/canvas/CanvasPointerHandlers.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// The more-apps view's close button: a click takes away the view it sits in.
class UIMoreGamesClose : public engine::Component, public widgets::IPointerClickHandler {
public:
    static void Reflect(engine::TypeBuilder<UIMoreGamesClose>& type);
    void OnPointerClick(const widgets::PointerEventData& data) override;
};

} // namespace BrightloomLib
