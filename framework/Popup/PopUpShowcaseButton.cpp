/*
 * Forwards a pointer click to the stored Clicked function and does nothing while none is set.
 */
#include "framework/Popup/PopUpShowcaseButton.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void PopUpShowcaseButton::OnClick() {
    if (Clicked)
        Clicked();
}

void PopUpShowcaseButton::Reflect(engine::TypeBuilder<PopUpShowcaseButton>& type) {
    type.NotReflected("Clicked");
}

} // namespace BrightloomLib
