// The ceremony's panels on their own: the score window's merit effect and
// sounds, the medal total's count-up, the prize on its stand.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/avatar/AvatarResourceLoader.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/guidance/ceremony/FishingCeremonyTemplates.h"
#include "game/guidance/windows/FishingCompetitionPossessionMedal.h"
#include "game/guidance/windows/FishingCompetitionPossessionPrize.h"
#include "game/guidance/windows/FishingScoreWindow.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "platform/sound/SoundEngine.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using Names = std::vector<std::string>;

namespace {

// Builds the ceremony panels under a UI manager in a bare world, without a match, a client or a
// running ceremony. Each test steps the world itself and reads times as frames, sounds from the
// engine's log and errors from the captured console.
class FishingCeremonyPanels : public ::testing::Test {
protected:
    FishingCeremonyPanels() {
        RegisterGameContent(world);
        world.MakeCurrent();
        Platform::BankId bank = 0;
        sound.LoadBank("Common", bank);
        Engine::SceneObject* object = world.CreateObject("FishingUIManager");
        // Inactive until the panels are built, so the UI manager goes live with its windows in
        // place.
        object->SetActive(false);
        ui = object->AddComponent<FishingUIManager>();
        FishingCeremonyTemplates::BuildPanels(world, *ui);
        object->SetActive(true);
        // The panels hide themselves in the first frame, so one step has to pass before a test
        // looks at them. Clearing the log then drops whatever the set-up posted.
        world.Step();
        sound.ClearLog();
    }
    /// The sound-project events posted since the last call.
    Names Posted() {
        Names names;
        for (const Platform::SoundLogEntry& entry : sound.Log())
            if (entry.kind == Platform::SoundLogKind::Post) names.push_back(entry.name);
        sound.ClearLog();
        return names;
    }
    // Looks for a name anywhere in the list, so these tests leave the order and extra events open.
    static bool Has(const Names& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Converts seconds at 60 frames a second, rounded to the nearest frame: 0.25 s gives 15.
    int Frames(float seconds) const { return static_cast<int>(seconds * 60.0f + 0.5f); }

    // Declared before the console capture and the sound reference, because both are initialised
    // from it.
    Engine::World world;
    Engine::ConsoleCapture console{world.console};
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(world);
    FishingUIManager* ui = nullptr;
};

TEST_F(FishingCeremonyPanels, TheScoreWindowCheersForThePodium) {
    struct Case {
        int rank;
        bool isPointScore;
        const char* unit;
        bool audience;
    };
    // Rank 3 is the last with an audience and rank 4 the first without. The unit follows
    // isPointScore and not the rank, so both units appear on each side of that line.
    const Case cases[] = {{1, true, "pt", true}, {3, false, "cm", true}, {4, true, "pt", false}, {6, false, "cm", false}};
    FishingScoreWindow& window = *ui->fishingScoreWindow;
    EXPECT_FALSE(window.Owner().ActiveSelf()) << "hidden from the start";
    for (const Case& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank));
        ui->ShowFishingScoreWindow(c.rank, c.isPointScore, "Lake cup");
        EXPECT_TRUE(window.Owner().ActiveSelf());
        EXPECT_EQ(window.titleText->text, "Lake cup");
        EXPECT_EQ(window.rankText->text, std::to_string(c.rank));
        EXPECT_EQ(window.scoreUnitText->text, c.unit);
        // Taken once into a variable, because reading the log empties it and three checks need the
        // same list.
        const Names posted = Posted();
        EXPECT_TRUE(Has(posted, "PLAY_MV_SE_RESULTPOP"));
        EXPECT_TRUE(Has(posted, "PLAY_MV_SE_RESULTJINGLE"));
        EXPECT_EQ(Has(posted, "PLAY_MV_SE_AUDIENCE01"), c.audience);
        EffectComponent* merit = nullptr;
        ASSERT_TRUE(window.effectContainer->HasEffect(FishingScoreWindow::MeritEffectName(c.rank), merit));
        EXPECT_TRUE(merit->Owner().ActiveSelf()) << "Merit0" << c.rank << " plays";
        world.Step();
        // The checks after this run without a step in between: the effect and the window must both
        // be off as soon as the call returns.
        ui->HideFishingScoreWindow();
        EXPECT_FALSE(merit->Owner().ActiveSelf()) << "its merit stops at once";
        EXPECT_FALSE(window.Owner().ActiveSelf());
    }
    // A float score gets two decimals and a thousands separator, an int score is written plain.
    ui->SetScoreInFishingScoreWindow(1234.5f);
    EXPECT_EQ(window.scoreText->text, "1,234.50");
    ui->SetScoreInFishingScoreWindow(465);
    EXPECT_EQ(window.scoreText->text, "465");
    EXPECT_EQ(console.Count(Engine::LogSeverity::Error), 0);
}

