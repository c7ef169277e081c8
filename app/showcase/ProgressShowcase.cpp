/*
 * Puts a copy of the prefab's bar under this object and keeps it filling in a loop. Start finds
 * the bar and hands it the item count, then Restart draws it empty and launches the Fill routine,
 * whose handle is kept in _filling so that a later Restart can replace the running loop.
 */
#include "app/showcase/ProgressShowcase.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"

namespace gridgami::showcase {

using namespace BrightloomLib;

void ProgressShowcase::Reflect(engine::TypeBuilder<ProgressShowcase>& type) {
    type.Field("BarPrefab", &ProgressShowcase::BarPrefab)
        .Field("ItemsCount", &ProgressShowcase::ItemsCount)
        .Field("StepSeconds", &ProgressShowcase::StepSeconds)
        .Field("Animate", &ProgressShowcase::Animate)
        .Lookup("_bar", &ProgressShowcase::_bar)
        .NotReflected("_filling");
}

void ProgressShowcase::Start() {
    const engine::Prefab* prefab = BarPrefab.Get();
    engine::SceneObject* copy =
        prefab ? SceneObjectExtendetMethods::AddChild(&GetSceneObject(), prefab->Root()) : nullptr;
    _bar = copy ? copy->GetComponentInChildren<ProgressBarBase>() : nullptr;
    if (!_bar) {
        engine::Log::Error("ProgressShowcase '" + GetSceneObject().Path() + "': BarPrefab has no progress bar");
        return;
    }
    _bar->ItemsCount = ItemsCount;
    Restart();
}

void ProgressShowcase::Restart() {
    ProgressBarBase* bar = _bar.Get();
    if (!bar)
        return;
    // Without this stop, a second Restart would leave two Fill loops driving the same bar.
    StopRoutine(_filling);
    bar->DrawProgressItems();
    _filling = StartRoutine(Fill());
}

engine::Routine ProgressShowcase::Fill() {
    for (;;) {
        for (int marked = 1; marked <= ItemsCount; ++marked) {
            co_await engine::Seconds{StepSeconds};
            if (ProgressBarBase* bar = _bar.Get())
                bar->FillProgress(marked, Animate);
        }
        // With 5 items and 1.2 s steps, stars light at 1.2 to 6.0 s, the bar empties at 8.4 s and
        // the first star returns at 9.6 s.
        co_await engine::Seconds{2 * StepSeconds};
        if (ProgressBarBase* bar = _bar.Get())
            bar->DrawProgressItems();
    }
}

} // namespace gridgami::showcase
