#pragma once

#include <vector>

namespace ZUNT::VR::Morv {

/// A shuffle bag of integers: every value comes once, in random order, before
/// the bag is shuffled again (the world's seeded generator draws the order).
class SequentialRandomInt {
public:
    /// An empty bag; NextValue answers 0 until values are set.
    SequentialRandomInt() = default;
    explicit SequentialRandomInt(std::vector<int> values);
    /// The values min to max inclusive, as SetValueRange.
    SequentialRandomInt(int min, int max);

    void SetValues(std::vector<int> values);
    /// min, min + 1, ..., max; when min is not below max, the single value min (with an error).
    void SetValueRange(int min, int max);
    /// Back to the first position, with the values shuffled.
    void Reset();
    /// The next value of this round; the bag reshuffles after its last one.
    int NextValue();

    const std::vector<int>& Values() const { return values; }
    int LastIndex() const { return lastIndex; }

private:
    std::vector<int> values;
    int lastIndex = 0;
};

} // namespace ZUNT::VR::Morv
