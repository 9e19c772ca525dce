/*
 * Builds fishing stages in a test world and checks what the stage component answers about them:
 * seat places, stage-wide anchors, competition props, water, the active scene and sound. Most
 * tests go through the fixture's Build, which hands a loaded layout to the stage builder, and then
 * query the returned component. Some answers are ready straight after building, while the time of
 * day, the stage sound and the active scene change only once the world has stepped, so where a
 * test places its Step matters. Tests that build several stages in one world destroy each before
 * making the next.
 */
#include "game/fishing/match/FishingEnvironment.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/core/sound/SoundIds.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/fishing/match/FishingStageBuilder.h"
#include "game/fishing/match/FishingStageData.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/fishing/match/FishingStageSound.h"
#include "platform/engine/Math.h"
#include "platform/sound/SoundEngine.h"
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;

namespace {

// Holds the sound engine and the layout that the tests share. The base class supplies the world,
// which therefore exists before the constructor takes the engine from it.
class FishingEnvironmentTest : public GameDataTest::WorldTest {
protected:
    FishingEnvironmentTest() : sound(Platform::SoundEngine::Of(world)) {
        sound.Initialize();
        Platform::BankId id = 0;
        sound.LoadBank("Streaming", id);
        // Kept in the fixture because Build passes the builder a pointer into it, and some tests
        // compare the finished stage with its values.
        layout = FishingStageLayout::Load("Stream");
    }
    // Passes null when no layout was loaded. The layout is the same for either time of day; only
    // the zone differs between calls.
    FishingEnvironment* Build(LobbyMap::TimeZone timeZone = LobbyMap::TimeZone::Morning) {
        return FishingStageBuilder::Build(world, {"Stage_Test", "Stream", timeZone}, layout ? &*layout : nullptr);
    }

