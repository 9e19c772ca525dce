/*
 * Keeps keys sorted by time and evaluates the curve between the two keys around a given time.
 * Evaluate finds that pair by binary search, so SetKeys and AddKey, the ways keys get in, both
 * preserve the order and refuse non-finite times.
 */
#include "platform/engine/Curve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys)
{
    // A NaN time would break the ordering every lookup relies on.
    keys.erase(std::remove_if(keys.begin(), keys.end(), [](const Keyframe& k) { return !std::isfinite(k.time); }),
               keys.end());
    // Stable, because keys sharing a time form a jump and their given order decides which value
    // comes before it and which after.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    keys_ = std::move(keys);
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    if (!std::isfinite(key.time)) return -1;
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return int(index);
}

void AnimationCurve::RemoveKey(int index)
{
    if (index < 0 || index >= int(keys_.size())) return;
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float t) const
{
    if (keys_.empty()) return 0.0f;
    // Written so that a NaN time reads the first value rather than garbage.
    if (!(t > keys_.front().time)) return keys_.front().value;
    if (!(t < keys_.back().time)) return keys_.back().value;

    // First key later than t; keys sharing a time form a jump at that time.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), t,
                                        [](float time, const Keyframe& k) { return time < k.time; });
    // The two range checks above leave t strictly between the first and last key, so right is
    // neither begin nor end.
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);

    const float m0 = k0.outTangent;
    const float m1 = k1.inTangent;
    if (std::isinf(m0) || std::isinf(m1)) return k0.value;

    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor dt. From (0, 0) to
    // (2, 10) with flat tangents, t = 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
    return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    const float slope = (v1 - v0) / (t1 - t0);
    // Both inner tangents equal the slope, which makes the cubic a straight line.
    return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value)
{
    return Linear(t0, value, t1, value);
}

} // namespace Engine
