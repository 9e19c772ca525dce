/*
 * Ties a player state to the shared teleporter from Enter to Exit, on the owner's copy only.
 * Results come back through callbacks that play a sound here and send the new position as a
 * command, while two criteria judge a candidate position by squared horizontal distance. Both
 * criteria accept the position when there is nothing to measure against.
 */
#include "game/fishing/player/FishingPlayerTeleportBaseState.h"

#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/teleport/FishingTeleportManager.h"
#include "platform/rooms/RoomValue.h"

namespace ZUNT::VR::Morv {

namespace {

// Leaves out the height difference and the square root, so limits must be squared before they are
// compared with the result.
float SqrHorizontalDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    const float x = a.x - b.x;
    const float z = a.z - b.z;
    return x * x + z * z;
}

} // namespace

void FishingPlayerTeleportBaseState::Enter() {
    FishingPlayerState::Enter();
    if (!player.IsMine()) return;
    FishingTeleportManager* teleport = FishingTeleportManager::Instance();
    teleport->Enable();
    // The facade outlives the player: a callback of a player that is gone does nothing.
    Engine::Ref<FishingPlayer> alive(&player);
    teleport->SetRotatedCallback([alive, this](const Engine::Vector3& position) {
        if (alive.Get()) OnRotated(position);
    });
    teleport->SetTeleportedCallback([alive, this](const Engine::Vector3& position) {
        if (alive.Get()) OnTeleported(position);
    });
    teleport->SetTeleportFailedCallback([alive, this] {
        if (alive.Get()) OnTeleportFailed();
    });
    // Named by this state and operation, so entering again replaces rather than adds.
    using Criteria = FishingTeleportManager::Criteria;
    teleport->AddTeleportPositionValidCriteria(
        Criteria(this, "ValidTeleportPositionPlayerOverlap", [alive, this](const Engine::Vector3& p) {
            // A player that is gone answers true, so a criterion still registered for it refuses
            // no position.
            return !alive.Get() || ValidTeleportPositionPlayerOverlap(p);
        }));
    teleport->AddTeleportPositionValidCriteria(
        Criteria(this, "ValidTeleportPositionNavigatorOverlap", [alive, this](const Engine::Vector3& p) {
            return !alive.Get() || ValidTeleportPositionNavigatorOverlap(p);
        }));
}

void FishingPlayerTeleportBaseState::Exit() {
    FishingPlayerState::Exit();
    // Mirrors the ownership test in Enter: another player's copy leaving its state must not switch
    // off the teleporter this client is using.
    if (player.IsMine()) FishingTeleportManager::Instance()->Disable();
}

void FishingPlayerTeleportBaseState::OnTeleported(const Engine::Vector3& position) {
    player.PlayTeleportFreeSE();
    player.SendFishingEvent(FishingPlayer::Command::UpdatePosition,
                            Platform::RoomValue::array({Platform::ToRoomValue(position)}));
}

void FishingPlayerTeleportBaseState::OnRotated(const Engine::Vector3& position) {
    player.PlayTeleportSpinSE();
    player.SendFishingEvent(FishingPlayer::Command::UpdatePosition,
                            Platform::RoomValue::array({Platform::ToRoomValue(position)}));
}

bool FishingPlayerTeleportBaseState::ValidTeleportPositionPlayerOverlap(const Engine::Vector3& selectedPosition) {
    FishingManager* match = FishingManager::Find();
    if (!match) return true;
    // Compared squared: 2 m becomes 4, so a head 1 m away in x and 1.5 m in z gives 3.25 and the
    // position is refused, while exactly 2 m is accepted.
    const float limit = PLAYER_OVERLAP_DISTANCE * PLAYER_OVERLAP_DISTANCE;
    for (FishingPlayer* other : match->GetPlayerList()) {
        // The owner's own head is left out, or short moves would be refused.
        if (!other || other->IsMine()) continue;
        const Engine::Transform* head = other->HeadTransform();
        if (head && SqrHorizontalDistance(head->Position(), selectedPosition) < limit) return false;
    }
    return true;
}

bool FishingPlayerTeleportBaseState::ValidTeleportPositionNavigatorOverlap(const Engine::Vector3& selectedPosition) {
    const Engine::Transform* anchor =
        FishingEnvironment::HasInstance() ? FishingEnvironment::Instance()->GetNavigatorAnchor() : nullptr;
    if (!anchor) return true;
    // Strictly greater, so the limit itself is refused, unlike in the player check. Offsets of 0.5
    // m in x and z give 0.5 against about 0.49 and pass.
    return SqrHorizontalDistance(anchor->Position(), selectedPosition) >
           NAVIGATOR_OVERLAP_DISTANCE * NAVIGATOR_OVERLAP_DISTANCE;
}

} // namespace ZUNT::VR::Morv
