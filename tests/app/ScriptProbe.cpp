/*
 * Polls the input state once per frame and turns it into scene changes: Update counts the frame,
 * looks at touches, mouse and back key in that order, and passes hits to Toggle, while Reflect
 * exposes the fields by name.
 */
#include "tests/app/ScriptProbe.h"

#include "engine/input/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/runtime/Engine.h"

namespace gridgami::app::testing {

void ScriptProbe::Reflect(engine::TypeBuilder<ScriptProbe>& type) {
    type.Field("Area", &ScriptProbe::Area)
        .Field("Target", &ScriptProbe::Target)
        .Field("BackTarget", &ScriptProbe::BackTarget)
        .Field("Painted", &ScriptProbe::Painted)
        .Field("PaintColor", &ScriptProbe::PaintColor)
        .Field("QuitOnBack", &ScriptProbe::QuitOnBack)
        .Field("Updates", &ScriptProbe::Updates);
}

void ScriptProbe::Update() {
    ++Updates;
    // Hits are not merged: two fingers landing inside Area in one frame toggle Target twice and
    // leave it as it was.
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.Phase == engine::TouchPhase::Began && Area.Contains(touch.Position))
            Toggle();
    const engine::Vector3 mouse = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(0) && Area.Contains({mouse.x, mouse.y}))
        Toggle();
    if (engine::Input::GetKeyDown(engine::Key::Escape)) {
        if (QuitOnBack)
            engine::Engine::Current().Quit();
        else if (BackTarget)
            BackTarget->SetActive(false);
    }
}

void ScriptProbe::Toggle() {
    // Target and Painted are independent, and an empty reference just skips its half.
    if (Target)
        Target->SetActive(!Target->ActiveSelf());
    if (Painted)
        Painted->BackgroundColor = PaintColor;
}

} // namespace gridgami::app::testing
