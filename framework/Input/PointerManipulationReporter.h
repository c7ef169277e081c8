#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TransformRef.h"
#include "framework/Input/PointerManipulationReporterBase.h"
#include "widgets/core/Panel.h"

namespace BrightloomLib {

// A pointer reporter whose area is the clip rectangle of the widget panel it belongs to (its own object's or the
// nearest ancestor's), taken as screen pixels: one panel unit per pixel, the panel's parent at the screen centre.
// Without a clipping panel it logs why once, before its first frame, and reports nothing. Main thread only.
class PointerManipulationReporter : public PointerManipulationReporterBase {
public:
    static void Reflect(engine::TypeBuilder<PointerManipulationReporter>& type);

protected:
    void Start() override;
    bool IsPointInner(engine::Vector3 point) const override;

private:
    engine::Ref<widgets::Panel> _uiPanel;
    engine::TransformRef _panelTransform;
};

} // namespace BrightloomLib
