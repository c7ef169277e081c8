#pragma once

#include "framework/Layout/ScreenSizeWatch.h"
#include "framework/ProgressTools/ProgressBarBase.h"

namespace BrightloomLib {

// The widget flavour: the stars and segments hang under the bar's own node, centred on it, drawn at ItemDepth
// (segments just below the stars), and the bar sits YScreenOffset of the screen height from its edge, again after
// every resize of the screen.
class ProgressBar : public ProgressBarBase {
public:
    static void Reflect(engine::TypeBuilder<ProgressBar>& type);

    int ItemDepth = 36;

    void DrawProgressItems() override;
    void LayoutItems() override;
    void LayoutProgressBar() override;
    void InitProgressSegment(ProgressSegmentBase& segment) override;
    void InitProgressItem(ProgressItemBase& item) override;

protected:
    void LateUpdate() override;

private:
    ScreenSizeWatch _screen;
};

} // namespace BrightloomLib
