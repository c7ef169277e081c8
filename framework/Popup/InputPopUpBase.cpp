/*
 * Registers the empty-field option for reflection; reading and labelling the field are left to
 * derived popups.
 */
#include "framework/Popup/InputPopUpBase.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void InputPopUpBase::Reflect(engine::TypeBuilder<InputPopUpBase>& type) {
    type.Field("BlockOkButtonIfEmpty", &InputPopUpBase::BlockOkButtonIfEmpty);
}

} // namespace BrightloomLib
