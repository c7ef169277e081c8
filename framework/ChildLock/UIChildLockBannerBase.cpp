/*
 * Reflection for the banner base, which has no fields to describe.
 */
#include "framework/ChildLock/UIChildLockBannerBase.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void UIChildLockBannerBase::Reflect(engine::TypeBuilder<UIChildLockBannerBase>& /*type*/) {}

} // namespace BrightloomLib
