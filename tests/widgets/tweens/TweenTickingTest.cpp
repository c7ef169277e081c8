/*
 * Checks how running tweens affect the idle time the engine reports: 0 while one is running,
 * infinity once it has ended or its object is inactive. One object carries first a fade, then a
 * spring.
 */
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Panel.h"
#include "widgets/tweens/AlphaTween.h"
#include "widgets/tweens/SpringPosition.h"

#include <gtest/gtest.h>
#include <limits>

namespace widgets {
namespace {

constexpr double Never = std::numeric_limits<double>::infinity();

// A running tween needs every frame; a finished or disabled one lets the frame loop sleep.
TEST(TweenTicking, ARunningTweenKeepsFramesComingUntilItEnds) {
    engine::Engine engine;
    engine::SceneObject& object = engine::SceneObject::Create("Faded");
    object.AddComponent<Panel>();
    AlphaTween::Begin(object, 0.25f, 0.f);
    EXPECT_EQ(engine.IdleSeconds(), 0);
    // Twenty frames must cover the 0.25 s fade, so a default frame has to last at least 12.5 ms.
    engine.RunFrames(20);
    EXPECT_EQ(engine.IdleSeconds(), Never);

    SpringPosition& spring = SpringPosition::Begin(object, {100.f, 0.f, 0.f}, 10.f);
    engine.RunFrames(1);
    EXPECT_EQ(engine.IdleSeconds(), 0);
    // No frame runs between the switch and the check, so the idle time has to follow the active
    // state directly.
    object.SetActive(false);
    EXPECT_EQ(engine.IdleSeconds(), Never) << "paused with its object";
    object.SetActive(true);
    while (spring.IsRunning())
        engine.RunFrames(1);
    EXPECT_EQ(engine.IdleSeconds(), Never);
}

} // namespace
} // namespace widgets
