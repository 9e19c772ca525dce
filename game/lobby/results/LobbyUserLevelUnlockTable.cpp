#include "game/lobby/results/LobbyUserLevelUnlockTable.h"

#include "platform/engine/World.h"
#include <cmath>
#include <numbers>

namespace ZUNT::VR::Morv {

Engine::Vector3 LevelRowArc(float radius, float progress) {
    // The spherical blend of two opposite vectors: it turns about the x axis, bowing towards the player.
    const float angle = std::numbers::pi_v<float> * progress;
    return Engine::Vector3(0.0f, radius * std::cos(angle), -radius * std::sin(angle));
}

Engine::Vector3 LobbyUserLevelUnlockTable::GetItemPosition(float progress) { return LevelRowArc(itemCircleRadius, progress); }

} // namespace ZUNT::VR::Morv
