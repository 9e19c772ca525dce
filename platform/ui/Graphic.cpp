/*
 * Works out a graphic's canvas, depth and tint when asked. A fade is only a stored record of two
 * colours, a start time and a duration; TintColor interpolates it from the clock, so nothing has
 * to run each frame.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

void Graphic::OnCreate() {
    RectTransform::Require(Owner());
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Of(Owner());
}

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Require(Owner());
}

int Graphic::Depth() const {
    if (!IsActiveAndEnabled()) return -1;
    const Canvas* canvas = GetCanvas();
    if (!canvas) return -1;
    // Builds the root canvas's whole drawing order for one index, so the cost grows with the size
    // of the canvas.
    const std::vector<Graphic*> order = canvas->DrawOrder();
    const auto it = std::find(order.begin(), order.end(), this);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

double Graphic::Now(bool unscaled) const {
    const Time& time = GetWorld().time;
    return unscaled ? time.unscaledTime : time.time;
}

Color Graphic::TintColor() const {
    // Also keeps the division below from dividing by zero.
    if (fade.duration <= 0.0f) return fade.to;
    // With a duration of 0.2, 0.1 seconds in gives t = 0.5, so an alpha going from 1 to 0.5 reads
    // 0.75.
    const float t = static_cast<float>((Now(fade.unscaled) - fade.start) / fade.duration);
    return fade.from + (fade.to - fade.from) * std::clamp(t, 0.0f, 1.0f);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Starting from the tint as it is now lets a new fade interrupt a running one without a jump.
    const Color current = TintColor();
    Color to = target;
    if (!useAlpha) to.a = current.a;
    fade = Fade{current, to, Now(ignoreTimeScale), std::max(duration, 0.0f), ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    const Color current = TintColor();
    Color to = current;
    to.a = alpha;
    fade = Fade{current, to, Now(ignoreTimeScale), std::max(duration, 0.0f), ignoreTimeScale};
}

} // namespace Engine::UI
