#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformRef.h"
#include "framework/Layout/ScreenSizeWatch.h"

#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// Where one object goes between the default and the widest screen ratio.
struct MoveRule {
    // Filled when the manager is created, from the object's local position then.
    engine::Vector3 DefaultLocalPosition;
    engine::Vector3 MaxLocalPosition;
    engine::TransformRef ObjectToMove;
};

// Moves each rule's object from its default local position (at DefaultScreenRatio, width / height, or less) to
// its MaxLocalPosition (at MaxScreenRatio or more), in proportion between. Places them when created and again in
// the first LateUpdate after each screen resize. The rules are set by code: scene files have no field kind for
// a list of records. Owned by its scene object; main thread only.
class ScreenRatioManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ScreenRatioManager>& type);

    float DefaultScreenRatio = 2.05f;
    float MaxScreenRatio = 2.165f;
    std::vector<MoveRule> MoveRules;

    void UpdatePositions();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    ScreenSizeWatch _screen;
};

} // namespace BrightloomLib
