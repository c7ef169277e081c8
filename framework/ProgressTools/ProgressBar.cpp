/*
 * Places and orders the widgets of a star row. DrawProgressItems points Root at the bar's own node
 * and lets the base class build there; the base calls the Init methods for each clone and
 * afterwards LayoutItems and LayoutProgressBar. LayoutItems works in the bar's local space while
 * LayoutProgressBar moves the whole bar, so a resized screen needs only the second, which
 * LateUpdate runs when the screen watch reports a change.
 */
#include "framework/ProgressTools/ProgressBar.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "framework/ProgressTools/ProgressSegment.h"
#include "framework/ProgressTools/ProgressStar.h"

namespace BrightloomLib {

void ProgressBar::Reflect(engine::TypeBuilder<ProgressBar>& type) {
    type.Field("ItemDepth", &ProgressBar::ItemDepth).NotReflected("_screen");
}

void ProgressBar::DrawProgressItems() {
    // Must be set before the base call, which empties Root and clones the new row under it;
    // anything else parented to this node is destroyed too.
    Root = &GetTransform();
    ProgressBarBase::DrawProgressItems();
}

void ProgressBar::LayoutItems() {
    if (ProgressItems.empty() || !ProgressItems.front())
        return;
    const float w0 = ProgressItems.front()->GetWidth();
    const float h0 = ProgressItems.front()->GetHeight();
    // With 4 segments, stars 100 wide and an offset of 0.5, the step is 150 and the five stars
    // land at -300, -150, 0, 150 and 300.
    float x = -(1 + XItemOffset) * w0 * static_cast<float>(ItemsCount) / 2;
    const float y = Layout == ProgressBarLayout::TopOfScreen ? -h0 / 2 : h0 / 2;
    for (const engine::Ref<ProgressItemBase>& item : ProgressItems) {
        if (!item)
            continue;
        item->GetTransform().SetLocalPosition({x, y, 0});
        x += (1 + XItemOffset) * item->GetWidth();
    }
    const int segmentWidth = static_cast<int>(2 * XItemPadding * w0);
    for (std::size_t i = 0; i < ProgressSegments.size() && i + 1 < ProgressItems.size(); ++i) {
        ProgressSegmentBase* segment = ProgressSegments[i].Get();
        if (!segment || !ProgressItems[i] || !ProgressItems[i + 1])
            continue;
        const engine::Vector3 left = ProgressItems[i]->GetTransform().LocalPosition();
        const engine::Vector3 right = ProgressItems[i + 1]->GetTransform().LocalPosition();
        segment->GetTransform().SetLocalPosition({(left.x + right.x) / 2, left.y, 0});
        segment->SetWidth(segmentWidth);
    }
}

void ProgressBar::LayoutProgressBar() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return;
    _screen.Mark();
    const float height = static_cast<float>(engine::Screen::Height());
    // At a height of 1000 and an offset of 0.02 this is 20 for the bottom edge and 980 for the
    // top.
    const float screenY =
        Layout == ProgressBarLayout::BottomOfScreen ? YScreenOffset * height : height - YScreenOffset * height;
    engine::Vector3 point = camera->ScreenToWorldPoint({0, screenY, 0});
    if (const engine::Transform* parent = GetTransform().Parent())
        point = parent->InverseTransformPoint(point);
    GetTransform().SetLocalPosition({0, point.y, 0});
}

void ProgressBar::LateUpdate() {
    if (_screen.Changed())
        LayoutProgressBar();
}

void ProgressBar::InitProgressSegment(ProgressSegmentBase& segment) {
    if (auto* flavour = dynamic_cast<ProgressSegment*>(&segment)) {
        // With ItemDepth 36 the layers are 34 for the whole bar, 35 for its filled part, 36 for
        // the empty star and 39 for the lit one.
        if (widgets::SpriteWidget* unmarked = flavour->Unmarked.Get())
            unmarked->Depth = ItemDepth - 2;
        if (widgets::SpriteWidget* marked = flavour->Marked.Get())
            marked->Depth = ItemDepth - 1;
    }
}

void ProgressBar::InitProgressItem(ProgressItemBase& item) {
    if (auto* star = dynamic_cast<ProgressStar*>(&item)) {
        if (widgets::SpriteWidget* background = star->Background.Get())
            background->Depth = ItemDepth;
        if (widgets::SpriteWidget* foreground = star->Foreground.Get())
            foreground->Depth = ItemDepth + 3;
    }
}

} // namespace BrightloomLib
