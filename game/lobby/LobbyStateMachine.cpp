/*
 * Builds the lobby's state objects and translates between enumeration values and those objects.
 * The constructor's Make calls fill two views of the same objects: the owning array, indexed by
 * value, and the typed member pointers. ChangeState looks a value up through StateOf and hands the
 * object to the base machine, which keeps track of the current state; CurrentStateValue goes the
 * other way by searching the array for that pointer. Array slots that no Make call fills stay
 * null, and the lookups depend on that.
 */
#include "game/lobby/LobbyStateMachine.h"

#include "game/lobby/LobbyGoToFishingState.h"
#include "game/lobby/LobbyGoToTitleState.h"
#include "game/lobby/LobbyInitialState.h"
#include "game/lobby/menu/LobbyAquariumSelectState.h"
#include "game/lobby/menu/LobbyFishingAreaSelectState.h"
#include "game/lobby/menu/LobbyFishingMapSelectState.h"
#include "game/lobby/options/LobbyOptionState.h"
#include "game/lobby/results/LobbyCompetitionResultState.h"
#include "game/lobby/results/LobbyFishingResultState.h"
#include "game/lobby/rooms/LobbyDictionaryDetailState.h"
#include "game/lobby/rooms/LobbyMyRoomSelectState.h"
#include "game/lobby/rooms/LobbyUserLevelListState.h"
#include "game/lobby/shop/LobbyAvatarCustomizationState.h"
#include "game/lobby/shop/LobbyAvatarShopConfirmState.h"
#include "game/lobby/shop/LobbyAvatarShopPurchaseState.h"
#include "game/lobby/shop/LobbyAvatarShopState.h"
#include "game/lobby/shop/LobbyBaitShopState.h"
#include "game/lobby/shop/LobbyRodShopState.h"
#include "game/lobby/shop/LobbyShopState.h"

namespace ZUNT::VR::Morv {

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// new value without a name. The return after the switch serves integers cast from outside the
// enumeration.
const char* LobbyStateMachine::ToString(LobbyState state) {
    switch (state) {
        case LobbyState::Initial: return "Initial";
        case LobbyState::FishingMapSelect: return "FishingMapSelect";
        case LobbyState::FishingAreaSelect: return "FishingAreaSelect";
        case LobbyState::GoToFishing: return "GoToFishing";
        case LobbyState::MyRoomSelect: return "MyRoomSelect";
        case LobbyState::DictionaryDetail: return "DictionaryDetail";
        case LobbyState::DictionaryDetail3D: return "DictionaryDetail3D";
        case LobbyState::Option: return "Option";
        case LobbyState::UserLevelList: return "UserLevelList";
        case LobbyState::Shop: return "Shop";
        case LobbyState::RodShop: return "RodShop";
        case LobbyState::BaitShop: return "BaitShop";
        case LobbyState::AvatarShop: return "AvatarShop";
        case LobbyState::AvatarShopConfirm: return "AvatarShopConfirm";
        case LobbyState::AvatarShopPurchase: return "AvatarShopPurchase";
        case LobbyState::FishingResultAccounting: return "FishingResultAccounting";
        case LobbyState::FishingResultDictionary: return "FishingResultDictionary";
        case LobbyState::FishingResultRankUp: return "FishingResultRankUp";
        case LobbyState::CompetitionResult: return "CompetitionResult";
        case LobbyState::AquariumSelect: return "AquariumSelect";
        case LobbyState::GoToTitle: return "GoToTitle";
        case LobbyState::AvatarCustomization: return "AvatarCustomization";
    }
    return "Unknown";
}

// T must derive from Morv::LobbyState and be constructible from this machine. The slot only
// borrows the object; the array entry owns it.
template <class T>
void LobbyStateMachine::Make(LobbyState value, T*& slot) {
    auto made = std::make_unique<T>(*this);
    // The raw pointer is taken before the move below, which leaves made null.
    slot = made.get();
    states[static_cast<size_t>(value)] = std::move(made);
}

// Each state receives a reference to a machine that is still being filled: during a state's
// constructor, StateOf gives null for that state and for those made after it.
LobbyStateMachine::LobbyStateMachine() {
    Make(LobbyState::Initial, initialState);
    Make(LobbyState::FishingMapSelect, fishingMapSelectState);
    Make(LobbyState::FishingAreaSelect, fishingAreaSelectState);
    Make(LobbyState::GoToFishing, goToFishingState);
    Make(LobbyState::MyRoomSelect, myRoomSelectState);
    Make(LobbyState::DictionaryDetail, dictionaryDetailState);
    Make(LobbyState::Option, optionState);
    Make(LobbyState::UserLevelList, userLevelListState);
    Make(LobbyState::Shop, shopState);
    Make(LobbyState::RodShop, rodShopState);
    Make(LobbyState::BaitShop, baitShopState);
    Make(LobbyState::AvatarShop, avatarShopState);
    Make(LobbyState::AvatarShopConfirm, avatarShopConfirmState);
    Make(LobbyState::AvatarShopPurchase, avatarShopPurchaseState);
    Make(LobbyState::FishingResultAccounting, fishingResultState);
    Make(LobbyState::CompetitionResult, competitionResultState);
    Make(LobbyState::AquariumSelect, aquariumSelectState);
    Make(LobbyState::GoToTitle, goToTitleState);
    Make(LobbyState::AvatarCustomization, avatarCustomizationState);
}

LobbyStateMachine::~LobbyStateMachine() = default;

// The check is done on a signed int, so that -1 is caught as well as 22. Value 6 passes the check
// but finds an empty slot, so it gives null too.
Morv::LobbyState* LobbyStateMachine::StateOf(LobbyState state) const {
    const int value = static_cast<int>(state);
    if (value < 0 || value >= STATE_COUNT) return nullptr;
    return states[static_cast<size_t>(value)].get();
}

// Compares addresses, not types: when the current state is the object in slot 9, the loop returns
// Shop. A state entered by pointer that is not in the array gives no value.
std::optional<LobbyStateMachine::LobbyState> LobbyStateMachine::CurrentStateValue() const {
    const Morv::LobbyState* current = CurrentState();
    if (!current) return std::nullopt;
    for (int value = 0; value < STATE_COUNT; ++value)
        if (states[static_cast<size_t>(value)].get() == current) return static_cast<LobbyState>(value);
    return std::nullopt;
}

void LobbyStateMachine::ChangeState(LobbyState state) {
    // The null test is what leaves the current state alone for a value without an object.
    if (Morv::LobbyState* next = StateOf(state)) Base::ChangeState(next);
}

// Does nothing while no state is current. If the step changes the state, this call does not also
// tick the new one.
void LobbyStateMachine::Tick() {
    if (Morv::LobbyState* current = CurrentState()) current->Tick();
}

} // namespace ZUNT::VR::Morv
