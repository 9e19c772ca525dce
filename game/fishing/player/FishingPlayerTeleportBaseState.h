#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerState.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

/// The base of the states in which the owner may move: on entry the owner's
/// copy switches the teleporter on through FishingTeleportManager, binds this
/// state's results (through its virtual slots, so subclasses receive them) and
/// adds the two position checks (not onto another player, not onto the guide);
/// every move it makes is broadcast as UpdatePosition. A subclass then narrows
/// the mode: Idle keeps turning only, EasyTeleport the arc. Exit switches the
/// teleporter off again.
class FishingPlayerTeleportBaseState : public FishingPlayerState {
public:
    /// Closer than this on the horizontal plane to another player's head is no place to land.
    static constexpr float PLAYER_OVERLAP_DISTANCE = 2.0f;
    /// Up to this horizontal distance from the guide's anchor is no place to land.
    static constexpr float NAVIGATOR_OVERLAP_DISTANCE = 0.7f;

    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerTeleportBaseState"; }

    void Enter() override;
    void Exit() override;
    void Tick() override {}

    /// Owner: a teleport was made; the free-teleport sound and UpdatePosition to every copy.
    virtual void OnTeleported(const Engine::Vector3& position);
    /// Owner: a snap turn was made; the turn sound and UpdatePosition with the camera rig's position.
    virtual void OnRotated(const Engine::Vector3& position);
    /// Nothing here.
    virtual void OnTeleportFailed() {}
    /// False within 2 m (horizontally) of another player's head.
    virtual bool ValidTeleportPositionPlayerOverlap(const Engine::Vector3& selectedPosition);
    /// False within 0.7 m (horizontally) of the guide's anchor.
    bool ValidTeleportPositionNavigatorOverlap(const Engine::Vector3& selectedPosition);
};

} // namespace ZUNT::VR::Morv
