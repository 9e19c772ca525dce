// The catch windows of a match: the result and its marks, the cooler-box
// count, the caught-fish list and detail with their pages, the grade-point
// gain of the match and the fish life gauge.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "game/foundation/FishUtils.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/foundation/ui/TwinkleStarTable.h"
#include "game/guidance/windows/FishingFishDetailCell.h"
#include "game/guidance/windows/FishingFishDetailWindow.h"
#include "game/guidance/windows/FishingFishLifeGauge.h"
#include "game/guidance/windows/FishingFishListWindow.h"
#include "game/guidance/windows/FishingResultCoolerBoxWindow.h"
#include "game/guidance/windows/FishingResultWindow.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/engine/Math.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/game/foundation/ui/ListTestSupport.h"

using namespace FishingMatchTest;
using namespace ZUNT::VR::Morv;
using ListTesting::FakeTouchpad;

namespace {

/// A fish of species 1 whose grade point is the one asked for (both scales alike).
FishInfo FishOfGrade(int grade, int fishId = 1) {
    // Walks the scale up from 0.1 in steps of 0.01 and returns the first, so the smallest, fish
    // that reaches the grade. The tests can then ask for a grade without knowing the thresholds.
    for (float scale = 0.1f; scale < 3.0f; scale += 0.01f)
        if (FishUtils::GetFishGradePoint(scale, scale) == grade) return FishInfo(fishId, 1, scale, scale, "Area");
    // The failure is not fatal: the test is marked failed, but a usable fish still comes back so
    // the caller can run on.
    ADD_FAILURE() << "no scale gives grade " << grade;
    return FishInfo(fishId, 1, 1.0f, 1.0f, "Area");
}

// Runs the windows inside a real offline match with one client, so they are the ones the match
// itself built. The tests call the UI manager directly and feed swipes through a fake touchpad,
// with no fishing involved.
class CatchWindows : public MatchFixture {
protected:
    void SetUp() override {
        Client& c = Add();
        // The world has to be current before the singletons below, such as the input manager, are
        // looked up.
        c.world.MakeCurrent();
        c.matching->EnableOfflineMode();
        OpenMatch(c, 101);
        // Waits for the fade-in so that the UI manager and the player exist and the match has
        // settled. A failed assertion in the set-up keeps the test body from running with null
        // pointers.
        ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }, 6000));
        ui = c.Get<FishingUIManager>();
        self = c.Manager()->Self();
        ZUNT::VR::InputManager* input = ZUNT::VR::InputManager::Instance();
        ASSERT_TRUE(input->inputBindings);
        // The test's touchpad first: a swipe's direction is read from the first one.
        auto& pads = input->inputBindings->touchpad.touchpads;
        pads.insert(pads.begin(), touchpad);
    }
    Client& C() { return *clients[0]; }
    void Catch(int count) {
        // Gives every fish its own species and cycles the grades 1 to 4. Catch(7) makes species 1
        // to 7 with grades 1, 2, 3, 4, 1, 2, 3.
        for (int i = 0; i < count; ++i) self->AddCatchedFishInfo(FishOfGrade(1 + i % 4, 1 + i));
    }
    /// Left (-1) is the next page, right (+1) the previous.
    void Swipe(float x) {
        // The swipe is held for a single step and then cleared, so one call is one swipe. Left
        // set, it would count again on later steps.
        touchpad->swiped = true;
        touchpad->direction = Engine::Vector2(x, 0.0f);
        Step();
        touchpad->Clear();
    }
    // The UI manager holds the windows under a more general type, so they are cast back to reach
    // the pages and arrows.
    FishingFishListWindow& List() { return *dynamic_cast<FishingFishListWindow*>(ui->fishingFishListWindow.Get()); }
    FishingFishDetailWindow& Detail() { return *dynamic_cast<FishingFishDetailWindow*>(ui->fishingFishDetailWindow.Get()); }
    /// The caught-fish index of each cell of the page (-1 empty).
    std::vector<int> Cells() {
        std::vector<int> indices;
        for (const auto& cell : List().fishCellList) indices.push_back(cell->caughtFishIndex);
        return indices;
    }
    // Waits until neither the list nor the detail is sliding, so it serves the tests of both. It
    // gives up after 120 and returns false, which the callers assert.
    bool WaitForSlide(bool (FishingFishListWindow::*)() const = nullptr) {
        return RunUntil([&] { return !List().IsListSwitching() && !Detail().IsListSwitching(); }, 120);
    }

    FishingUIManager* ui = nullptr;
    FishingPlayer* self = nullptr;
    // Shared, because the input bindings hold the same touchpad.
    std::shared_ptr<FakeTouchpad> touchpad = std::make_shared<FakeTouchpad>();
};

