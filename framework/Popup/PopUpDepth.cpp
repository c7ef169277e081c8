/*
 * Chooses panel depths so that a new popup draws above what is already there, and shifts its
 * panels onto the chosen depth.
 */
#include "framework/Popup/PopUpDepth.h"

#include "widgets/core/Panel.h"

#include <algorithm>
#include <limits>

namespace BrightloomLib {

int NextFreePopUpDepth(std::span<const engine::Ref<PopUpBase>> popups) {
    int next = widgets::Panel::NextUnusedDepth();
    for (const engine::Ref<PopUpBase>& popup : popups)
        if (popup)
            for (const widgets::Panel* panel : popup->GetSceneObject().GetComponentsInChildren<widgets::Panel>(true))
                next = std::max(next, panel->Depth + 1);
    return next;
}

void MovePopUpPanelsTo(engine::SceneObject& popup, int depth) {
    const std::vector<widgets::Panel*> panels = popup.GetComponentsInChildren<widgets::Panel>(true);
    if (panels.empty())
        return;
    int lowest = std::numeric_limits<int>::max();
    for (const widgets::Panel* panel : panels)
        lowest = std::min(lowest, panel->Depth);
    // The same shift for each panel keeps the gaps: depths 3 and 5 moved to 10 shift by 7 and
    // become 10 and 12.
    for (widgets::Panel* panel : panels)
        panel->Depth += depth - lowest;
}

} // namespace BrightloomLib
