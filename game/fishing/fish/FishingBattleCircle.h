#pragma once

#include "framework/core/effect/EffectContainer.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace Engine {
class SceneObject;
class Renderer;
} // namespace Engine

namespace ZUNT::VR::Morv {

/// The ring drawn on the water around the hook during a fight. The fishing UI
/// places, shows, scales and colours it for the battle state; its scale is the
/// battle processor's circle radius, so the player sees the circle each press is
/// scored against.
class FishingBattleCircle : public Engine::Component {
public:
    /// Material property ids of the ring's two colours.
    static int PRIMARY_COLOR_ID();
    static int SECONDARY_COLOR_ID();

    // Scene data.
    Engine::Ref<Engine::SceneObject> circleObject;  ///< the ring, activated to show it
    Engine::Ref<Engine::Renderer> circleRenderer;   ///< whose own material takes the colours
    float offsetY = 0.0f;                           ///< height of the ring above the given point
    Engine::Ref<EffectContainer> effectContainer;   ///< holds the "Show" effect

    /// Once, when the fishing UI is made: hides the ring.
    void Initialize();
    /// Plays the container's "Show" effect, then shows the ring.
    void Show();
    void Hide();
    /// The component's world position becomes p lifted by offsetY.
    void SetPosition(const Engine::Vector3& p);
    /// The ring's local scale becomes (s, s, s).
    void SetScale(float s);
    void SetColor(const Engine::Color& primary, const Engine::Color& secondary);
};

} // namespace ZUNT::VR::Morv
