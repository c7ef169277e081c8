/*
 * Registers the popup's three button references with the type builder, each under a string equal
 * to its member's name.
 */
#include "game/Scripts/Pages/Drawing/SavePopUpController.h"

#include "engine/reflection/TypeBuilder.h"

namespace gridgami {

void SavePopUpController::Reflect(engine::TypeBuilder<SavePopUpController>& type) {
    type.Field("ButtonConfirmYes", &SavePopUpController::ButtonConfirmYes)
        .Field("ButtonConfirmNo", &SavePopUpController::ButtonConfirmNo)
        .Field("ButtonConfirmClose", &SavePopUpController::ButtonConfirmClose);
}

} // namespace gridgami
