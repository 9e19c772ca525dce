/*
 * Supplies what the player's states have in common: input and ceremony queries, entry and exit
 * logging, and the handling of shared commands. A received command either moves the machine into a
 * ceremony state or is applied to the player, and the remaining ones are left to the overriding
 * state.
 */
#include "game/fishing/player/FishingPlayerState.h"

#include "framework/core/Debug.h"
#include "framework/interaction/input/InputManager.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"

namespace ZUNT::VR::Morv {

bool FishingPlayerState::ConfirmPressed() {
    // Checked before Instance is called, so a missing manager simply reads as not pressed.
    if (!InputManager::HasInstance()) return false;
    const InputManager* input = InputManager::Instance();
    return input->inputBindings && input->inputBindings->confirmButton.Pressed();
}

// False as well when there is no match to ask.
bool FishingPlayerState::InCeremony() {
    const FishingManager* manager = FishingManager::Find();
    return manager && manager->State() == FishingManager::FishingState::Ceremony;
}

void FishingPlayerState::Enter() { DEBUG_LOG_INFO("player id:{0}, enter {1}", player.Id(), Name()); }

void FishingPlayerState::Exit() { DEBUG_LOG_INFO("player id:{0}, exit {1}", player.Id(), Name()); }

void FishingPlayerState::OnFishEventReceived(FishingPlayer::Command command, const Platform::RoomValue& parameters) {
    using Command = FishingPlayer::Command;
    using State = FishingPlayerStateMachine::State;
    // The argument, when the command has one, is element 1; the receiver has checked its kind.
    switch (command) {
        // The change happens inside this call, so an override that calls the base first may find
        // its state already left when it returns.
        case Command::PrepareAwardingCeremony: owner.ChangeState(State::PrepareAwardingCeremony); break;
        case Command::EnterAwardingCeremony: owner.ChangeState(State::AwardingCeremony); break;
        case Command::ChangeRod:
            // An argument that yields no value drops the command and the current rod stays; bait
            // and position work the same way.
            if (auto id = FishingPlayer::IntArgument(parameters)) player.ChangeRod(*id);
            break;
        case Command::ChangeBait:
            if (auto id = FishingPlayer::IntArgument(parameters)) player.ChangeBait(*id);
            break;
        case Command::UpdatePosition:
            if (auto position = FishingPlayer::VectorArgument(parameters)) player.UpdatePosition(*position);
            break;
        default: break;
    }
}

} // namespace ZUNT::VR::Morv
