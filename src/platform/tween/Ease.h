#pragma once

#include <array>
#include <string_view>

namespace Engine {

// The standard easing shapes. Each maps 0 to 0 and 1 to 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
inline constexpr float kDefaultBackOvershoot = 1.70158f;
inline constexpr float kDefaultElasticAmplitude = 1.f;
inline constexpr float kDefaultElasticPeriod = 0.3f;

// The shaping values of an ease; zero or less means the ease's own default.
struct EaseParameters {
    float overshootOrAmplitude = 0; // Back: overshoot; Elastic: amplitude
    float period = 0;               // Elastic only, as a fraction of the duration
};

// Eased progress for t in [0, 1].
float EvaluateEase(Ease ease, float t, EaseParameters parameters = {});
std::string_view EaseName(Ease ease);

} // namespace Engine
