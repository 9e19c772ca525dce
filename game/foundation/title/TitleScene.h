#pragma once

#include <string>
#include <string_view>

#include "game/foundation/scene/MorvScene.h"
#include "platform/engine/Routine.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The root of the title scene "Title", the first game scene of a run. It
/// starts the game services and asks for the player's user id, carries the
/// stored sound settings to the middleware, loads its banks and localises its
/// windows in the dark, then runs the title flow: splash and logo, a ready
/// controller, the one-time acceptance of the terms, and the next scene (the
/// fishing tutorial for a new player, the lobby for everyone else).
class TitleScene : public MorvScene<TitleScene> {
public:
    static constexpr std::string_view SCENE_NAME = "Title";
    static constexpr std::string_view FISHING_SCENE_NAME = "Fishing";

    // --- scene data -------------------------------------------------------------
    /// Where a player who finished the tutorial goes.
    std::string nextSceneName = "Lobby";

    /// Leaves the title: for the lobby once the tutorial is finished, else for the tutorial.
    void ToNextScene();

    /// The scene "Title": its root, windows, managers, banks, fader and transition table.
    static void RegisterScene(Engine::World& world);

protected:
    /// The game services start and the user id is asked for; the title never waits for it.
    void OnCreate() override;
    void OnFirstFrame() override;
    /// Banks, the default tooltips, the title machine and the localisation of every window.
    Engine::Routine RunPreFadeInProcess() override;
    /// The logo starts.
    void OnFadeInFinished() override;
};

} // namespace ZUNT::VR::Morv
