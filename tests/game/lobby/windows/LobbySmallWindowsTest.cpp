// The lobby's small windows as the player answers them: each answers once
// per show, the cancel button answers OK (or no), hiding returns to the
// window underneath; and the own room's level list against the level table.

#include <gtest/gtest.h>

#include <string>

#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/PlayerLevelUtils.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/options/LobbyNotice.h"
#include "game/lobby/results/LobbyUserLevelUnlockTable.h"
#include "game/lobby/windows/LobbyConfirmWindow.h"
#include "game/lobby/windows/LobbyEquipHintWindow.h"
#include "game/lobby/windows/LobbyLargeMessageWindow.h"
#include "game/lobby/windows/LobbyMessageWindow.h"
#include "tests/game/lobby/LobbyTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;

namespace {

// Shows each small window over the credit notice, presses its buttons through the window's own
// methods and counts the answers that come back. The handlers given to the show calls hide the
// window themselves, as real callers do, so a further press without a frame in between lands while
// the window is hiding. Settle then runs the frames in which hiding ends and the active group
// changes. The message and confirmation tests, and the hint when asked to return, expect the
// notice to be active again. The level list is reached through the lobby's state machine instead,
// and its rows are compared with the level table.
class LobbySmallWindows : public LobbyTest::LobbyFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterLobby());
        ASSERT_TRUE(FadeIn());
        world.MakeCurrent();
    }
    void Settle(int frames = 30) {
        world.RunFrames(frames);
        world.MakeCurrent();
    }
    LobbyUIManager& Lobby() { return *LobbyUIManager::Instance(); }
    UIGroup* Active() { return UIManager::Instance()->ActiveGroup(); }
    /// A window to stack on.
    void ShowUnderneath() {
        Lobby().ShowNotice(false, {}, NoticeWindow::NoticeType::Credit);
        Settle();
        ASSERT_EQ(Active(), Lobby().notice.Get());
    }
};