// One catch against the saved best: the grade of the fish, the recorded grade (0 means never
// caught), the mark expected, and how many stars twinkle.
struct MarkCase {
    const char* name;
    int grade;
    int recorded;
    bool newMark, updateMark;
    int twinkling;
};

class CatchWindowsMarks : public CatchWindows, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(CatchWindowsMarks, TheResultShowsTheFishAndItsMark) {
    const MarkCase& m = GetParam();
    const FishInfo fish = FishOfGrade(m.grade);
    ui->ShowResultWindow(fish, m.recorded);
    auto& window = *dynamic_cast<FishingResultWindow*>(ui->resultWindow.Get());
    const FishingFishDetailCell& cell = *window.fishDetail;
    EXPECT_TRUE(window.Owner().ActiveSelf());
    EXPECT_EQ(cell.fishNameText->text, fish.masterData->name.ToString());
    // The length is shown times 100 with two decimals, so 0.5 reads "50.00".
    EXPECT_EQ(cell.fishSizeText->text, Engine::TryFormat("{0:N2}", fish.GetLength() * 100.0f).value());
    EXPECT_EQ(cell.fishPointText->text, std::to_string(fish.GetFishingPoint()));
    EXPECT_EQ(cell.newImage->Owner().ActiveSelf(), m.newMark);
    EXPECT_EQ(cell.updateImage->Owner().ActiveSelf(), m.updateMark);
    int shown = 0, twinkling = 0;
    for (const auto& star : cell.twinkleStarTable->itemList) {
        // Adds the active flags up as 0 or 1. The table may hold more stars than the fish has, so
        // the visible ones are counted instead of the list's size.
        shown += star->Owner().ActiveSelf();
        twinkling += star->twinkleObject->ActiveSelf();
    }
    EXPECT_EQ(shown, m.grade);
    EXPECT_EQ(twinkling, m.twinkling);
}

