// The lobby's reading windows as the player meets them: a notice's pages,
// a first-visit hint's pages shown once per group and saved, the contact
// id, and the help's list of titles with a page over it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/masterdata/MasterHelpCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/foundation/ui/NoticePagingButtonItem.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/options/LobbyAnnotationWindow.h"
#include "game/lobby/options/LobbyContact.h"
#include "game/lobby/options/LobbyFirstVisitHint.h"
#include "game/lobby/options/LobbyNotice.h"
#include "game/lobby/options/LobbyUIHelp.h"
#include "game/lobby/options/LobbyUIHelpContentWindow.h"
#include "game/lobby/options/LobbyUIHelpItemButton.h"
#include "game/lobby/options/LobbyUIHelpItemGrid.h"
#include "game/lobby/options/LobbyUIHelpItemWindow.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/lobby/LobbyTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;

namespace {

// Opens the lobby's reading windows (notice, first-visit hint, contact, help), presses their
// buttons by calling the handlers directly, and reads the texts and pictures on show. Expected
// texts come from the same master data the windows use, so rewording a page does not break a test.
// Timing matters: windows need frames to appear, and some ignore a press that comes too soon, so
// each test chooses how many frames to run before pressing. The fixture enters the lobby and fades
// in before any window is opened.
class LobbyReading : public LobbyTest::LobbyFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterLobby());
        ASSERT_TRUE(FadeIn());
        world.MakeCurrent();
    }
    // The default is for a window that has to be fully open. Tests pass a small count when the
    // next press should still fall within the pause.
    void Settle(int frames = 45) {
        world.RunFrames(frames);
        world.MakeCurrent();
    }
    LobbyUIManager& Lobby() { return *LobbyUIManager::Instance(); }
    UIGroup* Active() { return UIManager::Instance()->ActiveGroup(); }
    PlayerData& Player() { return UserDataManager::Instance()->Player(); }
    /// The shown paging buttons' labels.
    std::vector<std::string> PageLabels() {
        // Empty slots and hidden buttons are passed over, so an empty result means that no paging
        // is offered.
        std::vector<std::string> labels;
        for (const auto& item : Lobby().notice->noticeWindow->pagingButtonList)
            if (item && item->Owner().ActiveSelf()) labels.push_back(item->pagingIndexText->text);
        return labels;
    }
    std::string Body() { return Lobby().notice->noticeWindow->bodyText->text; }
};

TEST_F(LobbyReading, TheTermsHaveTwoPagesThatTurnOnlyAfterAPauseAndTheOtherNoticesOne) {
    bool cancelled = false;
    Lobby().ShowNotice(false, [&cancelled] { cancelled = true; }, NoticeWindow::NoticeType::TermsOfService);
    // Two frames are enough for the texts but not for the pause, which the first press below
    // relies on.
    Settle(2);
    // The same window object serves every notice type, so this reference stays in use for the
    // other notices further down.
    NoticeWindow& notice = *Lobby().notice->noticeWindow;
    EXPECT_EQ(notice.titleText->text, SystemStringsUtils::GetString(100003));
    EXPECT_EQ(Body(), SystemStringsUtils::GetString(100000));
    EXPECT_EQ(PageLabels(), (std::vector<std::string>{"1", "2"}));

    // Too soon after the page was shown: nothing turns.
    notice.pagingButtonList[1]->OnSubmit();
    EXPECT_EQ(Body(), SystemStringsUtils::GetString(100000));
    // Long enough for the pause to run out, so the same press now turns the page.
    Settle(40);
    notice.pagingButtonList[1]->OnSubmit();
    EXPECT_EQ(Body(), SystemStringsUtils::GetString(100001));
    EXPECT_EQ(notice.pagingIndex, 1);
    Settle(40);
    notice.pagingButtonList[1]->OnSubmit();  // the page already shown
    EXPECT_EQ(notice.pagingIndex, 1);

    // Cancel closes the window once, however often it is pressed.
    int closings = 0;
    // Takes the place of the callback given to ShowNotice, which is why only closings moves from
    // here on.
    Lobby().notice->onCancel = [&closings] { ++closings; };
    Lobby().notice->OnCancelPressed();
    Lobby().notice->OnCancelPressed();
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(cancelled) << "replaced above";

    // Each row holds the notice type, the string id of its title and the string id of its body.
    for (auto [type, title, body] : {std::tuple{NoticeWindow::NoticeType::License, 201004, 201000},
                                      std::tuple{NoticeWindow::NoticeType::PrivacyPolicy, 100004, 100002},
                                      std::tuple{NoticeWindow::NoticeType::Credit, 201005, 201001}}) {
        Lobby().ShowNotice(false, {}, type);
        Settle(2);
        EXPECT_EQ(notice.titleText->text, SystemStringsUtils::GetString(title));
        EXPECT_EQ(Body(), SystemStringsUtils::GetString(body));
        EXPECT_TRUE(PageLabels().empty()) << "one page, no paging buttons";
    }
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyReading, AHintGroupShowsItsPagesOnceAndIsSavedAsSeen) {
    constexpr int GROUP = LobbyFirstVisitHint::FISHING_COUNTER_GROUP;
    const auto pages = MasterAnnotationCollection::GetList(GROUP);
    // With a single page the turning loop below would not run at all.
    ASSERT_GE(pages.size(), 2u) << "the packaged group has more than one page";
    // The group has to be unseen at the start, or nothing would open and the callback would never
    // come.
    ASSERT_FALSE(Player().IsArleadyShowAnnotationGroup(GROUP));

    int closed = 0;
    // Returns true when the hint is opened; the callback waits until the last page has been
    // confirmed.
    ASSERT_TRUE(LobbyFirstVisitHint::ShowIfFirstVisit(GROUP, [&closed] { ++closed; }));
    // Lets the pause after opening run out, so the first press below counts.
    Settle();
    LobbyAnnotationWindow& hint = *Lobby().annotationWindow;
    EXPECT_EQ(Active(), &hint);
    EXPECT_EQ(hint.text->text, pages[0]->message.ToString());
    EXPECT_EQ(hint.image->sprite, LobbyResourceLoader::Instance()->GetUISprite(pages[0]->imageName.ToString()));
    // The line above would also hold if both sides were null, so the picture itself is checked
    // too.
    EXPECT_NE(hint.image->sprite, nullptr) << "the page's picture is packaged";

    // One confirmation per page; the cancel button counts as one.
    for (size_t page = 1; page < pages.size(); ++page) {
        hint.OnCancelPressed();
        EXPECT_EQ(hint.index, static_cast<int>(page));
        EXPECT_EQ(hint.text->text, pages[page]->message.ToString());
    }
    // Reaching the last page does not close the hint; only confirming it does.
    EXPECT_EQ(closed, 0);
    hint.SubmitOk();
    hint.SubmitOk();  // pressed again while the window closes
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Player().IsArleadyShowAnnotationGroup(GROUP));
    // Looks into the stored text itself, to show that the seen mark was written out and not just
    // set in memory.
    const std::string saved = world.Store().GetString(std::string(UserDataManager::USER_DATA_KEY));
    EXPECT_NE(saved.find("shownAnnotationGroupList"), std::string::npos);
    EXPECT_NE(saved.find("\"id\":1"), std::string::npos) << saved;
    Settle();
    EXPECT_FALSE(hint.Owner().ActiveSelf());

    // Seen: never again. Another group still shows; none at all when the scene turns hints off.
    EXPECT_FALSE(LobbyFirstVisitHint::ShowIfFirstVisit(GROUP, {}));
    // Asks without opening anything. As this group would still show, the refusal below can only
    // come from the scene's switch.
    EXPECT_TRUE(LobbyFirstVisitHint::ShouldShow(LobbyFirstVisitHint::GLOBE_GROUP));
    LobbyScene::Instance()->isTutorialEnabled = false;
    EXPECT_FALSE(LobbyFirstVisitHint::ShowIfFirstVisit(LobbyFirstVisitHint::GLOBE_GROUP, {}));
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyReading, AHintIgnoresAConfirmationRightAfterItOpens) {
    const auto pages = MasterAnnotationCollection::GetList(LobbyFirstVisitHint::FISHING_COUNTER_GROUP);
    int done = 0;
    // Opens the window directly with its pages, so whether the group was seen before plays no
    // part.
    Lobby().ShowAnnotationWindow(false, pages, [&done] { ++done; });
    LobbyAnnotationWindow& hint = *Lobby().annotationWindow;
    // Sets the pause by hand so the test does not depend on the window's own value. The press
    // follows with no frame in between, so it falls inside the pause.
    hint.tapInterbal = 0.5f;
    hint.SubmitOk();
    EXPECT_EQ(hint.index, 0) << "within the pause after the set-up";
    // These frames have to outlast the 0.5 set above.
    Settle(40);
    // One press per page: all but the last turn a page, the last one closes. No frames run in
    // between, as the pause applies only after the set-up.
    for (size_t i = 0; i < pages.size(); ++i) hint.SubmitOk();
    EXPECT_EQ(done, 1) << "later confirmations count at once";
}

