/*
 * Registers RaycastTarget, the one field this class adds itself, with the reflection builder.
 */
#include "widgets/canvas/CanvasText.h"

#include "engine/reflection/TypeBuilder.h"

namespace widgets {

void CanvasText::Reflect(engine::TypeBuilder<CanvasText>& type) {
    type.Field("RaycastTarget", &CanvasText::RaycastTarget);
}

} // namespace widgets
