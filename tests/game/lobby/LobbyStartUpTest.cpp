// The lobby's opening after each way in: a free match with catches, a
// competition with and without a catch, and no result at all; the result
// settled during the scene change, the resources preloaded, and the ways
// out to the fishing scene and the title.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/records/FishingCompetitionData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "tests/game/lobby/LobbyTestSupport.h"

using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;

namespace {

// The one species a test catches. Other species stay uncaught, which the preload test uses for
// comparison with species 1.
constexpr int CAUGHT_SPECIES = 8;
constexpr int COMPETITION_EVENT = 401;

// Leaves in the lobby's statics what a finished match would hand over, so a test can begin with
// the change of scene and needs no match.
class LobbyStartUp : public LobbyTest::LobbyFixture {
protected:
    void HandOverCatch() {
        // A list with a single fish, so the species' count in the player's records should rise by
        // exactly one.
        Statics().fishingResultData =
            std::make_shared<std::vector<FishInfo>>(std::vector<FishInfo>{FishInfo(CAUGHT_SPECIES, 1, 0.97f, 0.3f, std::nullopt)});
    }
    void HandOverCompetition() {
        // Rank 1 makes it a win; the competition test works out its expected medals from a record
        // built the same way.
        auto record = std::make_shared<FishingCompetitionData>(3, COMPETITION_EVENT);
        record->SetRank(1);
        Statics().competitionResultData = record;
    }
    PlayerData& Player() { return UserDataManager::Instance()->Player(); }
};

TEST_F(LobbyStartUp, AfterAFreeMatchTheResultIsSettledDuringTheChangeAndTheLobbyOpensOnIt) {
    HandOverCatch();
    // A menu without a screen keeps the result state in front however far its screens are built.
    Statics().DefaultMenuState = S::DictionaryDetail3D;
    // Done by hand and not with EnterLobby, which returns only once the lobby is open and would
    // miss what happens during the change.
    world.LoadScene("Probe");
    world.RunFrames(3);
    world.MakeCurrent();
    SceneTransitioner::Instance()->PlaySceneTransition("Lobby");

    bool settledBeforeTheLobby = false;
    bool loaderReadyOnArrival = false;
    // The condition doubles as a probe: every time it is checked it notes what has been reached so
    // far, and it ends the run when the lobby has its first state.
    ASSERT_GT(RunUntil([&] {
        world.MakeCurrent();
        if (Active() != "Lobby") {
            // Uses |= so that one sighting is kept for good. HasInstance is asked first because
            // the result manager appears only at some point during the change.
            settledBeforeTheLobby |= LobbyFishingResultManager::HasInstance() && LobbyFishingResultManager::Instance()->HasFishingResult();
            return false;
        }
        // Looked at only between the lobby becoming active and its first state, so loads that
        // finish after the opening do not count.
        if (!loaderReadyOnArrival && LobbyResourceLoader::HasInstance())
            loaderReadyOnArrival = LobbyResourceLoader::Instance()->LoadsFinished();
        return State().has_value();
    }, 3000), 0);
    EXPECT_TRUE(settledBeforeTheLobby) << "the accounting runs in the preload, before the lobby exists";
    EXPECT_TRUE(loaderReadyOnArrival) << "the preload filled the loader; the lobby loads nothing itself";

    EXPECT_EQ(State(), S::FishingResultAccounting);
    EXPECT_EQ(Statics().fishingResultData, nullptr) << "taken over once";
    // One fish handed over gives one in the records; 2 would mean that the result was settled
    // twice.
    EXPECT_EQ(Player().GetFishData(CAUGHT_SPECIES)->Count(), 1);
    EXPECT_EQ(Statics().DefaultMenuState, S::DictionaryDetail3D) << "kept through a visit that opens on a result";
    // The caught species' model came with the preload; an uncaught one has only its picture.
    const LobbyResourceLoader& loader = *LobbyResourceLoader::Instance();
    // Asserted before the lookups, since at() throws for a species that is not in the dictionary.
    ASSERT_TRUE(loader.fishResDic.count(CAUGHT_SPECIES));
    EXPECT_NE(loader.fishResDic.at(CAUGHT_SPECIES)->fish, nullptr);
    EXPECT_NE(loader.fishResDic.at(CAUGHT_SPECIES)->sprite, nullptr);
    // An uncaught species still has an entry, so having one says nothing about whether its model
    // is loaded.
    ASSERT_TRUE(loader.fishResDic.count(1));
    EXPECT_EQ(loader.fishResDic.at(1)->fish, nullptr);
    EXPECT_NE(loader.fishResDic.at(1)->sprite, nullptr);
    EXPECT_NE(loader.GetUISprite(LobbyResourceLoader::LOBBY_STAR_ON), nullptr);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyStartUp, AfterACompetitionTheRecordIsSavedFirstThenTheResultOrTheMap) {
    FishingCompetitionData winner(3, COMPETITION_EVENT);
    winner.SetRank(1);
    // Taken from the record's own rule and not written as a number, so the test follows if the
    // reward for this rank changes.
    const int medals = winner.GetRewordModelCount();
    struct Case {
        const char* name;
        bool withCatch;
        S opensOn;
    };
    const Case cases[] = {{"with a catch", true, S::FishingResultAccounting}, {"without", false, S::FishingMapSelect}};
    // Both cases share one world and one player, so their order matters: the second starts with
    // the medals of the first.
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        world.MakeCurrent();
        // Has to be handed over again in each pass, because the lobby takes the record and leaves
        // null behind.
        HandOverCompetition();
        // Without a catch the list is present but empty, which must open the map just as if there
        // were no result.
        if (c.withCatch) HandOverCatch();
        else Statics().fishingResultData = std::make_shared<std::vector<FishInfo>>();
        Statics().DefaultMenuState = S::DictionaryDetail3D;
        ASSERT_TRUE(EnterLobby());
        EXPECT_EQ(State(), c.opensOn);
        EXPECT_EQ(Statics().competitionResultData, nullptr);
        const CompetitionData* record = Player().GetCompetitionData(COMPETITION_EVENT);
        ASSERT_NE(record, nullptr);
        // The medals add up over the passes: after the first the record holds medals * 1, after
        // the second medals * 2. Saving once too often or not at all would break the product.
        EXPECT_EQ(record->MedalCount(), medals * (i + 1)) << "a second win adds to the event's record";
    }
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyStartUp, WithoutAResultTheDefaultMenuOpensOnceAndTheNextVisitOpensTheFishingCounter) {
    // As the aquarium leaves the lobby's default menu when it returns.
    Statics().DefaultMenuState = S::AquariumSelect;
    ASSERT_TRUE(EnterLobby());
    EXPECT_EQ(State(), S::AquariumSelect);
    // The default menu is used up by the visit and goes back to the fishing counter, which is what
    // the second visit opens on.
    EXPECT_EQ(Statics().DefaultMenuState, S::FishingMapSelect);
    EXPECT_FALSE(LobbyFishingResultManager::Instance()->HasFishingResult());

    // Straight in this time, not through the loading scene.
    ASSERT_TRUE(EnterLobby(false));
    EXPECT_EQ(State(), S::FishingMapSelect);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyStartUp, TheLobbyLeavesForFishingWithARoomOfAtLeastOneAndEndsItsResultAndLoader) {
    HandOverCatch();
    ASSERT_TRUE(EnterLobby());
    // Lets the fade of the arrival finish before the way out starts a transition of its own.
    ASSERT_TRUE(FadeIn());
    // An impossible size for a match, so the 1 found below must have been written by the change of
    // state.
    FishingResourceLoader::Statics::Of(world).maxMember = 0;
    LobbyManager::Instance()->StateMachine()->ChangeState(S::GoToFishing);
    // Read with no frame in between: the value has to be set as the state is entered, before the
    // next scene begins to load.
    EXPECT_EQ(FishingResourceLoader::Statics::Of(world).maxMember, 1) << "no room: a match of one";
    // Fishing is reached through the loading scene, and by the time that is active both lobby
    // singletons must already be gone.
    ASSERT_GT(RunUntilActive("Loading"), 0);
    world.MakeCurrent();
    EXPECT_FALSE(LobbyFishingResultManager::HasInstance()) << "the result belonged to that visit";
    EXPECT_FALSE(LobbyResourceLoader::HasInstance()) << "the loader ends with the lobby";
}

TEST_F(LobbyStartUp, TheLobbyLeavesForTheTitle) {
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(FadeIn());
    // Unlike the way to fishing, this test waits for the final scene itself.
    LobbyManager::Instance()->StateMachine()->ChangeState(S::GoToTitle);
    EXPECT_GT(RunUntilActive("Title"), 0);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

} // namespace
