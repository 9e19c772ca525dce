#pragma once

#include <vector>

#include "game/lobby/menu/LobbyMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// Gives the renderers it lists their night colours on an afternoon stage.
/// Each renderer gets copies of its materials, so the stage's shared
/// materials (and other renderers using them) keep their authored colours.
class FishingTimeOfDayColorModifier : public Engine::Component {
public:
    /// RGBA 159, 165, 202, 255.
    static inline const Engine::Color DEFAULT_NIGHT_COLOR{159.0f / 255.0f, 165.0f / 255.0f, 202.0f / 255.0f, 1.0f};

    // --- scene data -----------------------------------------------------------
    std::vector<Engine::Ref<Engine::Renderer>> renderers;
    Engine::Color nightColor = DEFAULT_NIGHT_COLOR;

    /// Afternoon puts on the night colour; morning leaves the stage as authored.
    void UpdateTimeOfDay(LobbyMap::TimeZone timeZone);
    /// Every listed renderer's materials become copies whose main colour is color.
    virtual void SetColor(const Engine::Color& color);

    /// The fishing scene's time-of-day pass: every active modifier of the loaded
    /// scenes takes the time of day; one on an inactive object keeps its colours.
    static void UpdateTimeOfDayInLoadedScenes(Engine::World& world, LobbyMap::TimeZone timeZone);
};

} // namespace ZUNT::VR::Morv
