#pragma once

// Key-framed float curves: cubic Hermite segments between time-ordered keys,
// held at the first and last value outside the keyed range.
#include <vector>

namespace Engine {

/// One key: slopes are value per unit of time; an infinite slope on either
/// side of a segment makes it a step that holds the left key's value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    Keyframe() = default;
    Keyframe(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent)
    {
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time (equal times keep their
    /// order) and keys at non-finite times are dropped.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// The value at time t: 0 with no keys, the first/last value outside the
    /// keyed range, else Hermite between the neighbouring keys.
    float Evaluate(float t) const;

    /// Inserts in time order and returns the key's index, or -1 (nothing
    /// added) when a key already sits at that time or the time is not finite.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);

    /// Time of the last key (0 with no keys).
    float Length() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    /// A straight line; equal times give one key at (t0, v0).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Flat at both ends; equal times give one key at (t0, v0).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

private:
    std::vector<Keyframe> keys_;
};

} // namespace Engine
