/*
 * Draws one segment's fill by changing the width of Marked over a bar of fixed width. SetWidth
 * gives the bar its length and moves Marked to its left end; FillProgress turns the overall
 * progress into a target width and runs a new storyboard towards it, stopping the one before. The
 * target is measured against Unmarked's width, so SetWidth has to come before a fill.
 */
#include "framework/ProgressTools/ProgressSegment.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/Animations/ValueAnimations.h"

#include <algorithm>
#include <memory>

namespace BrightloomLib {
namespace {

constexpr float FillSeconds = 0.5f;

} // namespace

void ProgressSegment::Reflect(engine::TypeBuilder<ProgressSegment>& type) {
    type.Field("Marked", &ProgressSegment::Marked)
        .Field("Unmarked", &ProgressSegment::Unmarked)
        .Lookup("_storyboard", &ProgressSegment::_storyboard);
}

void ProgressSegment::Start() {
    SetEmpty();
}

void ProgressSegment::SetEmpty() {
    if (widgets::SpriteWidget* marked = Marked.Get())
        marked->Width = 1;
}

void ProgressSegment::SetWidth(int width) {
    widgets::SpriteWidget* unmarked = Unmarked.Get();
    widgets::SpriteWidget* marked = Marked.Get();
    if (!unmarked || !marked)
        return;
    unmarked->Width = width;
    const engine::Vector3 bar = unmarked->GetTransform().LocalPosition();
    marked->GetTransform().SetLocalPosition({bar.x - static_cast<float>(width) / 2, bar.y, bar.z});
}

// For a bar 64 wide with index 2, progress 2.5 gives 0.5 x 64 = 32; progress 4 is capped at 64 and
// progress 1 ends at 0.
void ProgressSegment::FillProgress(float progress, std::function<void()> completed, bool animate) {
    widgets::SpriteWidget* unmarked = Unmarked.Get();
    widgets::SpriteWidget* marked = Marked.Get();
    if (!unmarked || !marked)
        return;
    // Below zero the segment is not reached yet; a negative width would draw mirrored.
    const int width = std::max(
        0, static_cast<int>(std::min(1.f, progress - CountMarketStarsBefore) * static_cast<float>(unmarked->Width)));
    // An emptied segment is 1 wide, so a first fill to width 0 still counts as a change and runs
    // `completed`.
    if (width == marked->Width)
        return;
    // Two running storyboards would both write Marked's width.
    if (Storyboard* previous = _storyboard.Get()) {
        previous->IsDestroyOnStop = true;
        previous->Stop();
    }
    auto fill = std::make_shared<DoubleAnimation>();
    // Starts at the present width, so an interrupted fill goes on from where it stands.
    fill->From = static_cast<float>(marked->Width);
    fill->To = static_cast<float>(width);
    fill->Duration = engine::TimeSpan::FromSeconds(animate ? FillSeconds : 0);
    const engine::Ref<widgets::SpriteWidget> target(marked);
    fill->Tick.Add([target](const engine::Boxed& value) {
        if (widgets::SpriteWidget* sprite = target.Get())
            sprite->Width = static_cast<int>(value.As<float>());
    });
    Storyboard& storyboard = GetSceneObject().AddComponent<Storyboard>();
    storyboard.Children.push_back(fill);
    storyboard.Completed.Add([completed = std::move(completed)](engine::Object*, const engine::EventArgs&) {
        if (completed)
            completed();
    });
    _storyboard = &storyboard;
    storyboard.Begin();
}

} // namespace BrightloomLib
