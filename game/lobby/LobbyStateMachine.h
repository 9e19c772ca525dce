#pragma once

#include <array>
#include <memory>
#include <optional>

#include "framework/core/statemachine/StateMachine.h"
#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

class LobbyInitialState;
class LobbyFishingMapSelectState;
class LobbyFishingAreaSelectState;
class LobbyGoToFishingState;
class LobbyMyRoomSelectState;
class LobbyDictionaryDetailState;
class LobbyOptionState;
class LobbyUserLevelListState;
class LobbyShopState;
class LobbyRodShopState;
class LobbyBaitShopState;
class LobbyAvatarShopState;
class LobbyAvatarShopConfirmState;
class LobbyAvatarShopPurchaseState;
class LobbyFishingResultState;
class LobbyCompetitionResultState;
class LobbyAquariumSelectState;
class LobbyGoToTitleState;
class LobbyAvatarCustomizationState;

/// The lobby's screen flows: one state object per value, made with the
/// machine and kept for its life. Three values have no object and are
/// ignored: DictionaryDetail3D, FishingResultDictionary, FishingResultRankUp.
class LobbyStateMachine : public ZUNT::VR::StateMachine<Morv::LobbyState, LobbyStateMachine> {
    using Base = ZUNT::VR::StateMachine<Morv::LobbyState, LobbyStateMachine>;

public:
    enum class LobbyState {
        Initial = 0,
        FishingMapSelect = 1,
        FishingAreaSelect = 2,
        GoToFishing = 3,
        MyRoomSelect = 4,
        DictionaryDetail = 5,
        DictionaryDetail3D = 6,
        Option = 7,
        UserLevelList = 8,
        Shop = 9,
        RodShop = 10,
        BaitShop = 11,
        AvatarShop = 12,
        AvatarShopConfirm = 13,
        AvatarShopPurchase = 14,
        FishingResultAccounting = 15,
        FishingResultDictionary = 16,
        FishingResultRankUp = 17,
        CompetitionResult = 18,
        AquariumSelect = 19,
        GoToTitle = 20,
        AvatarCustomization = 21,
    };
    static constexpr int STATE_COUNT = 22;
    static const char* ToString(LobbyState state);

    /// Makes every state object; no state is entered.
    LobbyStateMachine();
    ~LobbyStateMachine() override;
    LobbyStateMachine(const LobbyStateMachine&) = delete;
    LobbyStateMachine& operator=(const LobbyStateMachine&) = delete;

    /// Exits the current state and enters the object of that value, also when
    /// it is the current one. A value without an object (or outside the
    /// enumeration) is ignored: the current state stays and nothing is logged.
    /// A change made inside a state's Enter takes effect at once.
    void ChangeState(LobbyState state);
    using Base::ChangeState;

    /// The current state's per-frame step.
    void Tick();

    /// The state object of a value; null for values without one.
    Morv::LobbyState* StateOf(LobbyState state) const;
    /// The value of the current state; none before the first change.
    std::optional<LobbyState> CurrentStateValue() const;

    // The state objects, by name.
    LobbyInitialState* initialState = nullptr;
    LobbyFishingMapSelectState* fishingMapSelectState = nullptr;
    LobbyFishingAreaSelectState* fishingAreaSelectState = nullptr;
    LobbyGoToFishingState* goToFishingState = nullptr;
    LobbyMyRoomSelectState* myRoomSelectState = nullptr;
    LobbyDictionaryDetailState* dictionaryDetailState = nullptr;
    LobbyOptionState* optionState = nullptr;
    LobbyUserLevelListState* userLevelListState = nullptr;
    LobbyShopState* shopState = nullptr;
    LobbyRodShopState* rodShopState = nullptr;
    LobbyBaitShopState* baitShopState = nullptr;
    LobbyAvatarShopState* avatarShopState = nullptr;
    LobbyAvatarShopConfirmState* avatarShopConfirmState = nullptr;
    LobbyAvatarShopPurchaseState* avatarShopPurchaseState = nullptr;
    LobbyFishingResultState* fishingResultState = nullptr;
    LobbyCompetitionResultState* competitionResultState = nullptr;
    LobbyAquariumSelectState* aquariumSelectState = nullptr;
    LobbyGoToTitleState* goToTitleState = nullptr;
    LobbyAvatarCustomizationState* avatarCustomizationState = nullptr;

private:
    template <class T>
    void Make(LobbyState value, T*& slot);

    /// Owns every state object; indexed by value (null where a value has none).
    std::array<std::unique_ptr<Morv::LobbyState>, STATE_COUNT> states;
};

} // namespace ZUNT::VR::Morv
