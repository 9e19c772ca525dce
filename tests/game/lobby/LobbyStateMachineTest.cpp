// The lobby's screen flows: every value to its state object, the values
// without one ignored, re-entering the current state, and matching events
// heard only by the current state.

#include "game/lobby/LobbyStateMachine.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "game/foundation/room/MatchingManager.h"
#include "game/lobby/LobbyGoToFishingState.h"
#include "game/lobby/LobbyGoToTitleState.h"
#include "game/lobby/LobbyInitialState.h"
#include "game/lobby/LobbyManager.h"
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
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;

namespace {

// Gives each test a world of its own and makes it current, since the managers used here are looked
// up through the current world.
class LobbyStates : public GameDataTest::WorldTest {
protected:
    void SetUp() override { world.MakeCurrent(); }
};

// One expectation per enum value: the exact class of its state object, or null where there is
// none.
struct Row {
    S value;
    const std::type_info* type;  // null: the value has no state object
};

// The rows stand in the enum's numeric order, because the test uses the value as the index. A new
// value needs its row at the same position, or the check of value against index fails.
const Row TABLE[] = {
    {S::Initial, &typeid(LobbyInitialState)},
    {S::FishingMapSelect, &typeid(LobbyFishingMapSelectState)},
    {S::FishingAreaSelect, &typeid(LobbyFishingAreaSelectState)},
    {S::GoToFishing, &typeid(LobbyGoToFishingState)},
    {S::MyRoomSelect, &typeid(LobbyMyRoomSelectState)},
    {S::DictionaryDetail, &typeid(LobbyDictionaryDetailState)},
    {S::DictionaryDetail3D, nullptr},
    {S::Option, &typeid(LobbyOptionState)},
    {S::UserLevelList, &typeid(LobbyUserLevelListState)},
    {S::Shop, &typeid(LobbyShopState)},
    {S::RodShop, &typeid(LobbyRodShopState)},
    {S::BaitShop, &typeid(LobbyBaitShopState)},
    {S::AvatarShop, &typeid(LobbyAvatarShopState)},
    {S::AvatarShopConfirm, &typeid(LobbyAvatarShopConfirmState)},
    {S::AvatarShopPurchase, &typeid(LobbyAvatarShopPurchaseState)},
    {S::FishingResultAccounting, &typeid(LobbyFishingResultState)},
    {S::FishingResultDictionary, nullptr},
    {S::FishingResultRankUp, nullptr},
    {S::CompetitionResult, &typeid(LobbyCompetitionResultState)},
    {S::AquariumSelect, &typeid(LobbyAquariumSelectState)},
    {S::GoToTitle, &typeid(LobbyGoToTitleState)},
    {S::AvatarCustomization, &typeid(LobbyAvatarCustomizationState)},
};

TEST_F(LobbyStates, EveryValueHasItsOwnStateObjectButThree) {
    LobbyStateMachine machine;
    // Must hold before the loop, which indexes the table up to STATE_COUNT.
    ASSERT_EQ(std::size(TABLE), static_cast<size_t>(LobbyStateMachine::STATE_COUNT));
    std::set<const LobbyState*> distinct;
    for (int value = 0; value < LobbyStateMachine::STATE_COUNT; ++value) {
        const Row& row = TABLE[value];
        // Catches a row in the wrong place and names the position, where a type mismatch further
        // down would be harder to read.
        ASSERT_EQ(static_cast<int>(row.value), value);
        LobbyState* state = machine.StateOf(row.value);
        if (!row.type) {
            EXPECT_EQ(state, nullptr) << LobbyStateMachine::ToString(row.value);
            continue;
        }
        ASSERT_NE(state, nullptr) << LobbyStateMachine::ToString(row.value);
        // Applied to the object and not to the pointer, typeid gives the dynamic class, so a state
        // of a derived or neighbouring class does not pass.
        EXPECT_EQ(typeid(*state), *row.type) << LobbyStateMachine::ToString(row.value);
        // Collected by address, so two values sharing one object would make the set smaller than
        // expected.
        distinct.insert(state);
    }
    // 22 values less the 3 without an object leave 19.
    EXPECT_EQ(distinct.size(), 19u);
    // The first number past the last value, and below it one under the first: both must give null
    // and not read outside the states.
    EXPECT_EQ(machine.StateOf(static_cast<S>(22)), nullptr);
    EXPECT_EQ(machine.StateOf(static_cast<S>(-1)), nullptr);
}

/// A state that counts its entries, exits and the events it hears.
class CountingState : public LobbyState {
public:
    using LobbyState::LobbyState;
    // The base class still does its own work on entry; only the count is added.
    void Enter() override {
        LobbyState::Enter();
        ++entered;
    }
    void Exit() override {
        LobbyState::Exit();
        ++exited;
    }
    // Counts every kind of event alike, so a test controls the number by what it sends.
    void OnNotifyMatchingEvent(MatchingEvent, const MatchingEventParameters&) override { ++heard; }
    int entered = 0, exited = 0, heard = 0;
};

TEST_F(LobbyStates, ValuesWithoutAnObjectLeaveTheCurrentStateAsItIs) {
    LobbyStateMachine machine;
    CountingState current(machine);
    // The overload for a state pointer puts an object in front that belongs to no enum value, so
    // the counts see only what this test does.
    machine.ChangeState(&current);
    // Three values of the enum without an object and one number outside it; all four have to be
    // ignored in the same way.
    for (S ignored : {S::DictionaryDetail3D, S::FishingResultDictionary, S::FishingResultRankUp, static_cast<S>(99)}) {
        machine.ChangeState(ignored);
        EXPECT_EQ(machine.CurrentState(), &current) << static_cast<int>(ignored);
    }
    // One entry and no exit show that the ignored changes did nothing at all. A state left and
    // entered again would still be current but would count differently.
    EXPECT_EQ(current.entered, 1);
    EXPECT_EQ(current.exited, 0);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(LobbyStates, AStateHearsMatchingEventsOnlyWhileCurrentAndReentersWhenChangedToItself) {
    LobbyStateMachine machine;
    CountingState a(machine), b(machine);
    MatchingManager* matching = MatchingManager::Instance();
    // Sent before any state is current, so it must not appear in the counts below.
    matching->NotifyMatchingRoomEvent(MatchingEvent::JOIN_ROOM);
    machine.ChangeState(&a);
    matching->NotifyMatchingRoomEvent(MatchingEvent::JOIN_ROOM);
    machine.ChangeState(&a);  // exit, then enter again; still one handler
    matching->NotifyMatchingRoomEvent(MatchingEvent::ADD_MEMBER);
    EXPECT_EQ(a.entered, 2);
    EXPECT_EQ(a.exited, 1);
    // Of the three events so far the first came too early, which leaves one before the re-entry
    // and one after it. A handler left over from the first entry would hear the last event twice
    // and make this 3.
    EXPECT_EQ(a.heard, 2);
    machine.ChangeState(&b);
    // Now b is in front: the same event must raise its count and leave that of a alone.
    matching->NotifyMatchingRoomEvent(MatchingEvent::LEAVE_ROOM);
    EXPECT_EQ(a.heard, 2) << "no longer current";
    EXPECT_EQ(b.heard, 1);
}

TEST_F(LobbyStates, TheOwnRoomAsTheDefaultMenuOpensAndStaysWithoutComplaint) {
    LobbyStateMachine machine;
    // The default menu and the requested state are the same here, so falling back to the default
    // could not hide a refusal; the check for messages about the own room covers that.
    LobbyManager::Statics::Of(world).DefaultMenuState = S::MyRoomSelect;
    machine.ChangeState(S::MyRoomSelect);
    EXPECT_EQ(machine.CurrentStateValue(), S::MyRoomSelect);
    EXPECT_EQ(Errors("own room"), 0) << "the own room is a screen of the lobby now";
}

TEST_F(LobbyStates, RemainingStartWaitNeverGoesBelowZero) {
    LobbyManager* manager = LobbyManager::Instance();
    // 30 - 12.5 leaves 17.5 seconds, and fishing cannot start while time remains.
    manager->elapsedStartWaitSeconds = 12.5f;
    EXPECT_FLOAT_EQ(manager->RemainStartWaitSeconds(), 17.5f);
    EXPECT_FALSE(manager->CanStartFishing());
    // The boundary itself: at exactly 30 nothing remains and the start is already allowed.
    manager->elapsedStartWaitSeconds = 30.0f;
    EXPECT_FLOAT_EQ(manager->RemainStartWaitSeconds(), 0.0f);
    EXPECT_TRUE(manager->CanStartFishing());
    // 15 seconds past the end; without the lower limit the remaining time would be -15.
    manager->elapsedStartWaitSeconds = 45.0f;
    EXPECT_FLOAT_EQ(manager->RemainStartWaitSeconds(), 0.0f);
}

} // namespace
