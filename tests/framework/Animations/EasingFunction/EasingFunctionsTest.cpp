/*
 * Checks easing functions by their values at chosen progress points. Most run through
 * FunctionAndMode, which applies the easing mode to the curve, while the bounce arcs are checked
 * on the static BounceOut directly. Exact comparison is kept for end points, and the other checks
 * allow a rounding error.
 */
#include "framework/Animations/EasingFunction/EasingFunctions.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace BrightloomLib {
namespace {

// Returns the base type so different easings fit one table. The setup callback gets the concrete
// type, because members such as Power cannot be reached through the base pointer.
template <class T>
std::unique_ptr<EasingFunctionBase> Make(EasingMode mode, std::function<void(T&)> setup = {}) {
    auto easing = std::make_unique<T>();
    easing->SetEasingMode(mode);
    if (setup)
        setup(*easing);
    return easing;
}

TEST(EasingFunctions, ValuesAtKnownPoints) {
    struct Case {
        const char* Name;
        std::unique_ptr<EasingFunctionBase> Easing;
        float Progress;
        float Expected;
    };
    // Easing out mirrors easing in: quadratic at 0.5 gives 0.25 in and 1 - 0.25 = 0.75 out. A
    // PowerEase with its default Power gives 1 even at progress 0.
    Case cases[] = {
        {"linear in", Make<Linear>(EasingMode::EaseIn), 0.3f, 0.3f},
        {"linear out", Make<Linear>(EasingMode::EaseOut), 0.3f, 0.3f},
        {"linear in-out below half", Make<Linear>(EasingMode::EaseInOut), 0.3f, 0.3f},
        {"linear in-out at half", Make<Linear>(EasingMode::EaseInOut), 0.5f, 0.5f},
        {"linear out-in above half", Make<Linear>(EasingMode::EaseOutIn), 0.8f, 0.8f},
        {"quadratic in", Make<QuadraticEase>(EasingMode::EaseIn), 0.5f, 0.25f},
        {"quadratic out", Make<QuadraticEase>(EasingMode::EaseOut), 0.5f, 0.75f},
        {"cubic in", Make<CubicEase>(EasingMode::EaseIn), 0.5f, 0.125f},
        {"quartic in", Make<QuarticEase>(EasingMode::EaseIn), 0.5f, 0.0625f},
        {"quintic in", Make<QuinticEase>(EasingMode::EaseIn), 0.5f, 0.03125f},
        {"power default at 0", Make<PowerEase>(EasingMode::EaseIn), 0.0f, 1.0f},
        {"power default at 0.7", Make<PowerEase>(EasingMode::EaseIn), 0.7f, 1.0f},
        {"power 2", Make<PowerEase>(EasingMode::EaseIn, [](PowerEase& e) { e.Power = 2; }), 0.5f, 0.25f},
        {"sine in at 1", Make<SineEase>(EasingMode::EaseIn), 1.0f, 1.0f},
        {"circle in at 1", Make<CircleEase>(EasingMode::EaseIn), 1.0f, 1.0f},
        {"exponential at 0", Make<ExponentialEase>(EasingMode::EaseIn), 0.0f, 0.0f},
        {"exponential at 1", Make<ExponentialEase>(EasingMode::EaseIn), 1.0f, 1.0f},
        {"elastic at 1", Make<ElasticEase>(EasingMode::EaseIn), 1.0f, 1.0f},
        {"bounce at 0", Make<BounceEase>(EasingMode::EaseIn), 0.0f, 0.0f},
        {"bounce at 1", Make<BounceEase>(EasingMode::EaseIn), 1.0f, 1.0f},
        {"bounce out at 1", Make<BounceEase>(EasingMode::EaseOut), 1.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.Easing->FunctionAndMode(c.Progress), c.Expected) << c.Name;
}

// EXPECT_EQ and not EXPECT_FLOAT_EQ, which would accept a value a few rounding steps away from 0
// or 1.
TEST(EasingFunctions, ExactEndsAreExact) {
    ExponentialEase exponential;
    ElasticEase elastic;
    EXPECT_EQ(exponential.FunctionAndMode(0.0f), 0.0f);
    EXPECT_EQ(exponential.FunctionAndMode(1.0f), 1.0f);
    EXPECT_EQ(elastic.FunctionAndMode(1.0f), 1.0f);
}

TEST(EasingFunctions, BackDipsBelowZeroInAndOvershootsOut) {
    BackEase back;
    // Starts above the curve's low values so that the search always finds a point; the sweep goes
    // in steps of 0.001.
    float minimum = 1, minimumAt = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float p = i / 1000.0f;
        if (const float e = back.FunctionAndMode(p); e < minimum) {
            minimum = e;
            minimumAt = p;
        }
    }
    EXPECT_NEAR(minimum, -0.1f, 0.005f);
    EXPECT_NEAR(minimumAt, 0.42f, 0.02f);
    back.SetEasingMode(EasingMode::EaseOut);
    // Mirrored as 1 - f(1 - p), progress 0.6 reads the dip at 0.4 and lands near 1.1.
    EXPECT_GT(back.FunctionAndMode(0.6f), 1.0f);
}

TEST(EasingFunctions, BounceOutFollowsItsFourArcs) {
    struct Case {
        float U;
        float Expected;
    };
    // One point on each arc. At 0.5 the offset from 1.5 / 2.75 is about -0.0455, which gives
    // 0.015625 + 0.75 = 0.765625.
    const Case cases[] = {{0.2f, 7.5625f * 0.04f},
                          {0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
                          {0.8f, 7.5625f * (0.8f - 2.25f / 2.75f) * (0.8f - 2.25f / 2.75f) + 0.9375f},
                          {0.95f, 7.5625f * (0.95f - 2.625f / 2.75f) * (0.95f - 2.625f / 2.75f) + 0.984375f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BounceEase::BounceOut(c.U), c.Expected) << c.U;
}

TEST(EasingFunctions, CurveEaseEvaluatesItsCurve) {
    CurveEase easing;
    // The curve runs from (0, 0) to (1, 2), so 0.25 gives 0.5. Progress 2 lies past the last key
    // and gives its value 2, not 4.
    easing.Curve = engine::AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_FLOAT_EQ(easing.FunctionAndMode(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(easing.FunctionAndMode(2.0f), 2.0f);
}

} // namespace
} // namespace BrightloomLib
