/*
 * Forwards the toolkit's click to HandleUsersAction, so taps and direct calls share one path.
 */
#include "framework/Pages/UIButtonSimple.h"

namespace BrightloomLib {

void UIButtonSimple::OnClick() {
    HandleUsersAction();
}

} // namespace BrightloomLib
