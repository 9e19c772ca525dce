/*
 * Lets the player pick one of the owned rods. Enter builds the list from the saved player and the
 * rod table and hands it to the window with two callbacks. A choice is stored and sent out as
 * ChangeRod before the return to Idle, while a cancel only returns. Exit closes the window on
 * either path.
 */
#include "game/fishing/player/FishingPlayerRodSelectState.h"

#include "framework/core/Debug.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/rooms/RoomValue.h"

namespace ZUNT::VR::Morv {

std::vector<MasterRod> FishingPlayerRodSelectState::OwnedRods(int& selectedIndex) {
    const PlayerData& saved = UserDataManager::Instance()->Player();
    std::vector<MasterRod> rods;
    selectedIndex = 0;
    for (const RodData& owned : saved.RodList()) {
        std::shared_ptr<const MasterRod> rod = MasterRodCollection::Get(owned.Id());
        if (!rod) {
            // A saved rod the tables no longer hold cannot be drawn or fished with.
            DEBUG_LOG_WARNING("Owned rod {0} is not in the rod table", owned.Id());
            continue;
        }
        // The size before the push is the position this rod is about to take, so skipped rods do
        // not shift the index. With stored ids 3, 9, 5, where 9 is unknown and 5 is active, the
        // result is 1, not 2.
        if (rod->id == saved.ActiveRodId()) selectedIndex = static_cast<int>(rods.size());
        rods.push_back(*rod);
    }
    return rods;
}

void FishingPlayerRodSelectState::Enter() {
    FishingPlayerState::Enter();
    ControllerTooltipManager::Instance()->SetTooltip(TOOLTIP);
    FishingNavigatorManager::Instance()->Play(SPEECH_ROD_SELECT);
    int selectedIndex = 0;
    std::vector<MasterRod> rods = OwnedRods(selectedIndex);
    // The window outlives no player, but a choice may arrive after the player is gone.
    Engine::Ref<FishingPlayer> alive(&player);
    FishingUIManager::Instance()->ShowRodSelectWindow(
        rods, selectedIndex,
        [alive, this](const MasterRod& rod) {
            if (alive.Get()) OnRodSelectFinished(rod);
        },
        [alive, this] {
            if (alive.Get()) OnRodSelectCanceled();
        });
}

void FishingPlayerRodSelectState::Exit() {
    FishingPlayerState::Exit();
    // Hiding here rather than in the callbacks also closes the list when a shared command changes
    // the state.
    FishingUIManager::Instance()->HideRodSelectWindow();
}

void FishingPlayerRodSelectState::OnRodSelectFinished(const MasterRod& rod) {
    // Only the copy in memory: the fishing scene never saves.
    UserDataManager::Instance()->Player().SetActiveRodId(rod.id);
    // No rod is swapped here; a copy does that in FishingPlayerState::OnFishEventReceived when the
    // command arrives.
    player.SendFishingEvent(FishingPlayer::Command::ChangeRod, Platform::RoomValue::array({rod.id}));
    // Comes last because the change runs Exit, which hides the window that supplied rod; rod is
    // not read after this.
    ChangeIdleState();
}

void FishingPlayerRodSelectState::OnRodSelectCanceled() { ChangeIdleState(); }

void FishingPlayerRodSelectState::ChangeIdleState() { owner.ChangeState(FishingPlayerStateMachine::State::Idle); }

} // namespace ZUNT::VR::Morv
