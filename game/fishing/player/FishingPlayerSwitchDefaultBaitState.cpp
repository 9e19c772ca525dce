/*
 * Puts the default bait in the saved user data and on this player copy, then hands the way back to
 * Idle to the notification's callback. Nothing else in this code leaves the state, so it waits in
 * between.
 */
#include "game/fishing/player/FishingPlayerSwitchDefaultBaitState.h"

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/guidance/windows/FishingUIManager.h"

namespace ZUNT::VR::Morv {

void FishingPlayerSwitchDefaultBaitState::Enter() {
    FishingPlayerState::Enter();
    UserDataManager::Instance()->Player().SetActiveBaitId(MorvConstants::DEFAULT_BAIT_ID);
    player.ChangeBait(MorvConstants::DEFAULT_BAIT_ID);
    Engine::Ref<FishingPlayer> alive(&player);
    // The player reference is tested before anything of this state is read, because the callback
    // may run after the player is gone.
    FishingUIManager::Instance()->ShowGeneralNotificationWindow(
        SystemStringsUtils::GetString(SystemStringsUtils::FISHING_EMPTY_BAIT_NOTIFICATION), NOTIFICATION_SECONDS,
        [alive, this] {
            // A player moved on meanwhile (the competition's end) is not pulled back to Idle.
            if (alive.Get() && owner.CurrentState() == this) ChangeIdleState();
        });
}

void FishingPlayerSwitchDefaultBaitState::Exit() { FishingPlayerState::Exit(); }

void FishingPlayerSwitchDefaultBaitState::ChangeIdleState() {
    owner.ChangeState(FishingPlayerStateMachine::State::Idle);
}

} // namespace ZUNT::VR::Morv
