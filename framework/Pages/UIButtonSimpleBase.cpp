/*
 * Turns HandleUsersAction into a Click event without arguments; an override can act first or hold
 * the event back.
 */
#include "framework/Pages/UIButtonSimpleBase.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void UIButtonSimpleBase::HandleUsersAction() {
    Click.Raise(this, engine::EventArgs::Empty);
}

void UIButtonSimpleBase::Reflect(engine::TypeBuilder<UIButtonSimpleBase>& type) {
    type.NotReflected("Click");
}

} // namespace BrightloomLib
