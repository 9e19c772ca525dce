#pragma once

#include <string_view>

namespace Engine {

/// Named easing curves for value animations: each maps progress 0..1 to a
/// blend weight that starts at 0 and ends at 1 (back and elastic curves pass
/// beyond on the way). Names: "linear", and "easeIn", "easeOut" or "easeInOut"
/// followed by Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic or
/// Bounce, e.g. "easeOutQuint".
class Easing {
public:
    using Function = float (*)(float);

    /// The curve of that name; null when there is none.
    static Function Find(std::string_view name);
    /// The curve's weight at progress t (clamped to 0..1); linear for unknown names.
    static float Evaluate(std::string_view name, float t);
};

} // namespace Engine
