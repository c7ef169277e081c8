/*
 * Builds a row of stars and segments from two templates and shows progress on it.
 * DrawProgressItems clears Root, clones and initialises the parts, lays them out through the
 * subclass and resets the count of lit stars; FillProgress does nothing until there are stars. A
 * fill sets the stars already settled at once, then hands each segment the progress in segment
 * units with a shared callback that lights the new stars. ItemsAlreadyMarked carries the last star
 * reached from one fill to the next.
 */
#include "framework/ProgressTools/ProgressBarBase.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"

#include <cmath>

namespace BrightloomLib {
namespace {

// A clone of the template's object under `root` at scale one; the clone's component at the template's place.
template <class T>
T* CloneUnder(const T& templateComponent, engine::Transform* root) {
    T* clone = SceneObjectExtendetMethods::AddChildByComponent(root ? &root->GetSceneObject() : nullptr,
                                                               &templateComponent, true);
    if (clone)
        clone->GetTransform().SetLocalScale({1, 1, 1});
    return clone;
}

} // namespace

void ProgressBarBase::Reflect(engine::TypeBuilder<ProgressBarBase>& type) {
    type.Field("ItemsCount", &ProgressBarBase::ItemsCount)
        .Field("XItemOffset", &ProgressBarBase::XItemOffset)
        .Field("XItemPadding", &ProgressBarBase::XItemPadding)
        .Field("YScreenOffset", &ProgressBarBase::YScreenOffset)
        .Field("Layout", &ProgressBarBase::Layout)
        .Field("ProgressItemTemplate", &ProgressBarBase::ProgressItemTemplate)
        .Field("ProgressSegmentTemplate", &ProgressBarBase::ProgressSegmentTemplate)
        .Lookup("ProgressItems", &ProgressBarBase::ProgressItems)
        .Lookup("ProgressSegments", &ProgressBarBase::ProgressSegments)
        .NotReflected("ItemsAlreadyMarked")
        .Field("Root", &ProgressBarBase::Root);
}

void ProgressBarBase::InitProgressSegment(ProgressSegmentBase&) {}

void ProgressBarBase::InitProgressItem(ProgressItemBase&) {}

void ProgressBarBase::DrawProgressItems() {
    DestroyProgress();
    if (ItemsCount <= 0) {
        engine::Log::Error("ProgressBar: incorrect ItemsCount ('" + GetSceneObject().Path() + "')");
        return;
    }
    InitItems();
    LayoutItems();
    LayoutProgressBar();
    ItemsAlreadyMarked = 0;
}

void ProgressBarBase::InitItems() {
    ProgressItems.clear();
    ProgressSegments.clear();
    const ProgressSegmentBase* segmentTemplate = ProgressSegmentTemplate.Get();
    const ProgressItemBase* itemTemplate = ProgressItemTemplate.Get();
    // If either template is missing both lists stay empty, and a later fill returns at once.
    if (!segmentTemplate || !itemTemplate) {
        engine::Log::Error("ProgressBar '" + GetSceneObject().Path() + "' needs its star and segment templates");
        return;
    }
    for (int i = 0; i < ItemsCount; ++i) {
        ProgressSegmentBase* segment = CloneUnder(*segmentTemplate, Root.Get());
        InitProgressSegment(*segment);
        // A segment subtracts this index from the progress to get its own share, so it must match
        // the position in ProgressSegments.
        segment->CountMarketStarsBefore = static_cast<float>(i);
        segment->SetEmpty();
        ProgressSegments.emplace_back(segment);
    }
    for (int i = 0; i <= ItemsCount; ++i) {
        ProgressItemBase* item = CloneUnder(*itemTemplate, Root.Get());
        // Both flags go in before SetEmpty, because a star may choose its empty look by them:
        // ProgressStar stays lit when first and uses another sprite when last.
        item->SetIsFirst(i == 0);
        item->SetIsLast(i == ItemsCount);
        InitProgressItem(*item);
        item->SetEmpty();
        ProgressItems.emplace_back(item);
    }
}

void ProgressBarBase::DestroyProgress() {
    if (engine::Transform* root = Root.Get())
        SceneObjectExtendetMethods::RemoveAllChild(&root->GetSceneObject());
}

void ProgressBarBase::FillProgress(float progress, bool animateNewItems) {
    const engine::Transform* root = Root.Get();
    // An inactive bar ignores the fill and leaves ItemsAlreadyMarked as it was, so the next
    // accepted fill continues from the old star.
    if (ProgressItems.empty() || !GetSceneObject().ActiveSelf() || !root || !root->GetSceneObject().ActiveSelf())
        return;
    const auto target = static_cast<std::uint16_t>(std::floor(static_cast<float>(ItemsCount) * progress));
    // Copied because ItemsAlreadyMarked moves to target when this call ends, while a callback that
    // runs later still needs the old value.
    const std::size_t alreadyMarked = ItemsAlreadyMarked;
    for (std::size_t i = 0; i <= alreadyMarked && i < ProgressItems.size(); ++i)
        if (ProgressItemBase* item = ProgressItems[i].Get())
            item->SetFill();
    // Comes after the lighting loop so that falling progress wins: going from star 3 to star 1,
    // stars 0 to 3 are lit first, then 2 onwards are emptied.
    for (std::size_t i = static_cast<std::size_t>(target) + 1; i < ProgressItems.size(); ++i)
        if (ProgressItemBase* item = ProgressItems[i].Get())
            item->SetEmpty();
    const engine::Ref<ProgressBarBase> self(this);
    const auto lightNewItems = [self, alreadyMarked, target, animateNewItems] {
        if (!self)
            return;
        for (std::size_t i = alreadyMarked + 1; i <= target && i < self->ProgressItems.size(); ++i) {
            ProgressItemBase* item = self->ProgressItems[i].Get();
            if (!item)
                continue;
            if (animateNewItems)
                item->AnimateFill();
            else
                item->SetFill();
        }
    };
    // With 5 segments and a progress of 0.5 each receives 2.5: two fill up, the third fills half,
    // and stars 1 and 2 are lit from the callback.
    for (const engine::Ref<ProgressSegmentBase>& ref : ProgressSegments)
        if (ProgressSegmentBase* segment = ref.Get())
            segment->FillProgress(static_cast<float>(ItemsCount) * progress, lightNewItems, animateNewItems);
    ItemsAlreadyMarked = target;
}

void ProgressBarBase::FillProgress(int markedItems, bool animateNewItems) {
    // The casts keep 2 of 5 from becoming 0 in an integer division and select the float overload.
    FillProgress(static_cast<float>(markedItems) / static_cast<float>(ItemsCount), animateNewItems);
}

} // namespace BrightloomLib
