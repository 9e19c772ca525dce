#pragma once

#include "game/lobby/menu/LobbyCounter.h"
#include "game/lobby/menu/LobbyToolBox.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

class Avatar;

/// The own-room counter of the turntable: the player's own avatar stands on it
/// while the counter is in front, with the name of the player's level and the
/// number of grade stars earned; the options open from its tool box.
class LobbyMyRoomCounter : public LobbyCounter {
public:
    // --- scene data -------------------------------------------------------------
    Engine::Ref<Engine::Transform> avatarAnchor;
    Engine::Ref<Engine::UI::Text> rankText;
    Engine::Ref<Engine::UI::Text> starCountText;
    Engine::Ref<LobbyToolBox> toolBox;

    LobbyToolBox* ToolBox() const { return toolBox.Get(); }

    /// The counter turns into view: the avatar steps onto it, the level name and stars are written.
    void OnStartEnterAnimation() override;
    /// The counter has turned away: the avatar is hidden and handed back to the avatar manager.
    void OnFinishExitAnimation() override;
    void UpadteStartCountText();
    /// Whether the player's avatar stands on the counter now.
    bool HoldsAvatar() const;

private:
    static Avatar* OwnAvatar();
};

} // namespace ZUNT::VR::Morv
