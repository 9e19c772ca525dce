#include "game/fishing/fish/FishingFishIdleState.h"

#include "game/fishing/fish/FishingFishGraphAgent.h"
#include "game/fishing/fish/FishingFishStateMachine.h"
#include "game/fishing/fish/FishingFishTargeting.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "platform/engine/SceneObject.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

using Platform::RoomValue;
using Command = FishingFish::Command;

namespace {

/// The player's id in a handshake command; the signature has made it an int.
int PlayerIdArgument(const RoomValue& parameters) { return parameters[1].get<int>(); }

} // namespace

void FishingFishIdleState::Enter() {
    FishingFishState::Enter();
    state = State::None;
    const auto& species = fish.MasterData();
    targetDistance = species && species->fishModelType == FishModelType::Unknown ? UNKNOWN_TARGET_DISTANCE : TARGET_DISTANCE;
    if (fish.IsMine()) fish.NextActivity();
}

void FishingFishIdleState::Tick() {
    FishingManager* manager = Manager();
    if (!manager) return;
    // The master frees a fish whose player has left the match. The fish came back to the master
    // with the leaver's objects, so it tells every copy: otherwise the others would keep the
    // gone player as the target and never let their own players approach this fish again.
    if (fish.TargetPlayerId() != 0 && Platform::RoomService::Of(fish.GetWorld()).IsMasterClient() &&
        !manager->GetPlayer(fish.TargetPlayerId())) {
        fish.SetTargetPlayerId(0);
        if (FishingFishGraphAgent* agent = fish.Agent()) agent->UnfollowTargetTransform();
        if (fish.IsMine()) fish.SendFishEvent(Command::ResetTarget);
    }
    FishingPlayer* self = manager->Self();
    switch (state) {
        case State::RequestingOwnership:
            if (self && fish.IsMine()) fish.ChangeTargetBaitState(self->Id());
            break;
        case State::None:
            if (self && FishingBaitTargeting::ShouldRequest(fish, *manager, targetDistance)) {
                state = State::RequestingTargetBait;
                fish.SendFishEventOnlyMaster(Command::TargetBaitRequest, RoomValue::array({self->Id()}));
            }
            break;
        case State::RequestingTargetBait: break;  // the master's answer comes as a command
    }
}

void FishingFishIdleState::OnFishEventReceived(Command command, const RoomValue& parameters) {
    FishingManager* manager = Manager();
    if (!manager) return;
    FishingPlayer* self = manager->Self();
    switch (command) {
        case Command::TargetBaitRequest: {
            if (!Platform::RoomService::Of(fish.GetWorld()).IsMasterClient()) return;
            const int id = PlayerIdArgument(parameters);
            // One fish per player, and one player per fish: two players may ask for the same
            // fish in the same moment, before either hears of the other's grant.
            const bool taken = FishingBaitTargeting::IsTargeted(*manager, id) ||
                               (fish.TargetPlayerId() != 0 && fish.TargetPlayerId() != id);
            fish.SendFishEvent(taken ? Command::TargetBaitFailed : Command::TargetBaitSuccess, RoomValue::array({id}));
            break;
        }
        case Command::TargetBaitSuccess: {
            const int id = PlayerIdArgument(parameters);
            fish.SetTargetPlayerId(id);
            if (self && self->Id() == id) {
                state = State::RequestingOwnership;
                fish.RequestOwnerShip(*self);
            }
            break;
        }
        case Command::TargetBaitFailed:
            if (self && self->Id() == PlayerIdArgument(parameters)) state = State::None;
            break;
        default: break;
    }
}

} // namespace ZUNT::VR::Morv
