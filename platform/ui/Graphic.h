#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace Engine {
class Material; // the render module's material
}

namespace Engine::UI {

class Canvas;
class RectTransform;

/// Base of everything a canvas draws. Keeps the colour the game sets apart
/// from the tint that selection transitions fade in and out, so both stay
/// readable. Adds a rect transform to its object when there is none.
class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Whether ray casts against the canvas can hit this graphic.
    bool raycastTarget = true;
    /// The graphic's own material; null draws with the canvas default.
    std::shared_ptr<Material> material;

    /// The canvas the graphic belongs to: the nearest on its object or above; may be null.
    Canvas* GetCanvas() const;
    RectTransform& GetRectTransform() const;
    /// Place in its root canvas's drawing order, or -1 when it is not drawn
    /// (inactive, disabled, no canvas, or its canvas not drawing).
    int Depth() const;

    /// The transition tint at this moment (white when none), part-way through a fade.
    Color TintColor() const;
    /// The colour as drawn: colour times tint.
    Color DrawnColor() const { return color * TintColor(); }
    /// Fades the tint to target over duration seconds (scaled time unless
    /// ignoreTimeScale); a duration of 0 or less applies it at once. Without
    /// useAlpha the tint's alpha is kept.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    /// Fades only the tint's alpha.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

protected:
    void OnCreate() override;

private:
    double Now(bool unscaled) const;

    struct Fade {
        Color from{1.0f};
        Color to{1.0f};
        double start = 0.0;
        float duration = 0.0f;
        bool unscaled = true;
    };
    Fade fade;
};

} // namespace Engine::UI
