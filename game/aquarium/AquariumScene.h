#pragma once

#include <string_view>

#include "game/foundation/masterdata/MasterTypes.h"
#include "game/foundation/scene/MorvScene.h"
#include "game/foundation/scene/SceneTransitioner.h"
#include "platform/engine/Routine.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The root of the two aquarium scenes, "Aquarium_river" and "Aquarium_sea",
/// where the player watches the species they have caught in that water swim
/// in a tank. Its opening, in the dark, posts the visit, loads the sound banks
/// and (unless a preload brought them) the fish, puts the fish in the tank,
/// localises the window, sets the tooltips and starts the music. The cancel
/// button asks whether to leave; leaving goes back to the lobby, which opens
/// on its aquarium counter.
class AquariumScene : public MorvScene<AquariumScene> {
public:
    static constexpr std::string_view RIVER_SCENE_NAME = "Aquarium_river";
    static constexpr std::string_view SEA_SCENE_NAME = "Aquarium_sea";
    static constexpr std::string_view LOBBY_SCENE_NAME = "Lobby";
    /// The packaged contents of each aquarium, under "Aquarium/".
    static constexpr std::string_view RIVER_LAYOUT_NAME = "River";
    static constexpr std::string_view SEA_LAYOUT_NAME = "Sea";

    // --- scene data -------------------------------------------------------------
    /// Whose species swim here.
    FishServiceType serviceType = FishServiceType::None;

    /// Asks the lobby to open on its aquarium counter and leaves for it.
    void GoToLobbyScene();

    /// The aquarium scene of a water: "Aquarium_river" or "Aquarium_sea"; empty for any other value.
    static std::string_view SceneNameOf(FishServiceType serviceType);
    /// The row another scene's transition table needs to open the aquarium of a water:
    /// through the loading scene, with the aquarium's preload, which loads the fish.
    static SceneTransitioner::SceneTransitionEvent TransitionRowTo(Engine::World& world,
                                                                   FishServiceType serviceType);

    /// The two aquarium scenes and the aquarium's preload template.
    static void RegisterScene(Engine::World& world);

protected:
    Engine::Routine RunPreFadeInProcess() override;
    void OnTeardown() override;
};

} // namespace ZUNT::VR::Morv
