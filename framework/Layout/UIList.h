#pragma once

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// Stacks its object's children edge to edge by the sizes of their box colliders: a vertical list downwards with
// the first child centred on y = 0 and every left edge on x = 0, a horizontal one to the right with the first
// child centred on x = 0 and every top edge on y = 0. Children without a box collider (and, with hideInactive,
// inactive ones) take no place. Lays out at its start step, then every frame unless RunOnlyOnce, and whenever
// Reposition is set; the layout does not depend on the screen size. Owned by its scene object; main thread only.
class UIList : public engine::Component {
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };

    static void Reflect(engine::TypeBuilder<UIList>& type);

    Arrangement arrangement = Arrangement::Vertical;
    // Kept for scenes that set it; the list always moves its children at once.
    bool animateSmoothly = false;
    // Orders the children by name (letters compared without case first).
    bool sorted = false;
    bool hideInactive = true;
    bool mStarted = false;
    bool Reposition = false;
    bool RunOnlyOnce = true;

    // Lays the children out now; before the start step it only asks for a layout then.
    void OnReposition();

protected:
    void Start() override;
    void Update() override;
};

} // namespace BrightloomLib
