#pragma once

#include "engine/core/Ref.h"
#include "framework/Animations/Storyboard.h"
#include "framework/ProgressTools/ProgressSegmentBase.h"
#include "widgets/core/SpriteWidget.h"

namespace BrightloomLib {

// The widget flavour of a segment: Unmarked is the whole bar, Marked the filled part over it, which grows from the
// bar's left end (give it a left pivot). A fill runs a storyboard on the width of Marked.
class ProgressSegment : public ProgressSegmentBase {
public:
    static void Reflect(engine::TypeBuilder<ProgressSegment>& type);

    engine::Ref<widgets::SpriteWidget> Marked;
    engine::Ref<widgets::SpriteWidget> Unmarked;

    void SetEmpty() override;
    // A segment not reached yet is drawn with an empty filled part (width 0).
    void FillProgress(float progress, std::function<void()> completed, bool animate) override;
    void SetWidth(int width) override;

protected:
    void Start() override;

private:
    engine::Ref<Storyboard> _storyboard;
};

} // namespace BrightloomLib