// Twinkling stars are the grades gained over the record and never fewer than none: 3 - 0 = 3, 4 -
// 2 = 2, 2 - 2 = 0, and 1 against 3 also gives 0. A new species gets the new mark and not the
// update mark.
INSTANTIATE_TEST_SUITE_P(Catch, CatchWindowsMarks,
                         ::testing::Values(MarkCase{"NewSpecies", 3, 0, true, false, 3},
                                           MarkCase{"BetterGrade", 4, 2, false, true, 2},
                                           MarkCase{"SameGrade", 2, 2, false, false, 0},
                                           MarkCase{"Smaller", 1, 3, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CatchWindowText, TheCoolerBoxCountReadsTheCountAloneInACompetition) {
    // The last argument tells a competition, where the capacity is dropped from the text whatever
    // its value.
    EXPECT_EQ(FishingResultCoolerBoxWindow::CapacityText(4, 20, false), "4/20");
    EXPECT_EQ(FishingResultCoolerBoxWindow::CapacityText(4, 999, true), "4");
}

TEST_F(CatchWindows, TheCoolerBoxWindowOfAFreeMatchShowsTheCapacity) {
    ui->ShowResultCoolerBoxWindow(4, 20);
    auto& window = *dynamic_cast<FishingResultCoolerBoxWindow*>(ui->fishingResultCoolerBoxWindow.Get());
    EXPECT_EQ(window.capacityText->text, "4/20");
    EXPECT_NE(window.GetState(), FishingUIWindow::State::Inactive);
    bool hidden = false;
    ui->HideResultCoolerBoxWindow();
    // The result window was never opened in this test, so its hide must not run the callback. The
    // cooler-box window was opened and hides over several frames, hence the steps before its state
    // is checked.
    ui->HideResultWindow([&] { hidden = true; });
    EXPECT_FALSE(hidden) << "a window that is not shown refuses the hide";
    Step(30);
    EXPECT_EQ(window.GetState(), FishingUIWindow::State::Inactive);
}

TEST(CatchWindowGrades, TheMatchsGainCountsEachSpeciesByItsBestFish) {
    // Stands in for the save data: species 1 has a best grade of 3, any other species has none.
    auto recorded = [](int fishId) { return fishId == 1 ? 3 : 0; };
    // Grades 2 and 4 against a saved 3: only the 4 counts, by 1.
    EXPECT_EQ(FishingFishListWindow::TotalUpdateGradePoint({FishOfGrade(2), FishOfGrade(4)}, recorded), 1);
    // A species never caught counts its full grade, once, by its best fish.
    EXPECT_EQ(FishingFishListWindow::TotalUpdateGradePoint({FishOfGrade(2, 2), FishOfGrade(3, 2), FishOfGrade(1, 2)}, recorded), 3);
    EXPECT_EQ(FishingFishListWindow::TotalUpdateGradePoint({}, recorded), 0);
}

TEST_F(CatchWindows, SevenFishOnPagesOfSixWithArrowsAndSwipes) {
    // Seven is the smallest catch that fills a page of six and starts a second one.
    Catch(7);
    int selected = -1, cancelled = 0;
    ui->ShowFishListWindow([&](int index) { selected = index; }, [&] { ++cancelled; }, *self);
    Step();
    FishingFishListWindow& list = List();
    EXPECT_TRUE(ui->IsActiveFishListWindow());
    EXPECT_EQ(Cells(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(list.arrowLeft->ActiveSelf());
    EXPECT_TRUE(list.arrowRight->ActiveSelf());
    Swipe(-1.0f);
    EXPECT_TRUE(list.IsListSwitching());
    Swipe(-1.0f);  // during the slide: ignored
    ASSERT_TRUE(WaitForSlide());
    EXPECT_EQ(list.pageIndex, 1);
    // The second page starts at index 6, the seventh fish, and its other five cells are empty.
    EXPECT_EQ(Cells(), (std::vector<int>{6, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(list.arrowLeft->ActiveSelf());
    EXPECT_FALSE(list.arrowRight->ActiveSelf());
    Swipe(-1.0f);
    EXPECT_FALSE(list.IsListSwitching()) << "no page after the last";
    // The callback gets the index in the whole catch, 6, and not the cell's place on the page, 0.
    list.fishCellList[0]->OnSelect();
    EXPECT_EQ(selected, 6);
    // Reset so that the 6 from the previous selection cannot hide a wrong call.
    selected = -1;
    list.fishCellList[1]->OnSelect();
    EXPECT_EQ(selected, -1) << "an empty cell selects nothing";
    list.OnCancelPressed();
    EXPECT_EQ(cancelled, 1);
}

TEST_F(CatchWindows, TheDetailPagesFishByFish) {
    Catch(3);
    // Opens on the middle of three fish, the one position with a neighbour on both sides, so both
    // arrows show. The empty braces pass no callback.
    ui->ShowFishDetailWindow({}, 1, *self);
    Step();
    FishingFishDetailWindow& detail = Detail();
    EXPECT_TRUE(ui->IsActiveFishDetailWindow());
    EXPECT_TRUE(detail.arrowLeft->ActiveSelf());
    EXPECT_TRUE(detail.arrowRight->ActiveSelf());
    EXPECT_EQ(detail.fishDetailCell->fishPointText->text, std::to_string((*self->CaughtFishInfoList())[1].GetFishingPoint()));
    Swipe(-1.0f);
    ASSERT_TRUE(WaitForSlide());
    EXPECT_EQ(detail.fishIndex, 2);
    EXPECT_FALSE(detail.arrowRight->ActiveSelf());
    // Already at the last fish, so the index stays at 2.
    Swipe(-1.0f);
    EXPECT_EQ(detail.fishIndex, 2);
    Swipe(1.0f);
    Swipe(1.0f);
    ASSERT_TRUE(WaitForSlide());
    EXPECT_EQ(detail.fishIndex, 1) << "the second swipe came during the slide";
}

TEST_F(CatchWindows, ADetailOfAFishNotCaughtIsRefused) {
    Catch(1);
    // Only index 0 exists. The bad index is logged as an error and the window keeps the index it
    // had.
    ui->ShowFishDetailWindow({}, 5, *self);
    EXPECT_EQ(C().Errors("Caught fish 5 does not exist"), 1);
    EXPECT_EQ(Detail().fishIndex, 0);
}

TEST_F(CatchWindows, TheLifeGaugeShowsTheLevelsFiguresAndItsFill) {
    FishingFishLifeGauge& gauge = *ui->fishLifeGuage;
    EXPECT_FALSE(gauge.Owner().ActiveSelf()) << "hidden at the start";
    // Lists the lit figures digit by digit, with the tens place before the ones place within a
    // digit. That is why 42 reads "one2" and then "ten4".
    auto figures = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < 10; ++i) {
            if (gauge.tenNumbers[i]->ActiveSelf()) shown.push_back("ten" + std::to_string(i));
            if (gauge.oneNumbers[i]->ActiveSelf()) shown.push_back("one" + std::to_string(i));
        }
        return shown;
    };
    // A copy, so changing the level leaves the shared master data alone.
    MasterFish fish = *FishInfo(1, 1, 1.0f, 1.0f, "Area").masterData;
    fish.level = 42;
    const Engine::Vector3 rig(1.0f, 0.0f, 2.0f);
    ui->ShowFishLifeGauge(rig, fish, false);
    EXPECT_TRUE(gauge.Owner().ActiveSelf());
    EXPECT_EQ(gauge.GetTransform().Position().y, 0.75f);
    EXPECT_EQ(figures(), (std::vector<std::string>{"one2", "ten4"}));
    EXPECT_EQ(gauge.fishNameText->text, fish.name.ToString());
    fish.level = 7;
    // With the last argument true the name is replaced by the unknown-fish text, while the level
    // still shows.
    ui->ShowFishLifeGauge(rig, fish, true);
    EXPECT_EQ(figures(), (std::vector<std::string>{"ten7"})) << "one figure, in the first place";
    EXPECT_EQ(gauge.fishNameText->text, SystemStringsUtils::GetString(SystemStringsUtils::FISHING_UNKNOWN_FISH_NAME));
    // The fill scales the bar in width only.
    ui->SetFishLifeGaugeFillRate(0.25f);
    EXPECT_FLOAT_EQ(gauge.gaugeObject->GetTransform().LocalScale().x, 0.25f);
    EXPECT_FLOAT_EQ(gauge.gaugeObject->GetTransform().LocalScale().y, 1.0f);

    // Never drawn smaller than at its designed distance.
    const Engine::Vector3 eye = ZUNT::VR::CameraManager::Instance()->CameraPosition();
    gauge.originDistance = 2.0f;
    // The scale is the distance to the camera over originDistance: 4 / 2 = 2. It is worked out
    // during a step, hence the Step() before each check.
    gauge.SetPosition(eye + Engine::Vector3(0.0f, 0.0f, 4.0f));
    Step();
    EXPECT_NEAR(gauge.GetTransform().LocalScale().x, 2.0f, 0.05f);
    // Here 1 / 2 would give 0.5, which is held at 1.
    gauge.SetPosition(eye + Engine::Vector3(0.0f, 0.0f, 1.0f));
    Step();
    EXPECT_FLOAT_EQ(gauge.GetTransform().LocalScale().x, 1.0f);
    ui->HideFishLifeGauge();
    EXPECT_FALSE(gauge.Owner().ActiveSelf());
}

} // namespace
