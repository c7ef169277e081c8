/*
 * Plays a swipe at one spot: the moved node gives the place, and the hint's own transform gives
 * the direction by mirroring or turning the same clip. No storyboard takes part, so the swipe's
 * motion comes from "hand_swipe" alone, and Finished or Stop clears the animating state.
 */
#include "framework/HandHint/SwipeHandHint.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace BrightloomLib {

void SwipeHandHint::Reflect(engine::TypeBuilder<SwipeHandHint>& type) {
    type.Field("Direction", &SwipeHandHint::Direction).Method("Finished", &SwipeHandHint::Finished);
}

void SwipeHandHint::Init(engine::Vector2 from, SwipeDirection direction, bool isLocalPosition) {
    HandHintBase::Init(from, isLocalPosition);
    Direction = direction;
}

void SwipeHandHint::Play() {
    SetIsAnimating(true);
    UpdateInitPosition();
    UpdatePosition(MovedNode(), InitPosition);
    // From the unturned, unmirrored hand, so a second Play in another direction starts clean.
    engine::Transform& own = GetTransform();
    engine::Vector3 angles = own.LocalEulerAngles();
    // Only z is reset; the object's x and y angles are kept and passed on below.
    angles.z = 0;
    own.SetLocalEulerAngles(angles);
    own.SetLocalScale(engine::Vector3::One());
    switch (Direction) {
    case SwipeDirection::LeftToRight:
        own.SetLocalScale({1, 1, 1});
        break;
    case SwipeDirection::RightToLeft:
        // Mirroring takes a point at x = 2 to x = -2, so the rightward motion runs left.
        own.SetLocalScale({-1, 1, 1});
        break;
    case SwipeDirection::BottomToTop:
        // A quarter turn takes the clip's direction (1, 0) to (0, 1), which is up; -90 below takes
        // it to (0, -1).
        own.SetLocalEulerAngles({angles.x, angles.y, 90});
        break;
    case SwipeDirection::TopToBottom:
        own.SetLocalEulerAngles({angles.x, angles.y, -90});
        break;
    }
    PlayState("hand_swipe");
}

void SwipeHandHint::Stop() {
    SetIsAnimating(false);
    PlayState("Idle");
}

void SwipeHandHint::Finished() {
    SetIsAnimating(false);
}

} // namespace BrightloomLib
