#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

class DrawingSheet;

// Stands in for the drawing page until that page exists: it makes a board scene playable on its own by choosing
// what the page would choose on opening and by fitting the board to the screen before the board measures itself.
// Main thread only.
class BoardSceneStarter : public engine::Component {
public:
    static constexpr float DesignWidth = 1920;
    static constexpr float DesignHeight = 1200;

    static void Reflect(engine::TypeBuilder<BoardSceneStarter>& type);

    engine::Ref<gridgami::DrawingSheet> DrawingSheet;

protected:
    void Start() override;
};

} // namespace gridgami
