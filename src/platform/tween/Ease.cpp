/*
 * Turns linear progress into eased progress. EvaluateEase settles the two ends itself and passes
 * the t strictly between them to Shape, which picks one formula per ease. The power, back and
 * elastic families build on an In form: Out is 1 - In(1 - t), and in-out joins two half-size
 * copies at t = 0.5. Bounce starts from its Out form instead.
 */
#include "platform/tween/Ease.h"

#include "platform/core/Math.h"

#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kHalfPi = Mathf::PI / 2;

float Overshoot(EaseParameters p) {
    return p.overshootOrAmplitude > 0 ? p.overshootOrAmplitude : kDefaultBackOvershoot;
}

// Four parabolas, each reaching 1 where it meets the next because n equals d * d. For t = 0.5 the
// second one applies: t becomes about -0.045, and the result is 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Penner's elastic: a damped sine whose amplitude is at least 1 so that it passes through the ends.
float InElastic(float t, EaseParameters p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float period = p.period > 0 ? p.period : kDefaultElasticPeriod;
    float amplitude = p.overshootOrAmplitude > 0 ? p.overshootOrAmplitude : kDefaultElasticAmplitude;
    float shift;
    if (amplitude < 1) {
        amplitude = 1;
        shift = period / 4;
    } else {
        // This shift makes the sine term equal 1 / amplitude at t = 1, so the curve arrives at 1;
        // asin needs an amplitude of at least 1. An amplitude of exactly 1 gives period / 4, as in
        // the other branch.
        shift = period / (2 * kPi) * std::asin(1 / amplitude);
    }
    t -= 1;
    return -(amplitude * std::pow(2.f, 10 * t) * std::sin((t - shift) * (2 * kPi) / period));
}

float InOutElastic(float t, EaseParameters p) {
    // The in-out form spreads one period over both halves, as the classic formula does.
    EaseParameters half = p;
    half.period = (p.period > 0 ? p.period : kDefaultElasticPeriod) * 1.5f;
    if (t < 0.5f) return 0.5f * InElastic(2 * t, half);
    // The second half is the first one mirrored; at t = 0.5 InElastic gets 1, so both halves meet
    // at 0.5.
    return 1 - 0.5f * InElastic(2 - 2 * t, half);
}

float InBack(float t, float s) {
    // Below zero until t passes s / (s + 1), about 0.63 with the default overshoot, then up to 1
    // at t = 1.
    return t * t * ((s + 1) * t - s);
}

float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i)
        r *= t;
    return r;
}
float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    return 1 - Power(1 - t, n);
}
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2 * t, n) / 2 : 1 - Power(2 - 2 * t, n) / 2;
}

float Shape(Ease ease, float t, EaseParameters p) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        // At t = 0 this would give 2^-10, about 0.001, so the exact ends depend on EvaluateEase.
        return std::pow(2.f, 10 * (t - 1));
    case Ease::OutExpo:
        return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::pow(2.f, 20 * t - 10) : 1 - 0.5f * std::pow(2.f, -20 * t + 10);
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt((2 - t) * t);
    case Ease::InOutCirc:
        return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t))
                        : 0.5f * (std::sqrt(-(2 * t - 3) * (2 * t - 1)) + 1);
    case Ease::InBack:
        return InBack(t, Overshoot(p));
    case Ease::OutBack:
        return 1 - InBack(1 - t, Overshoot(p));
    case Ease::InOutBack: {
        // Halving the height also halves the dip below 0. With the default, s grows from 1.70 to
        // about 2.59 and the dip of InBack from about 0.1 to 0.2, half of which is 0.1 again.
        const float s = Overshoot(p) * 1.525f;
        return t < 0.5f ? 0.5f * InBack(2 * t, s) : 1 - 0.5f * InBack(2 - 2 * t, s);
    }
    case Ease::InElastic:
        return InElastic(t, p);
    case Ease::OutElastic:
        return 1 - InElastic(1 - t, p);
    case Ease::InOutElastic:
        return InOutElastic(t, p);
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * (1 + OutBounce(2 * t - 1));
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

} // namespace

// Writing the first test as !(t > 0) also sends NaN to 0.
float EvaluateEase(Ease ease, float t, EaseParameters parameters) {
    // The ends are exact for every shape, so a finished tween lands on its end value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return Shape(ease, t, parameters);
}

std::string_view EaseName(Ease ease) {
    // The order must follow the enum, since the enum value is the index.
    static constexpr std::array<std::string_view, kEaseCount> names = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    const int index = static_cast<int>(ease);
    return index >= 0 && index < kEaseCount ? names[index] : std::string_view("Unknown");
}

} // namespace Engine
