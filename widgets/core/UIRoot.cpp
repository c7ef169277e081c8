#include "widgets/core/UIRoot.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

namespace widgets {

int UIRoot::ActiveHeight() {
    return engine::Screen::Height();
}

void UIRoot::UpdateScale() {
    const float scale = 2.f / static_cast<float>(engine::Screen::Height());
    const engine::Vector3 wanted{scale, scale, scale};
    // Setting an equal scale would still mark the whole tree as moved and rebuild every widget.
    if (GetTransform().LocalScale() != wanted)
        GetTransform().SetLocalScale(wanted);
}

void UIRoot::OnEnable() {
    UpdateScale();
    _resized = engine::Screen::Resized().AddScoped([this] { UpdateScale(); });
}

void UIRoot::OnDisable() {
    _resized.Reset();
}

void UIRoot::Reflect(engine::TypeBuilder<UIRoot>& type) {
    type.NotReflected("_resized").Method("UpdateScale", &UIRoot::UpdateScale);
}

} // namespace widgets
