#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformRef.h"
#include "framework/Input/Pointer.h"
#include "widgets/core/TextureWidget.h"

#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

class DrawingSheet;

// The board: turns the sheet's pointer reports into taps that draw one cell, one-finger pans while zoomed and
// two-finger pinches that zoom between 1 and 2, keeping the board over the area it covered at the start. Sits on
// the board node (which carries a widget panel and is an ancestor of the sheet). Main thread only; all work
// happens inside the reporter's per-frame event.
class MouseController : public engine::Component {
public:
    static constexpr int ClipSizeMagic = 8000;
    static constexpr int ZoomingScaleSpeedMagic = 300;
    static constexpr int ZoomingCentricitySpeedMagic = 25;
    static constexpr int DrawingSensity = 30;
    static constexpr int DrawingAreaBackgroundOffset = 100;
    static constexpr float ZoomSensitiveDelta = 0.1f;

    static void Reflect(engine::TypeBuilder<MouseController>& type);

    engine::Ref<widgets::TextureWidget> Background;
    engine::TransformRef BoardAnchorTop;
    engine::TransformRef BoardAnchorBottom;
    engine::TransformRef BoardCenter;
    engine::TransformRef MainBackground;
    engine::Ref<engine::BoxCollider> ScreenShotArea;
    engine::Ref<gridgami::DrawingSheet> DrawingSheet;
    // The current touch will not draw when it is released.
    bool Dragging = false;
    // Every pointer report is ignored while set.
    bool RestrictToDraw = false;
    // Raised for every report that is not ignored, the empty one after a release included.
    engine::Event<> OnDrawAction;

    // Measures the movable area and places the anchors; the start values are recorded at the first call only.
    void InitController();
    // Board and proxy back to the start position at scale 1; the release of the current touch does not draw.
    void ResetSheetPosition();
    // Drops the recorded start position and corners, so the next InitController records them where the board
    // is then: for a board that the page placed anew (the screen changed size). Call it at the start position.
    void ForgetStartValues();

    // For input without a finger (the keyboard): a tap released at this screen point, with what a tap does (the
    // report to OnDrawAction, the control-over-the-board test, one action per cell); nothing while restricted.
    // A touch under way keeps its state.
    void TapAt(engine::Vector3 screen);
    // Scales the board to `scale` (kept within 1 to 2) about the world point `focus`, which stays where it is on
    // the screen unless an edge of the board would come inside its start edge.
    void ZoomAt(float scale, engine::Vector3 focus);
    // Pans the board the least so that the world rectangle from `bottomLeft` to `topRight` lies inside the area
    // the board covered at the start, as far as the board's edges allow.
    void Reveal(engine::Vector3 bottomLeft, engine::Vector3 topRight);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TouchReporterManipulated(engine::Object* sender, std::vector<BrightloomLib::Pointer>& pointers);
    void FilterPointers(std::vector<BrightloomLib::Pointer>& pointers) const;
    void HandleTwoPointers(const BrightloomLib::Pointer& p0, const BrightloomLib::Pointer& p1);
    void Press(const BrightloomLib::Pointer& p0);
    void Move(const BrightloomLib::Pointer& p0);
    void Release(const BrightloomLib::Pointer& p0);
    void DrawAt(engine::Vector3 screen);
    void MoveBoardTo(engine::Vector3 position);
    void PinchStep(const BrightloomLib::Pointer& p0, const BrightloomLib::Pointer& p1);
    void SetSheetScale(engine::Vector3 v);
    bool CheckBoundsX();
    bool CheckBoundsY();

    bool _zooming = false;
    bool _zoomSended = false;
    engine::Vector3 _dragDistanceBegin;
    engine::Vector3 _dragDistanceEnd;
    engine::Vector3 _startBackgroundTopRight;
    engine::Vector3 _startBackgroundTopRightScreen;
    engine::Vector3 _startBackgroundBottomLeft;
    engine::Vector3 _startBackgroundBottomLeftScreen;
    engine::Vector3 _startPosition;
    std::vector<int> _immunityTouchesId;
    float _zoomDistanceBegin = 0.f;
    float _zoomDistanceEnd = 0.f;
    float _backgroundWorldWidth = 0.f;
    float _backgroundWorldHeight = 0.f;
};

} // namespace gridgami
