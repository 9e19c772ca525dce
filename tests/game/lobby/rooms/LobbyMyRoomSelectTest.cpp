// The own-room counter as the player meets it: the player's avatar standing
// on it with the level's name and the stars, glowing while pointed at, the
// room's hint pages on a first visit only, the four ways out of the room, and
// the avatar put away once the counter has turned out of view.

#include "game/lobby/rooms/LobbyMyRoomSelectState.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/core/tween/MaterialFloatTweener.h"
#include "game/avatar/AvatarManager.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/menu/LobbyModelObjectButton.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/options/LobbyAnnotationWindow.h"
#include "game/lobby/options/LobbyOption.h"
#include "game/lobby/menu/LobbyToolBox.h"
#include "game/lobby/rooms/LobbyMyRoomCounter.h"
#include "game/lobby/rooms/LobbyUIMyRoomAvatarAnchor.h"
#include "game/lobby/rooms/MyRoomSelect.h"
#include "platform/render/Material.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/engine/Math.h"
#include "platform/ui/BaseEventData.h"
#include "tests/game/lobby/options/LobbyScreenTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;

namespace {

using S = LobbyStateMachine::LobbyState;
// The hint group is named through the state's own constant, so the paging and the seen-flag check
// below use the id that the state declares.
constexpr int GROUP = LobbyMyRoomSelectState::TUTORIAL_GROUP_ID;

class LobbyMyRoom : public LobbyTest::LobbyScreenFixture {
protected:
    // The player and the opening menu state are prepared before the base set-up, because that call
    // enters the lobby and fades it in. Values set after it would come too late for the room's
    // first opening.
    void SetUp() override {
        world.MakeCurrent();
        Player().SetTutorialStep(MorvConstants::TUTORIAL_FINISH);
        Player().SetLevel(3);
        // Groups 1 and 2 count as already seen while GROUP does not, so each test begins with the
        // room's own hint in front and has to deal with it first.
        for (int group : {1, 2}) Player().ShownAnnotationGroup(group);
        Statics().DefaultMenuState = S::MyRoomSelect;
        LobbyScreenFixture::SetUp();
        Settle();
    }
    PlayerData& Player() { return UserDataManager::Instance()->Player(); }
    LobbyRotaryCounter& Table() { return *LobbyManager::Instance()->RotaryCounter(); }
    LobbyMyRoomCounter& Counter() { return *dynamic_cast<LobbyMyRoomCounter*>(Table().MyRoomCounter()); }
    MyRoomSelect& Window() { return *Lobby().myRoomSelect; }
    Avatar& Own() { return *AvatarManager::Instance()->CurrentUserAvatar(); }
    bool AvatarShown() { return Own().View()->Owner().ActiveInHierarchy(); }
    // Presses OK once for each page the master data lists for the group, then lets the window go.
    // It expects the hint to be open on its first page.
    void CloseHint() {
        LobbyAnnotationWindow& hint = *Lobby().annotationWindow;
        for (size_t page = 0; page < MasterAnnotationCollection::GetList(GROUP).size(); ++page) hint.SubmitOk();
        Settle();
    }
    /// The table turned once (to the left: on to the fishing counter) until it stands again.
    void Turn(bool left) {
        // Only a state from which the table can be turned passes this cast. With any other screen
        // current the result is null, and the helper stops before it touches the table.
        auto* state = dynamic_cast<LobbyModeSelectableState*>(Machine().CurrentState());
        ASSERT_NE(state, nullptr);
        if (left) state->SwitchCounterLeft();
        else state->SwitchCounterRight();
        // The turn gets 150 frames instead of the default 45, because the callers check the new
        // state and the avatar's whereabouts as soon as this returns.
        Settle(150);
    }
};

TEST_F(LobbyMyRoom, TheCounterShowsTheOwnAvatarWithTheLevelNameAndStarsUnderItsWindow) {
    CloseHint();
    ASSERT_EQ(State(), S::MyRoomSelect);
    EXPECT_EQ(Front(), &Window());
    EXPECT_TRUE(Counter().HoldsAvatar()) << "the avatar stands on the counter's anchor";
    EXPECT_TRUE(AvatarShown());
    // Level 3 comes from the set-up. Its name is looked up in the master data, so the check holds
    // whatever the level is called.
    EXPECT_EQ(Counter().rankText->text, MasterPlayerLevelCollection::Get(3)->name.ToString());
    EXPECT_EQ(Counter().starCountText->text, std::to_string(Player().GetTotalGradePoint()));
    const Engine::Vector3 button = Window().avatarButton->GetTransform().Position();
    const Engine::Vector3 anchor = Counter().avatarAnchor->Position();
    EXPECT_NEAR(Engine::Math::Distance(button, anchor), 0.0f, 1e-4f) << "the avatar's button lies over the avatar";
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyMyRoom, AFirstVisitShowsTheRoomsHintOnceWithTheTableHeld) {
    // With an empty group there would be no page to show or close, and the rest of the test would
    // prove nothing.
    ASSERT_FALSE(MasterAnnotationCollection::GetList(GROUP).empty());
    ASSERT_EQ(Front(), Lobby().annotationWindow.Get()) << "the hint opens over the room's window";
    EXPECT_TRUE(Window().Owner().ActiveSelf());
    EXPECT_FALSE(Table().Controllable()) << "the counter cannot be turned while the hint is up";
    CloseHint();
    EXPECT_EQ(Front(), &Window());
    EXPECT_TRUE(Table().Controllable());
    EXPECT_TRUE(Player().IsArleadyShowAnnotationGroup(GROUP));
    // The stored text itself is searched here, not the player in memory, so the seen group must
    // already have been written when the hint closed.
    EXPECT_NE(world.Store().GetString(std::string(UserDataManager::USER_DATA_KEY)).find("\"id\":5"), std::string::npos)
        << "saved at once";

    // The second visit is made by turning the table away and back, the way a player returns, and
    // not by setting the state directly.
    Turn(true);
    ASSERT_EQ(State(), S::FishingMapSelect);
    Turn(false);
    ASSERT_EQ(State(), S::MyRoomSelect);
    EXPECT_EQ(Front(), &Window()) << "seen: no hint the second time";
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyMyRoom, WithHintsOffTheWindowComesStraightUp) {
    // A fresh lobby opening on the room with the scene's hints off.
    Machine().ChangeState(S::FishingMapSelect);
    Settle();
    // The switch is turned off only after the room has been left, since the set-up has already
    // opened the hint once. It is the next entry into the room that has to respect it.
    LobbyScene::Instance()->isTutorialEnabled = false;
    // The hint left over from the set-up is put away by hand. Otherwise it could still be in front
    // at the end and fail the check for the wrong reason.
    Lobby().HideAnnotationWindow({});
    Settle();
    Machine().ChangeState(S::MyRoomSelect);
    Settle();
    EXPECT_NE(Front(), Lobby().annotationWindow.Get());
}

TEST_F(LobbyMyRoom, TurningAwayPutsTheAvatarAwayAndTurningBackBringsItIn) {
    CloseHint();
    Turn(true);
    ASSERT_EQ(State(), S::FishingMapSelect);
    EXPECT_FALSE(Counter().HoldsAvatar());
    // The parent is compared by address. It is not enough for the avatar to be hidden: it must
    // hang under its manager again and no longer under the counter that turned away.
    EXPECT_EQ(Own().GetTransform().Parent(), &AvatarManager::Instance()->GetTransform()) << "handed back to the avatar manager";
    EXPECT_FALSE(AvatarShown());
    EXPECT_FALSE(Window().Owner().ActiveSelf());
    Turn(false);
    ASSERT_EQ(State(), S::MyRoomSelect);
    EXPECT_TRUE(Counter().HoldsAvatar());
    EXPECT_TRUE(AvatarShown());
    EXPECT_EQ(Front(), &Window());
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyMyRoom, EachDoorClosesTheRoomAndOpensItsScreen) {
    CloseHint();
    // Each way out is a pointer to the window's handler paired with the state it must lead to, so
    // all four run through the same steps.
    const std::pair<void (MyRoomSelect::*)(), S> doors[] = {{&MyRoomSelect::OnSubmitDictionary, S::DictionaryDetail},
                                                            {&MyRoomSelect::OnSubmitUserLevel, S::UserLevelList},
                                                            {&MyRoomSelect::OnSubmitOption, S::Option},
                                                            {&MyRoomSelect::OnSubmitAvatar, S::AvatarCustomization}};
    for (const auto& [door, screen] : doors) {
        SCOPED_TRACE(LobbyStateMachine::ToString(screen));
        // The round before ended on another screen, so each round first goes back to the room. In
        // the first round the room is already the current state.
        Machine().ChangeState(S::MyRoomSelect);
        Settle();
        ASSERT_EQ(Front(), &Window());
        (Window().*door)();
        // The state is read before a frame has run, so the change must be immediate. The room's
        // window is given time to leave the front before it is checked.
        EXPECT_EQ(State(), screen);
        Settle();
        EXPECT_NE(Front(), &Window());
    }
}

TEST_F(LobbyMyRoom, TheOptionsOpenOutOfTheToolBoxAndItClosesOnTheWayBack) {
    CloseHint();
    LobbyToolBox& box = *Counter().ToolBox();
    Window().OnSubmitOption();
    EXPECT_EQ(State(), S::Option);
    // The state is already Option while the lid still moves, so the state alone does not tell that
    // the option window can be used. The frames below let the lid finish.
    EXPECT_TRUE(box.IsAnimate()) << "the lid opens first";
    Settle(90);
    EXPECT_FALSE(box.IsAnimate());
    EXPECT_EQ(Front(), Lobby().optionSetting.Get());
    Lobby().optionSetting->OnCancelPressed();
    Settle(120);
    EXPECT_EQ(State(), S::MyRoomSelect) << "back once the lid has shut";
    EXPECT_FALSE(box.IsAnimate());
    EXPECT_EQ(Front(), &Window());
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyMyRoom, PointingAtTheAvatarMakesItGlowAndPointingAwayRestoresItsMaterials) {
    CloseHint();
    auto* glow = Counter().avatarAnchor->Owner().GetComponent<LobbyUIMyRoomAvatarAnchor>();
    ASSERT_NE(glow, nullptr);
    const auto materials = Own().View()->GetGlowableMaterials();
    ASSERT_FALSE(materials.empty());
    std::vector<std::string> before;
    // The shader names are kept in the order of the materials, so that index i compares each
    // material with its own former shader at the end.
    for (const auto& m : materials) before.push_back(m->GetShader()->Name());

    Engine::UI::BaseEventData event(nullptr);
    Window().avatarButton->OnSelect(event);
    EXPECT_TRUE(glow->Glowing());
    for (const auto& m : materials) {
        EXPECT_EQ(m->GetShader()->Name(), LobbyUIMyRoomAvatarAnchor::FALLOFF_SHADER);
        // No frame has run since the selection, so this is the value the glow starts from.
        EXPECT_FLOAT_EQ(m->GetFloat(LobbyUIMyRoomAvatarAnchor::FALLOFF_POWER), 0.25f);
    }
    Window().avatarButton->OnDeselect(event);
    EXPECT_FALSE(glow->Glowing());
    for (size_t i = 0; i < materials.size(); ++i) EXPECT_EQ(materials[i]->GetShader()->Name(), before[i]) << "its own shader again";
    // Some frames are run after the glow has ended, so that an error raised by late work on the
    // materials would still be counted.
    Settle(60);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

} // namespace
