/*
 * Checks the pure functions that tweens are built on: the named eases, keyframed animation curves
 * and colour gradients. The eases are compared with a table of known values at two inner points
 * and are then sampled densely, to bound how far each family leaves 0..1. Curves and gradients are
 * built from small sets of keys whose results can be worked out by hand, including times outside
 * the keys and objects without any keys.
 */
#include "platform/tween/Ease.h"

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Gradient.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

namespace {

// One row per ease. For example, InOutQuad is 2t^2 in its first half, which gives 2 * 0.0625 =
// 0.125 at a quarter, while InOutCubic is 4t^3 and gives 0.0625.
struct EaseCase {
    Ease ease;
    // Every InOut ease gives 0.5 here, so for those rows only the quarter value tells one curve
    // from another.
    float atHalf;
    float atQuarter; // off the middle, where a mirrored ease no longer gives the same value
};

// Values at t = 0.5 and t = 0.25 worked out from the closed forms.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.5f, 0.25f},
    {Ease::InSine, 0.2928932f, 0.07612047f},
    {Ease::OutSine, 0.7071068f, 0.3826834f},
    {Ease::InOutSine, 0.5f, 0.1464466f},
    {Ease::InQuad, 0.25f, 0.0625f},
    {Ease::OutQuad, 0.75f, 0.4375f},
    {Ease::InOutQuad, 0.5f, 0.125f},
    {Ease::InCubic, 0.125f, 0.015625f},
    {Ease::OutCubic, 0.875f, 0.578125f},
    {Ease::InOutCubic, 0.5f, 0.0625f},
    {Ease::InQuart, 0.0625f, 0.00390625f},
    {Ease::OutQuart, 0.9375f, 0.6835938f},
    {Ease::InOutQuart, 0.5f, 0.03125f},
    {Ease::InQuint, 0.03125f, 0.0009765625f},
    {Ease::OutQuint, 0.96875f, 0.7626953f},
    {Ease::InOutQuint, 0.5f, 0.015625f},
    {Ease::InExpo, 0.03125f, 0.005524272f},
    {Ease::OutExpo, 0.96875f, 0.8232233f},
    {Ease::InOutExpo, 0.5f, 0.015625f},
    {Ease::InCirc, 0.1339746f, 0.03175416f},
    {Ease::OutCirc, 0.8660254f, 0.6614378f},
    {Ease::InOutCirc, 0.5f, 0.0669873f},
    {Ease::InBack, -0.0876975f, -0.06413656f},
    {Ease::OutBack, 1.0876975f, 0.8174097f},
    {Ease::InOutBack, 0.5f, -0.09968184f},
    {Ease::InElastic, -0.015625f, -0.005524272f},
    {Ease::OutElastic, 1.015625f, 0.9116117f},
    {Ease::InOutElastic, 0.5f, 0.01196944f},
    {Ease::InBounce, 0.234375f, 0.02734375f},
    {Ease::OutBounce, 0.765625f, 0.4726562f},
    {Ease::InOutBounce, 0.5f, 0.1171875f},
};

struct Range {
    float min, max;
};

// Evaluates 2001 evenly spaced points, both ends included, and keeps the extremes. A true peak may
// fall between two points, so the result can lie slightly inside the real range.
Range Sampled(Ease ease, EaseParameters parameters = {}) {
    // The limits start the wrong way round so that the first sample replaces both.
    Range r{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (int i = 0; i <= 2000; ++i) {
        const float v = EvaluateEase(ease, static_cast<float>(i) / 2000.f, parameters);
        r.min = std::min(r.min, v);
        r.max = std::max(r.max, v);
    }
    return r;
}

} // namespace

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndPassesItsMidpointAndItsQuarter) {
    // Compares counts only: an ease added to the enum without a row fails here, before the table
    // is walked.
    ASSERT_EQ(std::size(kEaseCases), static_cast<std::size_t>(kEaseCount)) << "a case for every ease";
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(EaseName(c.ease));
        // The ends are compared exactly because a finished tween must land on its end value; the
        // inner points get a tolerance for the rounded table.
        EXPECT_EQ(EvaluateEase(c.ease, 0.f), 0.f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.f), 1.f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.atQuarter, 1e-5f);
    }
}

