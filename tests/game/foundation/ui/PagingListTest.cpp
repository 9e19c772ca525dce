/*
 * Exercises the paged list templates with integer items. A list owns two page objects: on a turn
 * the inactive one slides in with the new items while the active one slides out, and afterwards
 * they have traded roles. Build wires such a window, Initialize opens the page that holds the
 * selected item, and NextPage, PrevPage, Switch or a swipe turn it. While a slide runs, switching
 * is true and targetIndex names the page asked for, so tests call FinishSlide before they read the
 * new page. The tackle tests reuse the same builder for a list with previous and next buttons and
 * a slide sound.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/tween/UICanvasGroupAlphaTweener.h"
#include "game/foundation/ui/CommonPagingListUI.h"
#include "game/foundation/ui/FishingTackleListUI.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/game/foundation/ui/ListTestSupport.h"

using namespace ZUNT::VR::Morv;
using ListTesting::ListFixture;
using Engine::SceneObject;

namespace {

// Records each data change instead of drawing it, so a test sees how often a cell was filled as
// well as with what.
struct NumberCell : CommonPagingListItem<int> {
    std::vector<int> drawn;
    void OnDataChange() override { drawn.push_back(data); }
};
struct NumberPage : CommonPagingListPage<NumberCell, int> {};
// Logs the selections that cells report through the virtual OnSelect; submits reach a test through
// the onSubmit callback instead.
struct NumberList : CommonPagingListUI<NumberPage, NumberCell, int> {
    std::vector<int> selected;
    void OnSelect(const int& item) override { selected.push_back(item); }
};

// These add nothing of their own, so what the tackle tests see comes from the templates.
struct TackleCell : FishingTackleListItem<int> {};
struct TacklePage : FishingTackleListPage<TackleCell, int> {};
struct TackleList : FishingTackleListUI<TacklePage, TackleCell, int> {};

// Shared by the slides and each page's fade, so one wait covers both.
constexpr float SLIDE_SECONDS = 0.25f;

// Each value equals its index, so page contents can be worked out from indices: Items(4) is 0, 1,
// 2, 3, and a count of 0 gives an empty list.
std::vector<int> Items(int count) {
    std::vector<int> items;
    for (int i = 0; i < count; ++i) items.push_back(i);
    return items;
}

class PagingListTest : public ::testing::Test, public ListFixture {
protected:
    /// A window with two pages of cellsPerPage cells; each page fades and has
    /// the four slides (none when slideSeconds is 0). The window is shown.
    template <class List, class Page, class Cell>
    List* Build(int cellsPerPage, float slideSeconds = SLIDE_SECONDS,
                const std::function<void(SceneObject*, List*)>& setUp = {}) {
        SceneObject* root = world.CreateObject("PagingList");
        root->SetActive(false);
        Page* pages[2] = {};
        for (int p = 0; p < 2; ++p) {
            SceneObject* po = world.CreateObject(p == 0 ? "PageA" : "PageB", root);
            auto* group = po->AddComponent<Engine::UI::CanvasGroup>();
            auto* fade = world.CreateObject("Fade", po)->AddComponent<ZUNT::VR::UICanvasGroupAlphaTweener>();
            fade->SetTarget(group);
            fade->SetFromToValues(0.0f, 1.0f);
            fade->SetDurationSecs(SLIDE_SECONDS);
            Page* page = po->AddComponent<Page>();
            page->alphaTweener = fade;
            // With 0 the page keeps its fade but gets no container, which is the case of a list
            // that has no slide to wait for.
            if (slideSeconds > 0.0f) {
                auto* slides = po->AddComponent<ZUNT::VR::UITweenerContainer>();
                // Enter is for the arriving page and Exit for the leaving one; Next and Prev name
                // the side. Turning forward pairs EnterFromNext with ExitToPrev, turning back
                // pairs EnterFromPrev with ExitToNext.
                for (const char* name : {"EnterFromNext", "EnterFromPrev", "ExitToNext", "ExitToPrev"})
                    slides->tweeners.push_back({name, Tween(po, name, slideSeconds)});
                page->tweenerContainer = slides;
            }
            for (int c = 0; c < cellsPerPage; ++c)
                page->itemList.emplace_back(Control3D<Cell>(po, "Cell" + std::to_string(c)));
            pages[p] = page;
        }
        List* list = root->AddComponent<List>();
        list->activePage = pages[0];
        list->inactivePage = pages[1];
        // Runs while the root is still inactive, so whatever it adds is in place when the list
        // comes alive.
        if (setUp) setUp(root, list);
        root->SetActive(true);
        manager->ShowGroup(list);
        world.Step();
        return list;
    }
    NumberList* Numbers(int cellsPerPage = 3, float slideSeconds = SLIDE_SECONDS) {
        return Build<NumberList, NumberPage, NumberCell>(cellsPerPage, slideSeconds);
    }

    /// The items of the shown cells of the active page, in order.
    template <class List>
    static std::vector<int> Shown(List* list) {
        std::vector<int> out;
        // Hidden cells are left out, because a page that is not full has cells with no item to
        // show.
        for (const auto& cell : list->activePage->itemList)
            if (cell->GetSceneObject()->ActiveSelf()) out.push_back(cell->GetData());
        return out;
    }
    template <class List>
    static int HiddenCells(List* list) {
        int n = 0;
        for (const auto& cell : list->activePage->itemList) n += cell->GetSceneObject()->ActiveSelf() ? 0 : 1;
        return n;
    }
    // The extra 0.1 s leaves room for the frame in which the slide ends and the pages trade roles.
    void FinishSlide() { world.RunSeconds(SLIDE_SECONDS + 0.1); }
};

TEST_F(PagingListTest, SevenItemsOnThreeCellPagesStartAtTheSelectedItemsPage) {
    NumberList* list = Numbers();
    EXPECT_EQ(list->pageItemCount, 3);
    // With three cells to a page, item 5 is on page 5 / 3 = 1, which holds 3, 4 and 5.
    list->Initialize(5, Items(7));
    EXPECT_EQ(list->pageIndex, 1);
    EXPECT_EQ(Shown(list), (std::vector<int>{3, 4, 5}));
    EXPECT_FALSE(list->inactivePage->GetSceneObject()->ActiveSelf());

    list->NextPage();
    EXPECT_TRUE(list->switching);
    EXPECT_TRUE(list->inactivePage->GetSceneObject()->ActiveSelf()) << "the entering page is shown during the slide";
    FinishSlide();
    EXPECT_FALSE(list->switching);
    EXPECT_EQ(list->pageIndex, 2);
    // Seven items leave just one for page 2, so the other two cells must be hidden and not keep
    // the items of an earlier page.
    EXPECT_EQ(Shown(list), (std::vector<int>{6}));
    EXPECT_EQ(HiddenCells(list), 2);
    EXPECT_FALSE(list->inactivePage->GetSceneObject()->ActiveSelf()) << "the page that left is hidden";

    list->NextPage();
    EXPECT_FALSE(list->switching) << "no page after the last";
    EXPECT_EQ(list->pageIndex, 2);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(PagingListTest, AnEmptyListShowsNoCellAndDoesNotPage) {
    NumberList* list = Numbers();
    // Selected index 0 does not exist in an empty list, yet page 0 must still be the one shown.
    list->Initialize(0, {});
    EXPECT_TRUE(list->activePage->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(HiddenCells(list), 3);
    list->NextPage();
    list->PrevPage();
    EXPECT_FALSE(list->switching);
    EXPECT_EQ(list->pageIndex, 0);
    EXPECT_TRUE(list->GetDataListInPage(0).empty());
}

TEST_F(PagingListTest, PagesHoldAtMostAPageOfItems) {
    NumberList* list = Numbers();
    list->Initialize(0, Items(7));
    struct Case {
        int page;
        std::vector<int> items;
    };
    // Page p starts at item 3 * p and is cut off at the end of the list, so page 2 holds only 6.
    // Indices past either end give an empty list.
    const Case cases[] = {{0, {0, 1, 2}}, {1, {3, 4, 5}}, {2, {6}}, {3, {}}, {-1, {}}};
    for (const Case& c : cases) EXPECT_EQ(list->GetDataListInPage(c.page), c.items) << "page " << c.page;
}

TEST_F(PagingListTest, SwipesTurnThePagesButNotDuringASlide) {
    NumberList* list = Numbers();
    list->Initialize(0, Items(7));
    Swipe(-1.0f);  // left: next
    EXPECT_TRUE(list->switching);
    EXPECT_EQ(list->targetIndex, 1);
    Swipe(-1.0f);  // during the slide: ignored
    // Asks for page 2 because the slide is already heading for page 1: a switch that got through
    // would show in targetIndex.
    list->Switch(2);  // so is a switch asked for directly
    EXPECT_EQ(list->targetIndex, 1);
    FinishSlide();
    EXPECT_EQ(list->pageIndex, 1);
    EXPECT_EQ(Shown(list), (std::vector<int>{3, 4, 5}));

    Swipe(1.0f);  // right: previous
    FinishSlide();
    EXPECT_EQ(list->pageIndex, 0);
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2}));
    Swipe(1.0f);  // nothing before the first page
    EXPECT_FALSE(list->switching);
}

TEST_F(PagingListTest, EachDirectionPlaysItsOwnSlides) {
    NumberList* list = Numbers();
    // Item 3 puts the list on the middle one of three pages, so it can turn either way.
    list->Initialize(3, Items(9));
    // Kept by object, because activePage and inactivePage refer to the other page after each turn.
    NumberPage* first = list->activePage.Get();
    NumberPage* second = list->inactivePage.Get();
    list->NextPage();
    EXPECT_EQ(first->tweenerContainer->CurrentTweener()->name, "ExitToPrev");
    EXPECT_EQ(second->tweenerContainer->CurrentTweener()->name, "EnterFromNext");
    EXPECT_TRUE(second->alphaTweener->IsPlaying());
    FinishSlide();
    // The second page is now the active one, so it leaves and the first comes back, each with the
    // slide for the opposite direction.
    list->PrevPage();
    EXPECT_EQ(second->tweenerContainer->CurrentTweener()->name, "ExitToNext");
    EXPECT_EQ(first->tweenerContainer->CurrentTweener()->name, "EnterFromPrev");
    FinishSlide();
    EXPECT_EQ(list->activePage.Get(), first);
}

TEST_F(PagingListTest, APageWithoutSlidesStillEndsItsSwitch) {
    NumberList* list = Numbers(3, 0.0f);
    list->Initialize(0, Items(4));
    // Four items make the pages 0, 1, 2 and 3 alone. No frame runs before the checks, so the turn
    // must be complete when NextPage returns.
    list->NextPage();
    EXPECT_FALSE(list->switching);
    EXPECT_EQ(list->pageIndex, 1);
    EXPECT_EQ(Shown(list), (std::vector<int>{3}));
    Swipe(1.0f);
    EXPECT_EQ(list->pageIndex, 0);
}

TEST_F(PagingListTest, CellsReportTheirItemToTheWindow) {
    NumberList* list = Numbers();
    std::vector<int> submitted;
    int cancels = 0;
    // Both callbacks refer to locals of this test while the list lives on in the fixture's world,
    // so they must not be called after the body ends.
    list->onSubmit = [&submitted](const int& item) { submitted.push_back(item); };
    list->onCancel = [&cancels] { ++cancels; };
    list->Initialize(4, Items(6));
    // Item 4 is on page 1 with 3, 4 and 5, which makes it the second cell.
    NumberCell* cell = list->activePage->itemList[1].Get();
    EXPECT_EQ(cell->GetData(), 4);
    EXPECT_EQ(cell->drawn, (std::vector<int>{4}));
    Engine::UI::BaseEventData event(nullptr);
    cell->OnSelect(event);
    cell->OnSubmit(event);
    EXPECT_EQ(list->selected, (std::vector<int>{4}));
    EXPECT_EQ(submitted, (std::vector<int>{4}));
    list->OnCancelPressed();
    EXPECT_EQ(cancels, 1);

    // The page used for the next switch reports to the same window.
    list->PrevPage();
    FinishSlide();
    // This cell belongs to the other page object and carries item 0, the first of page 0.
    list->activePage->itemList[0]->OnSubmit(event);
    EXPECT_EQ(submitted, (std::vector<int>{4, 0}));
}

// --- tackle lists ------------------------------------------------------------------------

class TackleListTest : public PagingListTest {
protected:
    TackleList* Tackle() {
        return Build<TackleList, TacklePage, TackleCell>(3, SLIDE_SECONDS, [this](SceneObject* root, TackleList* l) {
            // Bare objects will do for the buttons, since the tests only read whether they are
            // active.
            l->prevButton = world.CreateObject("Prev", root);
            l->nextButton = world.CreateObject("Next", root);
            // "PlayOnSlide" is the name the event has in the container; what it posts, and what
            // the tests count in the sound log, is PLAY_SLIDE.
            l->soundEventContainer = Sounds(root, "PlayOnSlide");
            l->cameraDistance = 1.5f;
        });
    }
};

TEST_F(TackleListTest, ButtonsShowWhereThereIsAPageToGoTo) {
    struct Case {
        const char* label;
        int items, selected;
        bool prev, next;
    };
    // Seven items fill pages 0 to 2, with item 4 on page 1 and item 6 on page 2. Three items fill
    // one page exactly, which must not count as having another after it.
    const Case cases[] = {
        {"first of three pages", 7, 0, false, true},
        {"middle page", 7, 4, true, true},
        {"last page", 7, 6, true, false},
        {"exactly one page", 3, 2, false, false},
        {"empty", 0, 0, false, false},
    };
    TackleList* list = Tackle();
    // One list is initialized again for each case, so a button shown for one case must be hidden
    // again for a later one.
    for (const Case& c : cases) {
        list->Initialize(c.selected, Items(c.items));
        EXPECT_EQ(list->prevButton->ActiveSelf(), c.prev) << c.label;
        EXPECT_EQ(list->nextButton->ActiveSelf(), c.next) << c.label;
    }
    EXPECT_FLOAT_EQ(list->GetCameraDistance(), 1.5f);
}

TEST_F(TackleListTest, TurningUpdatesTheButtonsAndPlaysTheSlideSoundForEveryTurnAskedFor) {
    TackleList* list = Tackle();
    list->Initialize(0, Items(4));
    // Cleared after Initialize, so that only sounds posted by the turns below are counted.
    sound.ClearLog();
    Swipe(-1.0f);
    list->Switch(1);  // asked for again during the slide: ignored, but heard
    EXPECT_EQ(Posts("PLAY_SLIDE"), 2);
    EXPECT_FALSE(list->prevButton->ActiveSelf()) << "the buttons change when the slide ends";
    FinishSlide();
    EXPECT_TRUE(list->prevButton->ActiveSelf());
    EXPECT_FALSE(list->nextButton->ActiveSelf());
    list->Switch(1);  // the page already shown: silent
    EXPECT_EQ(Posts("PLAY_SLIDE"), 2);
    EXPECT_EQ(Errors(), 0);
}

} // namespace
