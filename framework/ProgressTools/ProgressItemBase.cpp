/*
 * Registers a star's first and last flags as lookups under their own field names.
 */
#include "framework/ProgressTools/ProgressItemBase.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void ProgressItemBase::Reflect(engine::TypeBuilder<ProgressItemBase>& type) {
    type.Lookup("_isFirst", &ProgressItemBase::_isFirst).Lookup("_isLast", &ProgressItemBase::_isLast);
}

} // namespace BrightloomLib
