/*
 * Registers the fields of an image receiver with the reflection system under their member names,
 * so reflection code can reach each of them by its string name.
 */
#include "framework/Pages/ObjectToAttach.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void ObjectToAttach::Reflect(engine::RecordBuilder<ObjectToAttach>& type) {
    type.Field("Component", &ObjectToAttach::Component)
        .Field("FieldName", &ObjectToAttach::FieldName)
        .Field("PositionsInCollection", &ObjectToAttach::PositionsInCollection)
        .Field("SpriteName", &ObjectToAttach::SpriteName)
        .Field("Material", &ObjectToAttach::Material);
}

} // namespace BrightloomLib