TEST_F(LobbyReading, TheContactWindowShowsThePlayersId) {
    // The id is shown as plain digits, without grouping or padding.
    Lobby().ShowContactWindow(false, {}, 40213);
    Settle();
    EXPECT_EQ(Lobby().contact->idText->text, "40213");
}

TEST_F(LobbyReading, TheHelpListsEveryPageAndOpensOneOverTheList) {
    auto all = MasterHelpCollection::GetAllList();
    ASSERT_TRUE(all && !all->empty());
    Lobby().ShowHelp(true);
    Settle();
    LobbyUIHelp& help = *Lobby().help;
    ASSERT_EQ(Active(), &help);
    LobbyUIHelpItemWindow& list = *help.itemWindow;
    EXPECT_TRUE(list.scrollContent->ActiveSelf()) << "shown once the help has appeared";
    // Fatal on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(list.itemGrid->buttons.size(), all->size());
    for (size_t k = 0; k < all->size(); ++k) {
        // The grid keeps its buttons under a more general type; the cast gives null for a button
        // of another kind.
        auto* button = dynamic_cast<LobbyUIHelpItemButton*>(list.itemGrid->buttons[k].Get());
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->Owner().ActiveSelf());
        EXPECT_EQ(button->titleText->text, (*all)[k]->title.ToString());
    }

    // The index is the place in the master list, so 1 opens the second help entry.
    list.OnHelpItemButtonPressed(1);
    Settle();
    LobbyUIHelpContentWindow& page = *help.contentWindow;
    EXPECT_EQ(help.ActiveWindow(), &page);
    // The page lies on the overlay stack while the list stays beneath it, which is why cancelling
    // can return to the list.
    EXPECT_EQ(help.OverlayStack().size(), 1u) << "over the list";
    EXPECT_EQ(page.titleText->text, (*all)[1]->title.ToString());
    // The window adds a line break after the content, so the shown text is one character longer
    // than the master text.
    EXPECT_EQ(page.contentText->text, (*all)[1]->content.ToString() + "\n");

    help.OnCancelPressed();  // back to the list
    Settle();
    // The same cancel call does two things: with a page on top it removes the page, and with only
    // the list left it closes the help.
    EXPECT_EQ(help.ActiveWindow(), &list);
    help.OnCancelPressed();  // out of the help
    Settle();
    EXPECT_FALSE(help.Owner().ActiveSelf());
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

} // namespace
