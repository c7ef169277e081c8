/*
 * Registers the segment's index, from which its share of the progress is measured, for reflection.
 */
#include "framework/ProgressTools/ProgressSegmentBase.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void ProgressSegmentBase::Reflect(engine::TypeBuilder<ProgressSegmentBase>& type) {
    type.Field("CountMarketStarsBefore", &ProgressSegmentBase::CountMarketStarsBefore);
}

} // namespace BrightloomLib