TEST(EaseTest, BackOvershootsByItsParameterElasticAndBounceStayInTheirRanges) {
    EXPECT_LT(Sampled(Ease::InBack).min, -0.09f);
    EXPECT_GT(Sampled(Ease::OutBack).max, 1.09f);
    EXPECT_LT(Sampled(Ease::InOutBack).min, -0.09f);
    EXPECT_GT(Sampled(Ease::InOutBack).max, 1.09f);
    // The 3 replaces the default overshoot. For elastic eases further down, the same first
    // parameter acts as the amplitude.
    EXPECT_GT(Sampled(Ease::OutBack, {3}).max, Sampled(Ease::OutBack).max + 0.1f)
        << "overshoot 3 goes further";

    const Range in = Sampled(Ease::InElastic), out = Sampled(Ease::OutElastic),
                inOut = Sampled(Ease::InOutElastic);
    // The bounds come in pairs, one to show that the swing happens and a looser one to cap it.
    EXPECT_GE(in.min, -0.4f);
    EXPECT_LT(in.min, -0.3f);
    EXPECT_LE(in.max, 1.f);
    EXPECT_GE(out.min, 0.f);
    EXPECT_GT(out.max, 1.3f);
    EXPECT_LE(out.max, 1.4f);
    EXPECT_GE(inOut.min, -0.15f);
    EXPECT_LE(inOut.max, 1.15f);
    EXPECT_GT(Sampled(Ease::OutElastic, {1.3f}).max, out.max) << "a larger amplitude swings further";

    for (Ease bounce : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
        const Range r = Sampled(bounce);
        EXPECT_GE(r.min, 0.f) << EaseName(bounce);
        EXPECT_LE(r.max, 1.f) << EaseName(bounce);
    }
    // The plain shapes never leave 0..1 and only rise.
    for (Ease e :
         {Ease::Linear, Ease::InOutSine, Ease::OutQuad, Ease::InOutCubic, Ease::OutExpo, Ease::InCirc}) {
        // Starting from 0 also makes the first comparison fail for an ease that dips below zero.
        float previous = 0;
        for (int i = 1; i <= 100; ++i) {
            const float v = EvaluateEase(e, i / 100.f);
            EXPECT_GE(v, previous) << EaseName(e);
            previous = v;
        }
    }
}

TEST(AnimationCurveTest, HermiteSegmentsLikeAnEditorCurveAndWrapOutsideTheKeys) {
    // The line runs from (0, 0) to (2, 4), a slope of 2, so time 0.5 gives 1.
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.f, 1e-5f);
    EXPECT_EQ(line.Evaluate(-1.f), 0.f) << "clamped before the first key";
    EXPECT_EQ(line.Evaluate(5.f), 4.f) << "clamped after the last key";

    const AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, 1e-6f); // 3t^2 - 2t^3
    EXPECT_NEAR(s.Evaluate(0.5f), 0.5f, 1e-6f);

    // Up and back down, with a slope at the peak; keys given out of order are sorted.
    AnimationCurve bump({{1, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 1, 2, 2}});
    EXPECT_EQ(bump.keys().front().time, 0.f);
    EXPECT_NEAR(bump.Evaluate(0.5f), 1.f, 1e-6f);
    // A quarter is half way through the segment from 0 to 0.5. There h01 is 0.5 and h11 is -0.125,
    // so the result is 0.5 - 0.125 * 0.5 * 2 = 0.375.
    EXPECT_NEAR(bump.Evaluate(0.25f), 0.5f - 0.125f * 0.5f * 2, 1e-5f); // h01 + h11 * span * in

    bump.postWrapMode = CurveWrap::Loop;
    // Looping takes 1.5 back to 0.5, the peak. With PingPong below, 1.25 is reflected to 2 - 1.25
    // = 0.75.
    EXPECT_NEAR(bump.Evaluate(1.5f), 1.f, 1e-5f);
    bump.postWrapMode = CurveWrap::PingPong;
    EXPECT_NEAR(bump.Evaluate(1.25f), bump.Evaluate(0.75f), 1e-5f);

    AnimationCurve step({{0, 0, 0, std::numeric_limits<float>::infinity()}, {1, 1, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 0.f) << "an infinite tangent holds the value";
    EXPECT_EQ(step.Evaluate(1.f), 1.f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.f);
}

TEST(GradientTest, ColourAndAlphaKeysBlendOrHoldAndClampOutside) {
    // Colour and alpha have separate key lists, with the time last in each key. At 0.25 the alpha
    // lies half way between 1 and 0.5, hence 0.75, while the colour is still on its single blend
    // from red to blue.
    Gradient g({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0.5f, 0.5f}, {0, 1}});
    const Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-6f);
    EXPECT_NEAR(g.Evaluate(0.25f).a, 0.75f, 1e-6f);
    EXPECT_EQ(g.Evaluate(-3.f), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(7.f), Color(0, 0, 1, 0));

    g.mode = GradientMode::Fixed;
    // At 0.4 the next colour key is the blue one at 1, but the next alpha key is the one at 0.5,
    // so each list is searched on its own.
    EXPECT_EQ(g.Evaluate(0.4f).b, 1.f) << "fixed takes the next key's colour";
    EXPECT_EQ(g.Evaluate(0.4f).a, 0.5f);

    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
    const Gradient between = Gradient::Between(Color(0, 0, 0, 0), Color(1, 1, 1, 1));
    EXPECT_NEAR(between.Evaluate(0.25f).g, 0.25f, 1e-6f);
    EXPECT_NEAR(between.Evaluate(0.25f).a, 0.25f, 1e-6f);
}
