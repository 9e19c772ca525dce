/*
 * Checks the windows a player uses during a match by building them under a UI manager and calling
 * the manager as the match would. The rod list, score boards, notification and rod-or-bait chooser
 * are each opened with known data, and the tests then read the texts, gauges and active flags on
 * the components. Time passes only when a test runs the world for frames or seconds, so anything
 * that opens or closes over time needs that run before it is checked. Callbacks write into local
 * lists or counters, which shows both that they ran and how often.
 */
#include "game/guidance/windows/FishingMatchWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/guidance/windows/FishingBaitSelectListItem.h"
#include "game/guidance/windows/FishingGeneralNotificationWindow.h"
#include "game/guidance/windows/FishingPlayerScoreBoard.h"
#include "game/guidance/windows/FishingRodSelectDetailWindow.h"
#include "game/guidance/windows/FishingRodSelectWindow.h"
#include "game/guidance/windows/FishingTackleSelectionModeSelectWindow.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/engine/Console.h"
#include "platform/sound/SoundEngine.h"
#include "tests/framework/interaction/ui/UIGroupTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;

namespace {

// Fills in just the fields these windows are tested on; everything else keeps its default. An
// ability of 0 stands for a rod given none.
MasterRod Rod(int id, int level, int power, int drag, int control, FishServiceType water, int ability = 0) {
    MasterRod rod;
    rod.id = id;
    rod.level = level;
    rod.power = power;
    rod.drag = drag;
    rod.control = control;
    rod.serviceType = water;
    rod.ability_1 = ability;
    return rod;
}

/// The scene's match windows under a UI manager, as the fishing scene lays them out.
class FishingMatchWindowsTest : public ::testing::Test, public UITestSupport::UIFixture {
protected:
    FishingMatchWindowsTest() {
        Engine::SceneObject* object = world.CreateObject("FishingUIManager");
        // Held inactive until the windows are built and linked, then run for one frame so they
        // settle into their starting state.
        object->SetActive(false);
        ui = object->AddComponent<FishingUIManager>();
        FishingMatchWindows::Build(world, *ui);
        object->SetActive(true);
        world.Step();
    }
    FishingUIManager* ui = nullptr;
    Engine::ConsoleCapture console{world.console};
};

TEST_F(FishingMatchWindowsTest, TheRodListOpensOnTheEquippedRodsPageWithItsDetails) {
    std::vector<MasterRod> rods;
    // Seven plain rods and one that differs in every figure, so the details checked below can come
    // from the eighth rod alone.
    for (int i = 0; i < 7; ++i) rods.push_back(Rod(10000 + i, i + 1, 2000, 40, 30, FishServiceType::None));
    rods.push_back(Rod(10007, 8, 9000, 420, 125, FishServiceType::Sea, 13));
    std::vector<int> chosen;
    // The equipped rod is passed as its place in the list, 7. With six rods a page that is page 7
    // / 6 = 1, cell 7 % 6 = 1.
    ui->ShowRodSelectWindow(rods, 7, [&](const MasterRod& rod) { chosen.push_back(rod.id); }, {});
    world.RunFrames(3);
    FishingRodSelectWindow* list = ui->fishingRodSelectWindow.Get();
    EXPECT_EQ(manager->ActiveGroup(), list);
    EXPECT_EQ(list->pageIndex, 1) << "six rods a page: the eighth is on the second";
    EXPECT_FALSE(list->nextButton->ActiveSelf());
    EXPECT_TRUE(list->prevButton->ActiveSelf());

    FishingRodSelectDetailWindow* detail = list->detailWindow.Get();
    EXPECT_EQ(detail->rodLevelText->text, "8");
    // The gauges are fills from 0 to 1, each on its own scale: a power of 9000 and a control of
    // 125 both fill half, and a drag of 420 fills the whole bar.
    EXPECT_FLOAT_EQ(detail->attackGauge->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(detail->dragGauge->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(detail->controlGauge->FillAmount(), 0.5f);
    FishingRodSelectListItem* cell = list->activePage->itemList[1].Get();  // rods 7 and 8 on the second page
    EXPECT_EQ(cell->GetData().id, 10007);
    // Exactly one of the three water images may show for a rod.
    EXPECT_TRUE(cell->seaTypeImage->ActiveSelf());
    EXPECT_FALSE(cell->riverTypeImage->ActiveSelf());
    EXPECT_FALSE(cell->riverAndSeaTypeImage->ActiveSelf());

    // A rod whose first ability is another reads as having none.
    list->OnSelect(Rod(10001, 2, 4000, 40, 30, FishServiceType::River, 2));
    EXPECT_EQ(detail->abilityText->text, SystemStringsUtils::GetString(SystemStringsUtils::COMMON_NONE_TEXT));
    // Submitting is what runs the callback. The single entry in the list also shows that the
    // selection above did not choose a rod.
    list->OnSubmit(list->dataList[7]);
    EXPECT_EQ(chosen, std::vector<int>{10007});
}

TEST_F(FishingMatchWindowsTest, AScoreBoardShowsOnlyItsPlacesTrophy) {
    Engine::Transform& head = world.CreateObject("Head")->GetTransform();
    // The third argument marks the local player, whose board is made but stays hidden. Both
    // players share one head here, as the position is not checked.
    ui->RegisterPlayer(1, 0, true, &head);
    ui->RegisterPlayer(2, 3, false, &head);
    FishingPlayerScoreBoard* self = ui->GetPlayerScoreBoard(1);
    FishingPlayerScoreBoard* other = ui->GetPlayerScoreBoard(2);
    EXPECT_FALSE(self->Owner().ActiveSelf()) << "the local player's board never shows";
    EXPECT_TRUE(other->Owner().ActiveSelf());
    struct Case {
        int rank;
        std::vector<bool> shown;
    };
    // Rank r lights trophy r - 1, and ranks past the third light none. Going 2, 5, 1 on the same
    // board also shows that the earlier trophy is switched off.
    for (const Case& c : {Case{2, {false, true, false}}, Case{5, {false, false, false}}, Case{1, {true, false, false}}}) {
        ui->SetPlayerScoreBoardRank(2, c.rank);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(other->trophies[i]->ActiveSelf(), c.shown[i]) << "rank " << c.rank;
    }
    // Scores read as whole numbers with no decimals and no thousands separator, and a negative one
    // is shown as it is.
    ui->SetPlayerScoreBoardScore(2, -1.0f);
    EXPECT_EQ(other->scoreText->text, "-1");
    ui->SetPlayerScoreBoardScore(2, 12345.0f);
    EXPECT_EQ(other->scoreText->text, "12345");
    ui->HidePlayerScoreBoard(2);
    EXPECT_FALSE(other->Owner().ActiveSelf());
}

TEST_F(FishingMatchWindowsTest, TheNotificationClosesItselfAfterItsTime) {
    int closed = 0;
    ui->ShowGeneralNotificationWindow("bait", 3.0f, [&] { ++closed; });
    FishingGeneralNotificationWindow* notice = ui->fishingGeneralNotificationWindow.Get();
    EXPECT_EQ(notice->text->text, "bait");
    // Just short of the 3 seconds, so neither the window nor the callback may have moved yet.
    world.RunSeconds(2.9);
    EXPECT_TRUE(notice->Owner().ActiveSelf());
    EXPECT_EQ(closed, 0);
    // That makes 3.4 seconds in all, past the 3.0 of showing plus the 0.25 of hiding.
    world.RunSeconds(0.5);  // the hide animation lasts a quarter of a second
    EXPECT_FALSE(notice->Owner().ActiveSelf());
    EXPECT_EQ(closed, 1);
    // It can be shown again after it closed.
    ui->ShowGeneralNotificationWindow("again", 1.0f, [&] { ++closed; });
    // Again longer than showing and hiding together, 1.0 + 0.25. The count of 2 means each showing
    // ran its own callback once.
    world.RunSeconds(1.5);
    EXPECT_EQ(closed, 2);
}

// The rod-or-bait chooser: its cells draw the equipped tackle, each choice sounds before its callback runs.
TEST_F(FishingMatchWindowsTest, TheTackleModeWindowDrawsTheTackleAndSoundsEachChoice) {
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(world);
    sound.Initialize();
    sound.DefineBank("Common", R"({"events": [{"name": "PLAY_MV_SE_WINDOWAPPEAR", "length": 0.5},
        {"name": "PLAY_MV_SE_SELECTS", "length": 0.2}, {"name": "PLAY_MV_SE_CANCEL", "length": 0.2}]})",
                     "Common.json");
    Platform::BankId bank = 0;
    // Without the bank the sound checks below would mean nothing, so a failed load ends the test.
    ASSERT_EQ(sound.LoadBank("Common", bank), Platform::SoundResult::Success);
    // Returns the posted events and empties the log, so each call covers the time since the one
    // before. The rod callback uses it too, which changes what later calls see.
    auto posted = [&] {
        std::vector<std::string> names;
        for (const Platform::SoundLogEntry& entry : sound.Log())
            if (entry.kind == Platform::SoundLogKind::Post) names.push_back(entry.name);
        sound.ClearLog();
        return names;
    };

