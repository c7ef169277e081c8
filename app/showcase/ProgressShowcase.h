#pragma once

#include "engine/core/Ref.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/Prefab.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "framework/ProgressTools/ProgressBarBase.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami::showcase {

// The progress bar of the settings showcase (tests/scenes/settings/showcase.json): copies BarPrefab under its
// object, builds ItemsCount segments and lights one more star every StepSeconds until the bar is full, holds it
// full for a step and starts again. Main thread only.
class ProgressShowcase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ProgressShowcase>& type);

    engine::AssetRef<engine::Prefab> BarPrefab;
    int ItemsCount = 5;
    float StepSeconds = 1.2f;
    bool Animate = true;

    BrightloomLib::ProgressBarBase* Bar() const { return _bar.Get(); }
    // Empties the bar and fills it again from the first star.
    void Restart();

protected:
    void Start() override;

private:
    engine::Routine Fill();

    engine::Ref<BrightloomLib::ProgressBarBase> _bar;
    engine::RoutineHandle _filling;
};

} // namespace gridgami::showcase
