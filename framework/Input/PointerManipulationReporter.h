#pragma once

#include "engine/core/Ref.h"
#include "framework/Input/PointerManipulationReporterBase.h"
#include "widgets/core/Panel.h"

namespace BrightloomLib {

// A pointer reporter whose area is the clip rectangle of the widget panel it belongs to (its own object's or the
// nearest ancestor's), as the main camera shows it on screen, however the panel is placed and scaled.
// Without a clipping panel it logs why once, before its first frame, and reports nothing. Main thread only.
class PointerManipulationReporter : public PointerManipulationReporterBase {
public:
    static void Reflect(engine::TypeBuilder<PointerManipulationReporter>& type);

protected:
    void Start() override;
    bool IsPointInner(engine::Vector3 point) const override;

private:
    engine::Ref<widgets::Panel> _uiPanel;
};

} // namespace BrightloomLib
