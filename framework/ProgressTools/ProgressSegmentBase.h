#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// One bar segment between two stars of a progress bar, filled from the left as the progress passes it.
class ProgressSegmentBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ProgressSegmentBase>& type);

    // The segment's index: how many segments come before it.
    float CountMarketStarsBefore = 0;

    virtual void SetEmpty() = 0;
    // Shows `progress`, counted in segments (2.5: two full segments and half of the third). When this segment's
    // filled width changes, `completed` runs once after the change (animated when `animate`); else never.
    virtual void FillProgress(float progress, std::function<void()> completed, bool animate) = 0;
    virtual void SetWidth(int width) = 0;
};

} // namespace BrightloomLib
