/*
 * Computes blend weights from progress with stateless functions and looks them up by name. Find
 * scans one table and hands out the bare function; Evaluate first forces its input into 0..1, then
 * calls what Find returned. The curves themselves do not clamp, so a caller that keeps a pointer
 * from Find must keep t in range itself.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves swing outside 0..1: with this value InBack dips to about -0.1 near
// t = 0.42.
constexpr float kBack = 1.70158f;

float Linear(float t) { return t; }

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
// Both halves must meet at t = 0.5, where each gives 0.5. At 0.75 the second half gives 1 - 0.5 *
// 0.5 / 2 = 0.875. The other InOut powers are joined the same way.
float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f; }

float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { return 1.0f - std::pow(1.0f - t, 3.0f); }
float InOutCubic(float t) { return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f; }

float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) { return 1.0f - std::pow(1.0f - t, 4.0f); }
float InOutQuart(float t) { return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f; }

float InQuint(float t) { return std::pow(t, 5.0f); }
float OutQuint(float t) { return 1.0f - std::pow(1.0f - t, 5.0f); }
float InOutQuint(float t) {
    return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
}

float InSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float OutSine(float t) { return std::sin(t * kPi / 2.0f); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1.0f) / 2.0f; }

// The power never reaches zero: at t = 0 it would give 2^-10, about 0.001, so the end is pinned.
// OutExpo pins t = 1 for the same reason.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

// Needs t no greater than 1, or the square root gets a negative number and yields NaN.
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                    : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
}

float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    // Each half is drawn at half height, which would halve the swing; the larger factor brings it
    // back to about 0.1.
    const float c = kBack * 1.525f;
    return t < 0.5f ? (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                    : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
}

// A period of 0.3 of the move, starting a quarter period late, as the classic elastic curves do.
float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}
float OutElastic(float t) {
    // The pinned ends matter at t = 1, where the decaying sine would still leave about 0.0005
    // above the target.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // One period is 4.5 / 20 = 0.225 of the move. The 11.125 puts the sine at -1 when t = 0.5, so
    // both halves give 0.5 there.
    const float c = 2.0f * kPi / 4.5f;
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                    : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f + 1.0f;
}

float OutBounce(float t) {
    // Since n equals d * d, each of the four parabolas reaches 1 where it meets the next. The
    // subtracted offset centres an arc and the added constant is its lowest point: t = 0.5 falls
    // in the second arc and gives 0.015625 + 0.75 = 0.765625.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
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
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

// The size is written out, so a new curve needs it raised too.
constexpr std::array<std::pair<std::string_view, Easing::Function>, 31> kCurves = {{
    {"linear", Linear},
    {"easeInQuad", InQuad},       {"easeOutQuad", OutQuad},       {"easeInOutQuad", InOutQuad},
    {"easeInCubic", InCubic},     {"easeOutCubic", OutCubic},     {"easeInOutCubic", InOutCubic},
    {"easeInQuart", InQuart},     {"easeOutQuart", OutQuart},     {"easeInOutQuart", InOutQuart},
    {"easeInQuint", InQuint},     {"easeOutQuint", OutQuint},     {"easeInOutQuint", InOutQuint},
    {"easeInSine", InSine},       {"easeOutSine", OutSine},       {"easeInOutSine", InOutSine},
    {"easeInExpo", InExpo},       {"easeOutExpo", OutExpo},       {"easeInOutExpo", InOutExpo},
    {"easeInCirc", InCirc},       {"easeOutCirc", OutCirc},       {"easeInOutCirc", InOutCirc},
    {"easeInBack", InBack},       {"easeOutBack", OutBack},       {"easeInOutBack", InOutBack},
    {"easeInElastic", InElastic}, {"easeOutElastic", OutElastic}, {"easeInOutElastic", InOutElastic},
    {"easeInBounce", InBounce},   {"easeOutBounce", OutBounce},   {"easeInOutBounce", InOutBounce},
}};

} // namespace

Easing::Function Easing::Find(std::string_view name) {
    for (const auto& [curveName, curve] : kCurves)
        if (curveName == name) return curve;
    return nullptr;
}

float Easing::Evaluate(std::string_view name, float t) {
    // NaN is caught first because clamp would pass it through; infinities clamp to an end.
    const float progress = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    const Function curve = Find(name);
    return curve ? curve(progress) : progress;
}

} // namespace Engine
