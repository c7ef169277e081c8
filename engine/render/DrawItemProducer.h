#pragma once

#include "engine/render/DrawList.h"

namespace engine {

// Something that puts quads on screen each frame (the widget root). The Renderer calls it once per frame in
// the Render phase, in the order producers were added.
class DrawItemProducer {
public:
    virtual ~DrawItemProducer() = default;
    virtual void CollectDrawItems(DrawList& list) = 0;
};

} // namespace engine
