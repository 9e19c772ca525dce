/*
 * Drives a stopping scroll list and a wrapping one through a simulated world, frame by frame, and
 * checks which cells they show and where. Each test builds a list through the fixture, then moves
 * it by drags, a speed set directly, a centring call or an auto scroll. Initialize hands over the
 * data and later frames complete the fill, so tests step the world before they expect a full list.
 * Cells are read back as pairs of data index and progress, with 0 to 1 as the shown range. The
 * template counts the cells it makes, which tells new cells from recycled ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/tween/FloatTweener.h"
#include "game/foundation/ui/CommonScrollList.h"
#include "game/foundation/ui/SimpleScrollList.h"
#include "tests/game/foundation/ui/ListTestSupport.h"

using namespace ZUNT::VR::Morv;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using ListTesting::ListFixture;

namespace {

struct NumberCell : CommonScrollListItem<int> {};

/// The lists' path: progress along x, one unit per progress.
struct WrapList : CommonScrollList<NumberCell, int> {
    Vector3 GetItemPosition(float progress) override { return {progress, 0.0f, 0.0f}; }
};
struct StopList : SimpleScrollList<NumberCell, int> {
    std::vector<int> addedLast;
    int finishedAuto = 0;
    Vector3 GetItemPosition(float progress) override { return {progress, 0.0f, 0.0f}; }
    // The index is stored rather than the cell pointer, because a cell can go back to the pool and
    // later stand for another item.
    void OnAddedLast(NumberCell* cell) override { addedLast.push_back(cell->DataIndex()); }
    void OnFinishScrollAuto() override {
        SimpleScrollList::OnFinishScrollAuto();
        ++finishedAuto;
    }
};

// Values are ten times the index, so Items(3) gives 0, 10, 20 and a value differs from its index
// for every item but the first.
std::vector<int> Items(int count) {
    std::vector<int> items;
    for (int i = 0; i < count; ++i) items.push_back(i * 10);
    return items;
}

class ScrollListTest : public ::testing::Test, public ListFixture {
protected:
    ScrollListTest() {
        // The builder runs only when a cell is made from the template, so cellsMade leaves out
        // cells that a list takes from its pool.
        cellTemplate->builder = [this](Engine::World& w) {
            ++cellsMade;
            return w.CreateObject("Cell")->AddComponent<NumberCell>()->GetSceneObject();
        };
    }

    /// A shown list of the given kind with the cell template; setUp runs before it wakes.
    template <class List>
    List* Build(const std::function<void(SceneObject*, List*)>& setUp = {}) {
        SceneObject* root = world.CreateObject("ScrollList");
        // The root stays inactive while it is wired up. On an active root the list would wake
        // before its template, cell root and the caller's settings are in place.
        root->SetActive(false);
        List* list = root->AddComponent<List>();
        list->itemTemplate = cellTemplate;
        list->itemRoot = world.CreateObject("Cells", root);
        if (setUp) setUp(root, list);
        root->SetActive(true);
        manager->ShowGroup(list);
        world.Step();
        return list;
    }

    /// (data index, progress) of the active cells, head first.
    template <class List>
    static std::vector<std::pair<int, float>> Cells(const List* list) {
        std::vector<std::pair<int, float>> out;
        for (const auto& ref : list->activeItems) out.emplace_back(ref->DataIndex(), ref->Progress());
        return out;
    }
    template <class List>
    static void ExpectCells(const List* list, const std::vector<std::pair<int, float>>& expected) {
        const auto cells = Cells(list);
        // A size mismatch ends this helper and keeps the indexing below in range. It returns only
        // from the helper, so the calling test goes on.
        ASSERT_EQ(cells.size(), expected.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i].first, expected[i].first) << "cell " << i;
            EXPECT_NEAR(cells[i].second, expected[i].second, 1e-4f) << "cell " << i;
        }
    }

    std::shared_ptr<Engine::TemplateAsset> cellTemplate = std::make_shared<Engine::TemplateAsset>();
    int cellsMade = 0;
    static constexpr float DT = UIFixture::STEP;
};

// --- stopping list -------------------------------------------------------------------------

TEST_F(ScrollListTest, AShortListShowsEveryItemOnceAndNoMore) {
    // Initialize places item 0 at once; the others join behind it on later frames, 0.2 apart, at
    // 0.2 and 0.4. There is room up to 1, but with no item 3 the list stops instead of starting
    // again at item 0. The cell placed by Initialize is not reported to OnAddedLast, hence the
    // record of 1 and 2.
    StopList* list = Build<StopList>();
    list->Initialize(Items(3));
    ExpectCells(list, {{0, 0.0f}});
    world.RunFrames(30);
    ExpectCells(list, {{0, 0.0f}, {1, 0.2f}, {2, 0.4f}});
    EXPECT_TRUE(list->isShowLastData);
    EXPECT_EQ(list->lastItem->DataIndex(), 2);
    EXPECT_EQ(list->addedLast, (std::vector<int>{1, 2}));
    EXPECT_EQ(list->activeItems.front()->data, 0);
    EXPECT_EQ(list->activeItems.back()->GetTransform().LocalPosition(), Vector3(0.4f, 0, 0));
    EXPECT_EQ(cellsMade, 3);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ScrollListTest, TheFirstItemIsNeverPulledBeyondTheMiddle) {
    StopList* list = Build<StopList>();
    list->Initialize(Items(3));
    // A leftward drag raises the progress (the speed is the negative touch movement).
    for (int i = 0; i < 200 && list->activeItems.front()->Progress() <= 0.5f; ++i) Drag({-0.05f, 0.0f});
    ASSERT_GT(list->fistItem->Progress(), 0.5f);
    EXPECT_TRUE(list->isShowFirstData) << "the first item's cell was found, none added before it";
    EXPECT_EQ(list->activeItems.front()->DataIndex(), 0);

    const float speed = list->scrollSpeed;
    ASSERT_GT(speed, 0.0f);
    const float before = list->fistItem->Progress();
    // Past the middle, a pull the same way is ignored, so one frame of friction is all that
    // changes the speed: a factor of 1 - 3 * DT.
    Drag({-0.05f, 0.0f});
    EXPECT_FLOAT_EQ(list->scrollSpeed, speed * (1.0f - 3.0f * DT)) << "the drag adds nothing, friction still acts";
    EXPECT_GT(list->fistItem->Progress(), before) << "the speed already gained carries the cells on";
    Drag({0.05f, 0.0f});  // the other way is allowed
    // Two frames of friction alone would leave exactly the right-hand side, so a lower speed shows
    // that the opposite drag was counted.
    EXPECT_LT(list->scrollSpeed, speed * (1.0f - 3.0f * DT) * (1.0f - 3.0f * DT));
}

TEST_F(ScrollListTest, AListWithoutItemsDoesNothing) {
    StopList* list = Build<StopList>();
    list->Initialize({});
    Drag({-1.0f, 0.0f});
    world.RunFrames(10);
    EXPECT_TRUE(list->activeItems.empty());
    EXPECT_EQ(list->scrollSpeed, 0.0f);
    EXPECT_EQ(cellsMade, 0);
}

TEST_F(ScrollListTest, AnAutoScrollMovesByTheWholeAmountAndTouchNoLongerMovesTheCells) {
    StopList* list = Build<StopList>([this](SceneObject* root, StopList* l) {
        auto* tween = world.CreateObject("AutoScroll", root)->AddComponent<ZUNT::VR::FloatTweener>();
        tween->SetDurationSecs(0.25f);
        l->floatTweener = tween;
    });
    list->Initialize(Items(6));
    world.RunFrames(5);
    const float start = list->fistItem->Progress();
    // A negative amount moves cells toward the start: an item at 0.4 ends at 0.1, and item 0
    // leaves the range.
    list->ScrollAuto(-0.3f);
    EXPECT_TRUE(list->isAutoScrollAnimating);
    world.RunSeconds(0.4);
    EXPECT_FALSE(list->isAutoScrollAnimating);
    EXPECT_EQ(list->finishedAuto, 1);
    ASSERT_FALSE(list->isShowFirstData) << "the first item scrolled out";
    EXPECT_EQ(list->scrollType, StopList::ScrollType::Auto);

    // The list stays in auto mode after its tween ends. The snapshot holds copies, so it keeps the
    // positions from before the drag.
    const auto cells = Cells(list);
    Drag({-0.5f, 0.0f});
    EXPECT_GT(list->scrollSpeed, 0.0f) << "touch still changes the speed";
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_FLOAT_EQ(Cells(list)[i].second, cells[i].second) << "but the cells stay";
    // Cell i of item i sat at start + 0.2 i; every one moved by exactly -0.3.
    for (const auto& [index, progress] : cells) EXPECT_NEAR(progress, start + 0.2f * index - 0.3f, 1e-5f);
}

TEST_F(ScrollListTest, CentringAnItemRebuildsTheListAroundIt) {
    // Centring puts the item at 0.5 and lays its neighbours out 0.2 apart on both sides, as long
    // as they exist and fit between 0 and 1.
    StopList* list = Build<StopList>();
    list->Initialize(Items(5));
    world.RunFrames(3);
    list->OffsetItemCenter(0);
    ExpectCells(list, {{0, 0.5f}, {1, 0.7f}, {2, 0.9f}});
    EXPECT_TRUE(list->isShowFirstData);
    list->OffsetItemCenter(4);
    // Item 1 would sit at -0.1, outside the range, so item 2 becomes the head.
    ExpectCells(list, {{2, 0.1f}, {3, 0.3f}, {4, 0.5f}});
    EXPECT_TRUE(list->isShowLastData);
    EXPECT_FALSE(list->isShowFirstData);
    EXPECT_EQ(cellsMade, 5) << "cells come back from the pool";

    list->OffsetItemCenter(5);
    EXPECT_EQ(Errors("has no item 5"), 1);
    EXPECT_EQ(Cells(list).size(), 3u) << "a missing item changes nothing";
}

// --- speed and friction ----------------------------------------------------------------------

TEST_F(ScrollListTest, OnlyPositiveSpeedsAreCapped) {
    // Speed is the negated x movement for a horizontal list and the y movement for a vertical one,
    // limited to 1 on the positive side only. A drag of x = -5 gives 5, cut to 1, while x = 5
    // gives -5 and stays.
    struct Case {
        const char* label;
        Vector2 touch;
        WrapList::ScrollDirection direction;
        float speed;
    };
    const Case cases[] = {
        {"long leftward drag, capped", {-5.0f, 0.0f}, WrapList::ScrollDirection::Horizontal, 1.0f},
        {"long rightward drag, not capped", {5.0f, 0.0f}, WrapList::ScrollDirection::Horizontal, -5.0f},
        {"vertical: an upward drag is positive", {0.0f, 5.0f}, WrapList::ScrollDirection::Vertical, 1.0f},
        {"vertical: a downward drag, not capped", {0.0f, -5.0f}, WrapList::ScrollDirection::Vertical, -5.0f},
        {"small drag below the cap", {-0.25f, 0.0f}, WrapList::ScrollDirection::Horizontal, 0.25f},
    };
    for (const Case& c : cases) {
        WrapList* list = Build<WrapList>([&c](SceneObject*, WrapList* l) { l->scrollDirection = c.direction; });
        list->Initialize(Items(8));
        Drag(c.touch);
        EXPECT_FLOAT_EQ(list->scrollSpeed, c.speed) << c.label;
    }
}

TEST_F(ScrollListTest, FrictionSlowsTheListDownButNeverTurnsItRound) {
    WrapList* list = Build<WrapList>();
    list->Initialize(Items(8));
    Drag({-5.0f, 0.0f});
    ASSERT_FLOAT_EQ(list->scrollSpeed, 1.0f);
    float expected = 1.0f;
    for (int frame = 0; frame < 4; ++frame) {
        world.Step();
        expected *= 1.0f - 3.0f * DT;
        EXPECT_FLOAT_EQ(list->scrollSpeed, expected) << "frame " << frame;
    }
    // A frame long enough for friction to take more than the whole speed stops the list.
    world.time.timeScale = 32.0f;  // half a second of scaled time per frame
    // The friction factor is now 1 - 3 * 0.5 = -0.5. Applied as it is, it would reverse the list,
    // so the speed has to end at 0.
    world.Step();
    EXPECT_EQ(list->scrollSpeed, 0.0f);
}

// --- wrapping list ----------------------------------------------------------------------------

TEST_F(ScrollListTest, TheWrappingListFillsTheRangeAndRecyclesItsCells) {
    WrapList* list = Build<WrapList>([](SceneObject*, WrapList* l) { l->itemInterval = 0.3f; });
    list->Initialize(Items(4));
    world.Step();
    ExpectCells(list, {{0, 0.0f}, {1, 0.3f}, {2, 0.6f}, {3, 0.9f}});

    // Scroll forward: item 3 comes in again before item 0.
    for (int i = 0; i < 24; ++i) {
        // Set again for each frame, because friction would otherwise wear the speed down.
        list->scrollSpeed = 1.0f;
        world.Step();
    }
    ASSERT_GT(list->activeItems.size(), 1u);
    // Item 0 must move on by 0.3 before a cell fits ahead of it, and the item before 0 is the last
    // one, 3.
    EXPECT_EQ(list->activeItems.front()->DataIndex(), 3) << Cells(list).front().second;
    for (int i = 0; i < 600; ++i) {
        list->scrollSpeed = (i / 100) % 2 == 0 ? 1.0f : -1.0f;
        world.Step();
        const auto cells = Cells(list);
        ASSERT_FALSE(cells.empty());
        // Two rules hold after each frame, in both directions: neighbours keep their 0.3 gap, and
        // indexes rise by one, with 3 followed by 0.
        for (size_t k = 1; k < cells.size(); ++k) {
            EXPECT_NEAR(cells[k].second - cells[k - 1].second, 0.3f, 1e-4f);
            EXPECT_EQ(cells[k].first, (cells[k - 1].first + 1) % 4);
        }
    }
    // At most four cells fit in the range at 0.3 apart, so a limit of six leaves slight room but
    // would fail if each entry made a cell.
    EXPECT_LE(cellsMade, 6) << "cells that leave come back from the pool";
}

TEST_F(ScrollListTest, AJumpPastTheWholeRangeKeepsACellAndRefills) {
    WrapList* list = Build<WrapList>();
    list->Initialize(Items(5));
    world.Step();
    list->scrollSpeed = -200.0f;  // negative speeds are not capped: gone past the range in one frame
    world.Step();
    EXPECT_FALSE(list->activeItems.empty());
    list->scrollSpeed = 0.0f;
    world.RunFrames(2);
    const auto cells = Cells(list);
    ASSERT_FALSE(cells.empty());
    // A filled range leaves at most one gap of 0.2 free at each end, which gives 0 to 0.2 for the
    // head and 0.8 to 1 for the tail.
    EXPECT_GE(cells.front().second, 0.0f);
    EXPECT_LE(cells.front().second, 0.2f);
    EXPECT_GE(cells.back().second, 0.8f);
    EXPECT_LE(cells.back().second, 1.0f);
}

TEST_F(ScrollListTest, AnIntervalThatIsNotPositiveIsRefused) {
    // A gap of 0 would stack cells on one spot and a negative one would lead away from the end, so
    // neither could fill the range.
    for (float interval : {0.0f, -0.2f}) {
        capture.Clear();
        WrapList* list = Build<WrapList>([interval](SceneObject*, WrapList* l) { l->itemInterval = interval; });
        list->Initialize(Items(5));
        world.RunFrames(3);
        EXPECT_EQ(Errors("needs an item interval above 0"), 1) << interval;
        EXPECT_TRUE(list->activeItems.empty());
        EXPECT_TRUE(list->dataList.empty());
    }
    EXPECT_EQ(cellsMade, 0);
}

TEST_F(ScrollListTest, PooledSceneCellsAreUsedFirst) {
    std::vector<NumberCell*> pooled;
    WrapList* list = Build<WrapList>([this, &pooled](SceneObject* root, WrapList* l) {
        for (int i = 0; i < 2; ++i) {
            NumberCell* cell = world.CreateObject("SceneCell", root)->AddComponent<NumberCell>();
            l->inactiveItems.emplace_back(cell);
            pooled.push_back(cell);
        }
    });
    for (NumberCell* cell : pooled) EXPECT_FALSE(cell->GetSceneObject()->ActiveSelf()) << "pooled cells start hidden";
    list->Initialize(Items(5));
    world.Step();
    // The pool is used from its front, so the first item gets the first pooled cell. Two pooled
    // cells and three new ones make up the five.
    EXPECT_EQ(list->activeItems.front().Get(), pooled[0]);
    EXPECT_EQ(cellsMade, 3) << "five cells fill 0 to 0.8 at 0.2 apart";
}

TEST_F(ScrollListTest, CancelHidesTheListWhichThenGivesUpItsCells) {
    WrapList* list = Build<WrapList>();
    int cancels = 0;
    list->onCancel = [&cancels] { ++cancels; };
    list->Initialize(Items(5));
    world.Step();
    list->OnCancelPressed();
    // The callback runs within the press itself, while hiding the list and clearing its cells is
    // given three more frames.
    EXPECT_EQ(cancels, 1);
    world.RunFrames(3);
    EXPECT_FALSE(list->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(list->activeItems.empty());
    EXPECT_EQ(list->inactiveItems.size(), 5u);
}

} // namespace
