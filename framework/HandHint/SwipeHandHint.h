#pragma once

#include "framework/HandHint/HandHintBase.h"

namespace BrightloomLib {

// Swipes from the start point in one of four directions: the clip swipes to the right, and the hint turns or
// mirrors its own object for the others. "hand_swipe" calls Finished at its end.
class SwipeHandHint : public HandHintBase {
public:
    enum class SwipeDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    static void Reflect(engine::TypeBuilder<SwipeHandHint>& type);

    SwipeDirection Direction = SwipeDirection::LeftToRight;

    void Init(engine::Vector2 from, SwipeDirection direction, bool isLocalPosition);
    void Play() override;
    void Stop() override;

    // Animation event.
    void Finished();
};

} // namespace BrightloomLib
