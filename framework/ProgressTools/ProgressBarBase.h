#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformRef.h"
#include "framework/ProgressTools/ProgressBarLayout.h"
#include "framework/ProgressTools/ProgressItemBase.h"
#include "framework/ProgressTools/ProgressSegmentBase.h"

#include <cstdint>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// A row of ItemsCount + 1 stars joined by ItemsCount bar segments near a screen edge. A fill fills the segments
// (optionally animated) and, once a segment has changed, lights the stars newly reached; the first star is always
// lit. The flavour places the row and the bar. Main thread only.
class ProgressBarBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ProgressBarBase>& type);

    int ItemsCount = 0;
    // The gap between neighbouring stars, as a part of a star's width.
    float XItemOffset = 0.4f;
    // A segment is 2 x this x a star's width wide.
    float XItemPadding = 0.32f;
    // The bar's distance from its screen edge, as a part of the screen height.
    float YScreenOffset = 0.02f;
    ProgressBarLayout Layout = ProgressBarLayout::TopOfScreen;
    engine::Ref<ProgressItemBase> ProgressItemTemplate;
    engine::Ref<ProgressSegmentBase> ProgressSegmentTemplate;
    // Left to right.
    std::vector<engine::Ref<ProgressItemBase>> ProgressItems;
    std::vector<engine::Ref<ProgressSegmentBase>> ProgressSegments;
    // The last star the previous fill lit.
    std::uint16_t ItemsAlreadyMarked = 0;
    engine::TransformRef Root;

    virtual void LayoutItems() = 0;
    virtual void LayoutProgressBar() = 0;
    virtual void InitProgressSegment(ProgressSegmentBase& segment);
    virtual void InitProgressItem(ProgressItemBase& item);
    // Builds the bar from scratch, every star empty but the first; ItemsCount 0 or less is logged and builds nothing.
    virtual void DrawProgressItems();
    virtual void InitItems();
    // Destroys every child of Root.
    virtual void DestroyProgress();
    // Shows a progress of 0..1: the stars up to floor(ItemsCount x progress) end up lit, the new ones once the
    // segments have filled (zooming with their sound when `animateNewItems`).
    virtual void FillProgress(float progress, bool animateNewItems);
    // FillProgress(markedItems / ItemsCount).
    virtual void FillProgress(int markedItems, bool animateNewItems);
};

} // namespace BrightloomLib
