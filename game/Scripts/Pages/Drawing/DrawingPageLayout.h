#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformRef.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {
class TextureWidget;
}

namespace gridgami {

class MouseController;

// Fits the drawing page, authored at 1920 × 1200, to the screen: Content (pickers, picture, Done) is scaled by
// min(W / 1920, H / 1200) about the screen's centre. The board is not under Content: its background must keep
// widget units equal to screen pixels for the board's pan and zoom, so the board is placed at its fitted design
// position and its MainBackground carries the scale. Board's node clips the board to the area it covers at its
// start, so a zoomed board never draws over the controls beside it. On a resize while active, the board goes back to
// its start at scale 1, is fitted anew and measured again; the drawing on it stays. Main thread only.
class DrawingPageLayout : public engine::Component {
public:
    static constexpr float DesignWidth = 1920;
    static constexpr float DesignHeight = 1200;

    static void Reflect(engine::TypeBuilder<DrawingPageLayout>& type);

    engine::TransformRef Content;
    // The node that carries the board and its centre proxy, both at its origin while the board is at its start;
    // it has the clipping panel that keeps the board inside its area.
    engine::TransformRef Board;
    // Where the board's centre lies at the design size, in the page's units.
    engine::Vector3 BoardDesignPosition;
    engine::Ref<gridgami::MouseController> MouseController;

    static float FitScale();
    // Scales and places everything for the current screen; the board measures itself afterwards. When the
    // screen changed size since the last fit, the board's recorded start is dropped, to be measured anew.
    void Fit();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Background: the board's, fitted by `fit` through its MainBackground.
    void ClipBoard(const widgets::TextureWidget* background, float fit) const;
    void OnScreenResized();

    engine::ScopedSubscription _resized;
    // The screen size of the last Fit; zero before the first.
    int _fittedWidth = 0;
    int _fittedHeight = 0;
};

} // namespace gridgami
