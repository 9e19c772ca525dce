#pragma once

#include "game/foundation/masterdata/MasterTypes.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

struct AquariumLayout;

/// Builds an aquarium scene from its packaged contents: the root with the
/// visitor's place, the fader and the way back to the lobby, the sound banks
/// and the music, the tank, its node graph, the fish, the routes, and the leave
/// window with its question and two buttons.
namespace AquariumSceneBuilder {

/// The interface strings of the leave window: the question, the leave and the stay buttons.
inline constexpr int LEAVE_QUESTION_TEXT_ID = 206000;
inline constexpr int LEAVE_BUTTON_TEXT_ID = 206001;
inline constexpr int STAY_BUTTON_TEXT_ID = 206002;

/// Without contents (a missing or unsound package, already reported) the
/// aquarium opens empty, and the player can still leave.
void Build(Engine::World& world, const AquariumLayout* layout, FishServiceType serviceType);

} // namespace AquariumSceneBuilder

} // namespace ZUNT::VR::Morv