TEST_F(FishingCeremonyPanels, TheMedalTotalRisesOneMedalEveryTwoFrames) {
    FishingCompetitionPossessionMedal& total = *ui->competitionPossessionMedal;
    int finished = 0;
    // Counts from 8 to 28 and runs the callback when the panel is done.
    ui->ShowCompetitionPossessionMedal([&] { ++finished; }, 8, 28);
    EXPECT_EQ(total.numberText->text, "8");
    // The pause before the count-up.
    Names shown;
    int frame = 0;
    // Steps until the counting sound starts. The extra five frames are a limit, so a sound that
    // never comes fails the check below instead of hanging the test.
    for (; frame < Frames(total.waitCountUpSeconds) + 5 && !Has(Posted(), "PLAY_MV_SE_COUNTER_LOOP"); ++frame) world.Step();
    EXPECT_NEAR(frame, Frames(total.waitCountUpSeconds), 2);
    shown.push_back(total.numberText->text);
    bool stopped = false;
    // Notes the text after each frame until the stop sound. The frame that posts the stop is not
    // noted, and the limit of 100 ends the loop if it never comes.
    while (!stopped && shown.size() < 100) {
        world.Step();
        stopped = Has(Posted(), "STOP_MV_SE_COUNTER_LOOP");
        if (!stopped) shown.push_back(total.numberText->text);
    }
    Names expected;
    // Whole-number division makes each value last two frames: step 1 gives 8, steps 2 and 3 give
    // 9, and step 40 gives 28. Twenty medals therefore take 40 frames.
    for (int step = 1; step <= 40; ++step) expected.push_back(std::to_string(8 + step / 2));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(total.numberText->text, "28");
    // Reaching the total does not finish the panel yet; its leave time still has to pass.
    EXPECT_EQ(finished, 0);
    for (int i = 0; i < Frames(total.waitLeaveSeconds) + 2; ++i) world.Step();
    EXPECT_EQ(finished, 1) << "after its leave time, once";
}

TEST_F(FishingCeremonyPanels, AnUnchangedTotalOnlyWaitsItsLeaveTime) {
    FishingCompetitionPossessionMedal& total = *ui->competitionPossessionMedal;
    int finished = 0;
    ui->ShowCompetitionPossessionMedal([&] { ++finished; }, 5, 5);
    // Stops two frames short of the leave time, then the next loop goes two frames past it, which
    // allows for a frame of rounding on either side.
    for (int i = 0; i < Frames(total.waitLeaveSeconds) - 2; ++i) world.Step();
    EXPECT_EQ(finished, 0);
    for (int i = 0; i < 4; ++i) world.Step();
    EXPECT_EQ(finished, 1);
    // Nothing has read the log since the panel was shown, so this covers the whole run: with no
    // medals to add, the counter sound neither starts nor stops.
    const Names posted = Posted();
    EXPECT_FALSE(Has(posted, "PLAY_MV_SE_COUNTER_LOOP"));
    EXPECT_FALSE(Has(posted, "STOP_MV_SE_COUNTER_LOOP"));
    EXPECT_EQ(total.numberText->text, "5");
}

TEST_F(FishingCeremonyPanels, ACoverAccessoryStandsOnItsOwnAnchor) {
    auto item = MasterShopItemCollection::Get(107);  // an accessory of the first length competition, at 5 medals
    ASSERT_NE(item, nullptr);
    AvatarResourceLoader* avatars = AvatarResourceLoader::Instance();
    // The prize is shown from loaded avatar resources, so the load has to finish first. It may
    // take some frames, and the loop gives it up to ten.
    avatars->Load({item->itemId}, false, AvatarResourceLoader::ResourceLoadType::Temporary);
    for (int i = 0; i < 10 && !avatars->LoadsFinished(); ++i) world.Step();
    ASSERT_TRUE(avatars->LoadsFinished());

    FishingCompetitionPossessionPrize& prize = *ui->competitionPossessionPrize;
    EXPECT_FALSE(prize.Owner().ActiveSelf()) << "hidden after the first frame";
    ui->ShowCompetitionPossessionPrize(*item);
    EXPECT_TRUE(prize.Owner().ActiveSelf());
    // The model hangs under the accessory anchor and the plain cover anchor stays empty.
    EXPECT_EQ(prize.coverAccessoryAnchor->Owner().ChildCount(), 1);
    EXPECT_EQ(prize.coverAnchor->Owner().ChildCount(), 0);
    // The needed medals, 5, must have been put into the text, with no placeholder left over.
    EXPECT_NE(prize.achievementText->text.find('5'), std::string::npos) << prize.achievementText->text;
    EXPECT_EQ(prize.achievementText->text.find("{0}"), std::string::npos);
    // Half a second is enough for the prize to grow to its full size.
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_EQ(prize.prizeScaleTweener->GetTransform().LocalScale(), Engine::Vector3(1.0f));

    ui->HideCompetitionPossessionPrize();
    EXPECT_TRUE(prize.Owner().ActiveSelf()) << "it shrinks first";
    // The hide takes the same kind of wait: the object is switched off after it has shrunk.
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_FALSE(prize.Owner().ActiveSelf());
    EXPECT_EQ(console.Count(Engine::LogSeverity::Error), 0);
    EXPECT_EQ(console.Count(Engine::LogSeverity::Warning), 0);
}

} // namespace