// Both sizes of message window go through the same steps, once with OK and once with cancel, and
// all four runs must end alike.
TEST_F(LobbySmallWindows, MessagesAnswerOKOnceAndTheirCancelIsOK) {
    struct Case {
        const char* name;
        bool large;
        bool byCancel;
    };
    for (const Case c : {Case{"message, OK", false, false}, Case{"message, cancel", false, true},
                         Case{"large message, OK", true, false}, Case{"large message, cancel", true, true}}) {
        SCOPED_TRACE(c.name);
        ShowUnderneath();
        int answers = 0;
        // Both kinds are handled through the plain message window's type, so the text and the
        // buttons are checked by the same code.
        LobbyMessageWindow* window = c.large ? Lobby().largeMessageWindow.Get() : Lobby().messageWindow.Get();
        // Counts before it hides, so an answer given twice would show as 2 below.
        const auto onOk = [&] {
            ++answers;
            if (c.large) Lobby().HideLargeMessageWindow({});
            else Lobby().HideMessageWindow({});
        };
        if (c.large) Lobby().ShowLargeMessageWindow(true, "The sea aquarium is open.", onOk);
        else Lobby().ShowMessageWindow(true, "The sea aquarium is open.", onOk);
        Settle();
        ASSERT_EQ(Active(), window);
        EXPECT_EQ(window->text->text, "The sea aquarium is open.");
        EXPECT_TRUE(Lobby().notice->Owner().ActiveSelf()) << "the window underneath stays in view";
        if (c.byCancel) window->OnCancelPressed();
        else window->SelectOk();
        // No frame has run since the first press, so the window has been told to hide but has not
        // finished.
        window->SelectOk();  // a second press while it hides
        Settle();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(Active(), Lobby().notice.Get()) << "back to the window underneath";
        EXPECT_FALSE(window->Owner().ActiveSelf());
        // Takes the notice away too, so the next case starts with nothing on screen.
        Lobby().HideNotice({}, false);
        Settle();
    }
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbySmallWindows, TheConfirmationAnswersOnceAndItsCancelIsNo) {
    struct Case {
        const char* name;
        // The button to press is kept as a pointer to a member function, which lets one loop body
        // serve all three cases.
        void (LobbyConfirmWindow::*press)();
        int yes, no;
    };
    for (const Case c : {Case{"yes", &LobbyConfirmWindow::SelectYes, 1, 0}, Case{"no", &LobbyConfirmWindow::SelectNo, 0, 1},
                         Case{"cancel", &LobbyConfirmWindow::OnCancelPressed, 0, 1}}) {
        SCOPED_TRACE(c.name);
        ShowUnderneath();
        int yes = 0, no = 0;
        LobbyConfirmWindow& window = *Lobby().confirmWindow;
        // The handlers count into locals of this pass, so the window has to be done with them
        // before the pass ends; the waits below see to that.
        Lobby().ShowConfirmWindow(true, "Return to the title screen?", [&] { ++yes; Lobby().HideConfirmWindow(); },
                                  [&] { ++no; Lobby().HideConfirmWindow(); });
        Settle();
        ASSERT_EQ(Active(), &window);
        EXPECT_EQ(window.text->text, "Return to the title screen?");
        (window.*c.press)();
        // The other button too, while it hides: no second answer (a purchase is never made twice).
        window.SelectYes();
        // Both buttons follow the first press. In the yes case the presses are yes, yes, no and
        // must still give one yes and no refusal; in the cancel case they must give a single no.
        window.SelectNo();
        Settle();
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(no, c.no);
        EXPECT_EQ(Active(), Lobby().notice.Get());
        Lobby().HideNotice({}, false);
        Settle();
    }
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbySmallWindows, TheEquipHintHidesAsItsCallerAsks) {
    // The caller of the hide decides whether the window underneath becomes active again, so both
    // choices are tried.
    for (const bool returnUnderneath : {true, false}) {
        SCOPED_TRACE(returnUnderneath ? "returning" : "not returning");
        ShowUnderneath();
        int oks = 0;
        LobbyEquipHintWindow& hint = *Lobby().equipHintWindow;
        bool hidden = false;
        Lobby().ShowEquipHint(true, [&] {
            ++oks;
            // The handler passes on a callback of its own, which has to run once hiding is over
            // whichever choice was made.
            Lobby().HideEquipHint([&hidden] { hidden = true; }, returnUnderneath);
        });
        Settle();
        ASSERT_EQ(Active(), &hint);
        hint.OnCancelPressed();
        // Comes right after the cancel, with no frame between them; the two together may count as
        // one OK.
        hint.OnSubmitOk();
        Settle();
        EXPECT_EQ(oks, 1);
        EXPECT_TRUE(hidden);
        // Without the return no group is active at all, even though the notice was shown before
        // the hint.
        EXPECT_EQ(Active(), returnUnderneath ? static_cast<UIGroup*>(Lobby().notice.Get()) : nullptr);
        if (returnUnderneath) Lobby().HideNotice({}, false);
        else UIManager::Instance()->HideAllGroups();
        // Lets the clean-up finish before the next pass shows the notice again. Where nothing was
        // active, all groups were hidden instead of the notice alone.
        Settle();
    }
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbySmallWindows, TheLevelListShowsEveryLevelAgainstTheGradesOwnedAndItsCancelGoesBack) {
    // 12 grade points: levels 1 to 3 reached (0, 4 and 10 needed).
    for (int species : {8, 9, 10}) UserDataManager::Instance()->Player().AddFishData(FishInfo(species, 1, 0.97f, 0.1f, std::nullopt), 101);
    // Set to fit the 12 points, and before the list opens, so the rows are filled from a matching
    // level and score.
    UserDataManager::Instance()->Player().SetLevel(3);
    LobbyManager::Instance()->StateMachine()->ChangeState(S::UserLevelList);
    Settle(60);
    LobbyUserLevelUnlockTable& table = *Lobby().userLevelUnlockTable;
    ASSERT_EQ(Active(), &table);
    const auto levels = MasterPlayerLevelCollection::GetAllList();
    ASSERT_EQ(table.dataList.size(), levels->size()) << "one row per level of the table";
    // Worked out for the same level and points as the player's. Its order is that of the list's
    // data, so a row finds its entry by its data index.
    const auto expected = PlayerLevelUtils::GetUnlcokInfoList(3, 12);
    int rowsSeen = 0;
    // The table holds a row object only for what it displays, so these are the rows in view and
    // not one for each level; empty and hidden ones are passed over.
    for (const auto& ref : table.activeItems) {
        const LobbyUserLevelUnlockListItem* row = ref.Get();
        if (!row || !row->Owner().ActiveSelf()) continue;
        ++rowsSeen;
        const UserLevelUnlockInfo& info = expected[static_cast<size_t>(row->DataIndex())];
        SCOPED_TRACE("level " + std::to_string(info.level));
        const int needed = info.masterPlayerlevel->gradePoint;
        EXPECT_EQ(row->levelNumberText->text, info.masterPlayerlevel->name.ToString());
        EXPECT_EQ(row->starCountText->text, std::to_string(needed));
        // The player's 12 points are capped by what the level needs: the level that needs 4 shows
        // 4, the one that needs 10 shows 10, and a level needing more than 12 shows 12.
        EXPECT_EQ(row->ownedStarCountText->text, std::to_string(std::min(needed, 12))) << "never more than needed";
        EXPECT_EQ(row->completeObject->ActiveSelf(), info.level <= 3);
        EXPECT_EQ(row->starCountText->color, info.level <= 3 ? row->completeTextColor : row->incompleteTextColor);
        // A row has a fixed set of icons and shows as many as the level has rewards, from the
        // front: with two rewards icons 0 and 1 are on and the rest off.
        for (size_t k = 0; k < row->unlockImageList.size(); ++k)
            EXPECT_EQ(row->unlockImageList[k]->Owner().ActiveSelf(), k < info.unlockRewardList.size()) << "icon " << k;
    }
    // Keeps the loop from passing without having checked a row.
    EXPECT_GT(rowsSeen, 1);

    // Rows grow out of nothing at both ends of the curve.
    LobbyUserLevelUnlockListItem& any = *table.activeItems.front();
    // The scale is 0 at both ends of the progress and 0.001 in the middle. The tolerance of 1e-6
    // is far below that peak, so a row that stayed at 0 would fail.
    for (auto [progress, scale] : {std::pair{0.0f, 0.0f}, std::pair{0.5f, 0.001f}, std::pair{1.0f, 0.0f}}) {
        any.SetProgress(progress);
        EXPECT_NEAR(any.GetTransform().LocalScale().x, scale, 1e-6f) << "at " << progress;
    }

    table.OnCancelPressed();
    Settle(60);
    // Back to the own room (which, while it is not built yet, hands over to the default menu at once).
    EXPECT_NE(LobbyManager::Instance()->StateMachine()->CurrentStateValue(), S::UserLevelList);
    EXPECT_FALSE(table.Owner().ActiveSelf());
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

} // namespace