    FishingTackleSelectionModeSelectWindow* window = ui->fishingTackleSelectionModeSelectWindow.Get();
    ASSERT_NE(window, nullptr);
    std::vector<std::string> calls;
    window->onSelectRod = [&] {
        calls.push_back("rod");
        // The sound is already out when the callback runs.
        EXPECT_EQ(posted(), std::vector<std::string>{"PLAY_MV_SE_SELECTS"});
    };
    window->onSelectBait = [&] { calls.push_back("bait"); };
    window->onCancel = [&] { calls.push_back("cancel"); };

    // Called before the window is shown, so the cells can be checked without running a frame.
    window->Initialize(Rod(10007, 8, 9000, 420, 125, FishServiceType::Sea), BaitData{1003, 4});
    EXPECT_EQ(window->rodItem->GetData().id, 10007);
    EXPECT_TRUE(window->rodItem->seaTypeImage->ActiveSelf());
    EXPECT_FALSE(window->rodItem->riverAndSeaTypeImage->ActiveSelf());
    EXPECT_EQ(window->baitItem->GetData().Id(), 1003);

    ui->ShowWindowInFrontOfCamera(window, 1.5f);
    world.RunFrames(3);
    EXPECT_EQ(manager->ActiveGroup(), window);
    // Opening posts the appear sound and nothing else. Reading it here also clears the log for the
    // clicks.
    EXPECT_EQ(posted(), std::vector<std::string>{"PLAY_MV_SE_WINDOWAPPEAR"});

    window->rodItem->Click();
    window->baitItem->Click();
    // Two clicks but one sound left: the rod callback already took its own out of the log, so this
    // one belongs to the bait.
    EXPECT_EQ(posted(), std::vector<std::string>{"PLAY_MV_SE_SELECTS"});
    window->OnCancelPressed();
    EXPECT_EQ(posted(), std::vector<std::string>{"PLAY_MV_SE_CANCEL"});
    EXPECT_EQ(calls, (std::vector<std::string>{"rod", "bait", "cancel"}));

    // Without callbacks the buttons only sound.
    window->onSelectRod = nullptr;
    // The cleared callback must be skipped without an error. The sound still plays, and the list
    // of calls stays at three.
    window->rodItem->Click();
    EXPECT_EQ(posted(), std::vector<std::string>{"PLAY_MV_SE_SELECTS"});
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(console.Count(Engine::LogSeverity::Error), 0);
}

} // namespace
