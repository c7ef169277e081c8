/*
 * Releases a held image button by calling the virtual OnPress(false) when it is disabled or the
 * application resumes. Derived classes do the drawing, so their OnPress must accept a release that
 * had no press before it.
 */
#include "framework/Pages/UIImageButtonSimpleBase.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void UIImageButtonSimpleBase::OnDisable() {
    OnPress(false);
}

void UIImageButtonSimpleBase::OnApplicationPause(bool paused) {
    if (!paused)
        OnPress(false);
}

void UIImageButtonSimpleBase::Reflect(engine::TypeBuilder<UIImageButtonSimpleBase>& type) {
    type.Field("SetSourceSize", &UIImageButtonSimpleBase::SetSourceSize)
        .Field("PressedSpriteName", &UIImageButtonSimpleBase::PressedSpriteName)
        .Field("NormalSpriteName", &UIImageButtonSimpleBase::NormalSpriteName);
}

} // namespace BrightloomLib
