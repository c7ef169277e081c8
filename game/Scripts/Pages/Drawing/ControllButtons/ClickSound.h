#pragma once

#include "engine/scene/Component.h"
#include "widgets/input/IPointerHandler.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

// Plays the click sound when its object is tapped, by a finger or the mouse, beside whatever else the object's
// button does. Main thread only.
class ClickSound : public engine::Component, public widgets::IPointerHandler {
public:
    static void Reflect(engine::TypeBuilder<ClickSound>& type);

    void OnClick() override;
};

} // namespace gridgami
