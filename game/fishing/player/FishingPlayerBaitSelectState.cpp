/*
 * Opens a bait window on entry and turns its answer into a return to Idle. Enter hands the window
 * the saved baits, the row to mark and two callbacks, one for a choice and one for a cancel. A
 * choice is stored and sent before the state changes, and Exit takes the window down whichever way
 * the state is left.
 */
#include "game/fishing/player/FishingPlayerBaitSelectState.h"

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/rooms/RoomValue.h"

namespace ZUNT::VR::Morv {

void FishingPlayerBaitSelectState::Enter() {
    FishingPlayerState::Enter();
    ControllerTooltipManager::Instance()->SetTooltip(TOOLTIP);
    FishingNavigatorManager::Instance()->Play(SPEECH_BAIT_SELECT);
    const PlayerData& saved = UserDataManager::Instance()->Player();
    const std::vector<BaitData>& baits = saved.BaitList();
    // The last matching bait wins, and 0 stays when none matches or the list is empty: with ids 3,
    // 7, 9 and active id 7 the index is 1.
    int selectedIndex = 0;
    for (size_t i = 0; i < baits.size(); ++i)
        if (baits[i].Id() == saved.ActiveBaitId()) selectedIndex = static_cast<int>(i);
    // The window may answer after the player is gone, so both callbacks test this reference before
    // they touch the state.
    Engine::Ref<FishingPlayer> alive(&player);
    FishingUIManager::Instance()->ShowBaitSelectWindow(
        baits, selectedIndex,
        [alive, this](const BaitData& bait) {
            if (alive.Get()) OnBaitSelectFinished(bait);
        },
        [alive, this] {
            if (alive.Get()) OnBaitSelectCanceled();
        });
}

void FishingPlayerBaitSelectState::Exit() {
    FishingPlayerState::Exit();
    FishingUIManager::Instance()->HideBaitSelectWindow();
}

void FishingPlayerBaitSelectState::OnBaitSelectFinished(const BaitData& bait) {
    // Only the copy in memory: the fishing scene never saves.
    UserDataManager::Instance()->Player().SetActiveBaitId(bait.Id());
    player.SendFishingEvent(FishingPlayer::Command::ChangeBait, Platform::RoomValue::array({bait.Id()}));
    ChangeIdleState();
}

void FishingPlayerBaitSelectState::OnBaitSelectCanceled() { ChangeIdleState(); }

void FishingPlayerBaitSelectState::ChangeIdleState() { owner.ChangeState(FishingPlayerStateMachine::State::Idle); }

} // namespace ZUNT::VR::Morv
