#pragma once

#include "framework/ProgressTools/ProgressBarBase.h"

namespace BrightloomLib {

// The widget flavour: the stars and segments hang under the bar's own node, centred on it, drawn at ItemDepth
// (segments just below the stars), and the bar sits YScreenOffset of the screen height from its edge.
class ProgressBar : public ProgressBarBase {
public:
    static void Reflect(engine::TypeBuilder<ProgressBar>& type);

    int ItemDepth = 36;

    void DrawProgressItems() override;
    void LayoutItems() override;
    void LayoutProgressBar() override;
    void InitProgressSegment(ProgressSegmentBase& segment) override;
    void InitProgressItem(ProgressItemBase& item) override;
};

} // namespace BrightloomLib