    Platform::SoundEngine& sound;
    std::optional<FishingStageLayout> layout;
};

// Answers "none" for a null transform, so a missing place shows up as a readable name mismatch
// instead of a crash.
std::string Name(const Engine::Transform* t) { return t ? t->Owner().Name() : std::string("none"); }
std::string ParentName(const Engine::Transform* t) { return t && t->Parent() ? Name(t->Parent()) : std::string("none"); }

TEST_F(FishingEnvironmentTest, EverySeatHasItsPlaces) {
    FishingEnvironment* stage = Build();
    for (int seat = 0; seat < FishingEnvironment::SEAT_COUNT; ++seat) {
        SCOPED_TRACE(seat);
        // Two numberings meet here: player anchors count from 0, boat and ceremony anchors from 1.
        // Seat 0 is thus PlayerAnchor0 but Anchor_Boat_P1 and Player1.
        const std::string number = std::to_string(seat + 1);
        Engine::Transform* anchor = stage->GetPlayerAnchor(seat);
        EXPECT_EQ(Name(anchor), "PlayerAnchor" + std::to_string(seat));
        Engine::Transform* standing = stage->GetPlayerPositionAnchor(seat);
        EXPECT_EQ(Name(standing), "PositionAnchor");
        // The places hang in a chain: the standing place under the seat's anchor, the drone and
        // cooler box under the standing place. Moving an anchor therefore carries them along.
        EXPECT_EQ(standing->Parent(), anchor);
        EXPECT_EQ(stage->GetDronePositionAnchor(seat)->Parent(), standing);
        EXPECT_EQ(Name(stage->GetDronePositionAnchor(seat)), "Drone");
        // Fish box and cooler box are two names for one transform, so moving either moves both.
        EXPECT_EQ(stage->GetFishBoxTransform(seat), stage->GetCoolerBoxTransform(seat));
        EXPECT_EQ(stage->GetCoolerBoxTransform(seat)->Parent(), standing);
        EXPECT_EQ(ParentName(stage->GetBaitBoxTransform(seat)), "ObjectsLeft");
        EXPECT_EQ(Name(stage->GetBoatAnchor(seat)), "Anchor_Boat_P" + number);
        EXPECT_EQ(stage->GetNavigatorBoatAnchor(seat)->Parent(), stage->GetBoatAnchor(seat));
        EXPECT_EQ(Name(stage->GetAwardingCeremonyPlayerAnchor(seat)), "Player" + number);
        EXPECT_EQ(ParentName(stage->GetAwardingCeremonyPlayerAnchor(seat)), "AwardingAnchors");
    }
    // Seats outside the range, on either side, must give null, and the error count below shows
    // that asking for them logs nothing.
    for (int seat : {-1, 6, 100}) {
        SCOPED_TRACE(seat);
        EXPECT_EQ(stage->GetPlayerAnchor(seat), nullptr);
        EXPECT_EQ(stage->GetPlayerPositionAnchor(seat), nullptr);
        EXPECT_EQ(stage->GetCoolerBoxTransform(seat), nullptr);
        EXPECT_EQ(stage->GetBoatAnchor(seat), nullptr);
        EXPECT_EQ(stage->GetNavigatorBoatAnchor(seat), nullptr);
        EXPECT_EQ(stage->GetAwardingCeremonyPlayerAnchor(seat), nullptr);
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(FishingEnvironmentTest, TheStageWidePlaces) {
    FishingEnvironment* stage = Build();
    EXPECT_EQ(Name(stage->GetNavigatorAnchor()), "NavigatorAnchor");
    EXPECT_EQ(Name(stage->GetCeremonyAnchor()), "CeremonyAnchor");
    // Read from the field rather than through a getter, so that no lookup made on demand can fill
    // it in first.
    EXPECT_EQ(Name(stage->awardingCeremonyAnchor.Get()), "AwardingAnchors") << "found at creation";
    EXPECT_EQ(ParentName(stage->GetAwardingCeremonyPodiumAnchor()), "AwardingAnchors");
    Engine::Transform* board = stage->GetCompetitionRankingBoardAnchor();
    EXPECT_EQ(ParentName(board), "CompetitionAnchor");
    EXPECT_NEAR(Engine::Math::Distance(board->Position(), layout->rankingBoard.Position()), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(board->LocalScale().x, layout->rankingBoard.scale);
}

// Competition props stand only in competitions; free events and the tutorial hide them all.
TEST_F(FishingEnvironmentTest, CompetitionPropsStandOnlyInCompetitions) {
    struct Case {
        int eventId;
        bool shown;
    };
    const Case cases[] = {{1, false}, {101, false}, {102, false}, {401, true}, {402, true}, {9999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eventId);
        // No loader object exists in this test, so the static id is what the stage has to go by.
        // It must be set before Build.
        FishingResourceLoader::Statics::Of(world).eventId = c.eventId;
        FishingEnvironment* stage = Build();
        // Without this check a stage that lost some props would still pass, since the loop looks
        // only at those in the list.
        ASSERT_EQ(stage->competitionObjectList.size(), layout->competitionProps.size());
        for (const Engine::Ref<Engine::SceneObject>& prop : stage->competitionObjectList)
            EXPECT_EQ(prop->ActiveSelf(), c.shown) << prop->Name();
        world.Destroy(&stage->Owner());
        world.Step();
    }
}

// The match's loaded event is the one that counts once the resources are there.
TEST_F(FishingEnvironmentTest, TheLoadersEventDecidesTheProps) {
    // The two sources disagree on purpose: 101 alone would hide the props, as the test above
    // shows, while the loader's event 403 shows them. Visible props prove that the loader wins.
    FishingResourceLoader::Statics::Of(world).eventId = 101;
    auto* loader = world.CreateObject("FishingResourceLoader")->AddComponent<FishingResourceLoader>();
    loader->masterEvent = MasterEventCollection::Get(403);
    ASSERT_TRUE(loader->masterEvent);
    FishingEnvironment* stage = Build();
    for (const Engine::Ref<Engine::SceneObject>& prop : stage->competitionObjectList) EXPECT_TRUE(prop->ActiveSelf());
}

// Seats are looked up inactive too: the scene puts every seat away before the
// match start, which takes them out again by lookup.
TEST_F(FishingEnvironmentTest, SeatsPutAwayAreStillFound) {
    FishingEnvironment* stage = Build();
    // Switches off the anchor objects themselves. The drone and bait box lookups below must still
    // get through a seat that is inactive.
    stage->SetInactivePlayerAnchors();
    for (int seat = 0; seat < FishingEnvironment::SEAT_COUNT; ++seat) {
        SCOPED_TRACE(seat);
        EXPECT_FALSE(stage->GetPlayerAnchor(seat)->Owner().ActiveSelf());
        EXPECT_TRUE(stage->GetDronePositionAnchor(seat));
        EXPECT_TRUE(stage->GetBaitBoxTransform(seat));
    }
}

// The component sits on an object the builder never touched, so there is nothing to find. Lookups
// must give null, and putting the seats away must cope with having none.
TEST_F(FishingEnvironmentTest, AStageWithoutPlacesAnswersNone) {
    auto* stage = world.CreateObject("Bare")->AddComponent<FishingEnvironment>();
    world.Step();
    EXPECT_EQ(stage->GetPlayerAnchor(0), nullptr);
    EXPECT_EQ(stage->GetPlayerPositionAnchor(0), nullptr);
    EXPECT_EQ(stage->GetDronePositionAnchor(0), nullptr);
    EXPECT_EQ(stage->GetFishBoxTransform(0), nullptr);
    EXPECT_EQ(stage->GetBaitBoxTransform(0), nullptr);
    EXPECT_EQ(stage->GetBoatAnchor(0), nullptr);
    EXPECT_EQ(stage->GetNavigatorBoatAnchor(0), nullptr);
    EXPECT_EQ(stage->GetAwardingCeremonyPlayerAnchor(0), nullptr);
    EXPECT_EQ(stage->GetAwardingCeremonyPodiumAnchor(), nullptr);
    EXPECT_EQ(stage->GetCompetitionRankingBoardAnchor(), nullptr);
    stage->SetInactivePlayerAnchors();
    EXPECT_EQ(Errors(), 0) << "a stage without sound starts without error";
}

TEST_F(FishingEnvironmentTest, WaterIsFoundFromHighAbove) {
    FishingEnvironment* stage = Build();
    world.Step();
    struct Case {
        const char* where;
        Engine::Vector3 point;
        bool onWater;
    };
    // The Stream's water spans x -12 to 12 from z -13 to 57; its bed lies 2.5 below the surface.
    const Case cases[] = {
        {"on the surface", {0.0f, 0.0f, 10.0f}, true},
        {"under the surface, above the bed", {2.0f, -1.0f, 20.0f}, true},
        {"under the bed", {2.0f, -10.0f, 20.0f}, true},
        {"high above", {-5.0f, 30.0f, 40.0f}, true},
        {"on the bank", {-17.0f, 1.0f, 20.0f}, false},
        {"past the far end", {0.0f, 0.0f, 80.0f}, false},
    };
    // Height does not count, only x and z. The point at y 30 is over water because x -5 and z 40
    // lie inside the span, whereas x -17 misses the -12 edge and z 80 lies past 57.
    for (const Case& c : cases) EXPECT_EQ(stage->IsOnWater(c.point), c.onWater) << c.where;
}

TEST_F(FishingEnvironmentTest, FirstFrameSetsTheTimeOfDayAndStartsTheStageSound) {
    using Time = SoundIds::STATES::TIME;
    // Afternoon comes first, so the morning stage has to replace the NIGHT state left in the sound
    // engine, which outlives the stages.
    for (LobbyMap::TimeZone zone : {LobbyMap::TimeZone::Afternoon, LobbyMap::TimeZone::Morning}) {
        SCOPED_TRACE(static_cast<int>(zone));
        FishingEnvironment* stage = Build(zone);
        Engine::SceneObject* holder = stage->sound.Get();
        ASSERT_TRUE(holder);
        EXPECT_FALSE(holder->ActiveSelf()) << "silent until the stage's first frame";
        world.Step();
        EXPECT_EQ(sound.GetState(Time::GROUP), zone == LobbyMap::TimeZone::Morning ? Time::STATE::DAY : Time::STATE::NIGHT);
        EXPECT_TRUE(holder->ActiveSelf());
        EXPECT_EQ(sound.PlayingCount("PLAY_MV_AMB_RIVER", holder), 1);
        EXPECT_EQ(sound.PlayingCount("PLAY_MV_BGM_RIVER", holder), 1);
        // The stage and its sound holder go before the next zone is built, so the following counts
        // concern a fresh holder.
        world.Destroy(&stage->Owner());
        world.Step();
    }
    EXPECT_EQ(Errors(), 0);
}

// Added to the fishing scene, the stage becomes the active scene on its first frame.
TEST_F(FishingEnvironmentTest, TheStageBecomesTheActiveScene) {
    world.RegisterScene("Fishing", [](Engine::World& w) { w.CreateObject("FishingScene"); });
    FishingStageBuilder::RegisterStages(world);
    world.LoadScene("Fishing");
    world.LoadScene("Stage_Bay_Afternoon", Engine::LoadSceneMode::Additive);
    ASSERT_EQ(world.LoadedScenes().size(), 2u);
    // Loading additively leaves the first scene active; the switch comes with the step below.
    EXPECT_EQ(world.ActiveScene()->name, "Fishing");
    world.Step();
    EXPECT_EQ(world.ActiveScene()->name, "Stage_Bay_Afternoon");
    EXPECT_EQ(world.ActiveScene(), world.LoadedScenes()[1]);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(FishingEnvironmentTest, TheStageSoundStopsWhenPutAway) {
    FishingEnvironment* stage = Build();
    world.Step();
    auto* stageSound = stage->sound->GetComponent<FishingStageSound>();
    // The two are the river ambience and music events that the first-frame test counts one by one.
    EXPECT_EQ(stageSound->PlayingCount(), 2);
    stage->sound->SetActive(false);
    EXPECT_EQ(stageSound->PlayingCount(), 0);
    // Asked without a holder, unlike in the first-frame test, so the check is not tied to the
    // stage's own object.
    EXPECT_EQ(sound.PlayingCount("PLAY_MV_AMB_RIVER"), 0);
}

} // namespace
