/*
 * Hands out a list of integers in shuffled order by walking through it with lastIndex, which is
 * the position of the next value to return. Both ways of setting values end in Reset, so a new
 * list starts shuffled at position 0.
 */
#include "game/foundation/ui/SequentialRandomInt.h"

#include <utility>

#include "framework/core/Debug.h"
#include "framework/core/Utils.h"

namespace ZUNT::VR::Morv {

SequentialRandomInt::SequentialRandomInt(std::vector<int> values) { SetValues(std::move(values)); }

SequentialRandomInt::SequentialRandomInt(int min, int max) { SetValueRange(min, max); }

void SequentialRandomInt::SetValues(std::vector<int> newValues) {
    values = std::move(newValues);
    Reset();
}

void SequentialRandomInt::SetValueRange(int min, int max) {
    values.clear();
    if (min < max) {
        // Counting in long long keeps the size from overflowing on wide ranges and lets the loop
        // end when max is the largest int.
        values.reserve(static_cast<size_t>(static_cast<long long>(max) - min + 1));
        for (long long v = min; v <= max; ++v) values.push_back(static_cast<int>(v));
    } else {
        DEBUG_LOG_ERROR("min value is greater than or equal to max value");
        values.push_back(min);
    }
    Reset();
}

void SequentialRandomInt::Reset() {
    lastIndex = 0;
    Utils::ShuffleList(values);
}

int SequentialRandomInt::NextValue() {
    if (values.empty()) {
        DEBUG_LOG_ERROR("Values have not been set; returning 0");
        return 0;
    }
    // The value is copied before Reset can reorder the list.
    const int value = values[static_cast<size_t>(lastIndex)];
    if (++lastIndex >= static_cast<int>(values.size())) Reset();
    return value;
}

} // namespace ZUNT::VR::Morv
