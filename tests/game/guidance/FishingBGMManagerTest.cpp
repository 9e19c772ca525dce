/*
 * Puts the match-music manager through state changes and checks what it posts by reading the sound
 * engine's log. Most tests build the manager by hand on a small inline bank whose event names
 * equal the sound event names, so an expected list reads directly as the manager's decisions.
 * Reading the log also empties it, so a test drains it after its set-up and then sees just the
 * events of the step under test. The packaged-template test swaps the inline bank for the game's
 * own banks, and the last test leaves out the container.
 */
#include "game/guidance/music/FishingBGMManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundIds.h"
#include "platform/sound/SoundEngine.h"
#include "platform/sound/SoundEventComponent.h"
#include "platform/sound/SoundObject.h"
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using Music = FishingBGMManager;

namespace {

/// One middleware event per sound event of the manager, named as the sound event,
/// so the log tells the three rarity switches apart.
constexpr const char* MUSIC_BANK = R"({"events": [
  {"name": "PlayTimeLimit", "length": 60.0, "loop": true}, {"name": "StopTimeLimit", "stop": ["PlayTimeLimit"]},
  {"name": "PlayBattle", "length": 60.0, "loop": true}, {"name": "StopBattle", "stop": ["PlayBattle"]},
  {"name": "PlayPodium", "length": 60.0, "loop": true}, {"name": "StopPodium", "stop": ["PlayPodium"]},
  {"name": "SwitchNormal", "length": 0}, {"name": "SwitchRare", "length": 0}, {"name": "SwitchSuperRare", "length": 0},
  {"name": "PlayResult", "length": 4.0},
  {"name": "PlayAwardingCeremonyAmbience", "length": 4.0, "loop": true},
  {"name": "StopAwardingCeremonyAmbience", "stop": ["PlayAwardingCeremonyAmbience"]}]})";

// Ties the tests to the sound engine that belongs to the base fixture's world, so posts from
// components in that world land in the log read here.
class FishingBGMManagerTest : public GameDataTest::WorldTest {
protected:
    FishingBGMManagerTest() : sound(Platform::SoundEngine::Of(world)) { sound.Initialize(); }

    /// A manager whose container holds every sound event, each posting its namesake.
    FishingBGMManager* MakeManager() {
        Platform::BankId id = 0;
        // The bank has to be defined under its name before it can be loaded by that name. The id
        // is an out value that nothing here reads.
        sound.DefineBank("Music", MUSIC_BANK, "Music.json");
        sound.LoadBank("Music", id);
        Engine::SceneObject* root = world.CreateObject("Music");
        // The root stays inactive while it is put together, so it goes live at the end with its
        // holders, container and manager already linked.
        root->SetActive(false);
        for (std::string_view name : {Music::PLAY_TIME_LIMIT, Music::STOP_TIME_LIMIT, Music::PLAY_BATTLE, Music::STOP_BATTLE,
                                      Music::PLAY_PODIUM, Music::STOP_PODIUM, Music::SWITCH_NORMAL, Music::SWITCH_RARE,
                                      Music::SWITCH_SUPER_RARE, Music::PLAY_RESULT, Music::PLAY_AWARDING_CEREMONY_AMBIENCE,
                                      Music::STOP_AWARDING_CEREMONY_AMBIENCE}) {
            Engine::SceneObject* holder = world.CreateObject(std::string(name), root);
            holder->AddComponent<Platform::SoundObject>();
            // The middleware event and the sound event get the same name. That makes the log show
            // "SwitchRare" rather than some bank-specific name.
            holder->AddComponent<Platform::SoundEventComponent>(name);
            holder->AddComponent<SoundEvent>()->eventName = std::string(name);
        }
        auto* container = root->AddComponent<SoundEventContainer>();
        auto* manager = root->AddComponent<FishingBGMManager>();
        // The link is set by hand before activation. Without it the manager would only warn, as
        // the last test shows.
        manager->soundEventContainer = container;
        root->SetActive(true);
        return manager;
    }

    /// The events posted since the last call.
    std::vector<std::string> Posted() {
        // Only Post entries are kept, so other kinds of log entry, such as a state change, never
        // appear in an expected list. The log is cleared afterwards, which makes a second call in
        // a row return an empty list.
        std::vector<std::string> names;
        for (const Platform::SoundLogEntry& entry : sound.Log())
            if (entry.kind == Platform::SoundLogKind::Post) names.push_back(entry.name);
        sound.ClearLog();
        return names;
    }

    Platform::SoundEngine& sound;
};

using Steps = std::function<void(FishingBGMManager&)>;
using Names = std::vector<std::string>;

// Each case: how the match got here (not checked), then what it does next and what that posts.
TEST_F(FishingBGMManagerTest, MusicStatesOfAMatch) {
    struct Case {
        const char* what;
        Steps before;
        Steps act;
        Names posted;
    };
    // The lists fix two rules. Leaving Normal for another state posts StopTimeLimit even when the
    // hurry-up never played, while a fight straight from the start has no such stop. The last
    // minute is remembered during a fight: NearTimeLimitOver posts nothing then, and the following
    // ChangeNormal posts StopBattle and afterwards PlayTimeLimit. In the idle case the first
    // StopBattle comes from leaving the fight and the second from the explicit call.
    const Case cases[] = {
        {"the opening's normal adds nothing before the last minute", [](Music&) {}, [](Music& m) { m.ChangeNormal(); }, {}},
        {"a rarity-3 fight from normal", [](Music& m) { m.ChangeNormal(); }, [](Music& m) { m.ChangeBattle(3); },
         {"SwitchRare", "StopTimeLimit", "PlayBattle"}},
        {"a fight ends before the last minute", [](Music& m) { m.ChangeNormal(); m.ChangeBattle(1); },
         [](Music& m) { m.ChangeNormal(); }, {"StopBattle"}},
        {"the last minute begins in normal", [](Music& m) { m.ChangeNormal(); }, [](Music& m) { m.NearTimeLimitOver(); },
         {"PlayTimeLimit"}},
        {"the last minute begins during a fight", [](Music& m) { m.ChangeNormal(); m.ChangeBattle(2); },
         [](Music& m) { m.NearTimeLimitOver(); }, {}},
        {"the fight after it ends", [](Music& m) { m.ChangeNormal(); m.ChangeBattle(2); m.NearTimeLimitOver(); },
         [](Music& m) { m.ChangeNormal(); }, {"StopBattle", "PlayTimeLimit"}},
        {"a new fight in the last minute stops the hurry-up", [](Music& m) { m.ChangeNormal(); m.NearTimeLimitOver(); },
         [](Music& m) { m.ChangeBattle(4); }, {"SwitchSuperRare", "StopTimeLimit", "PlayBattle"}},
        {"normal twice", [](Music& m) { m.ChangeNormal(); }, [](Music& m) { m.ChangeNormal(); }, {}},
        {"the idle state after a fight", [](Music& m) { m.ChangeNormal(); m.ChangeBattle(1); },
         [](Music& m) { m.ChangeNormal(); m.StopBattle(); }, {"StopBattle", "StopBattle"}},
        {"the podium after the time-up", [](Music& m) { m.ChangeNormal(); m.NearTimeLimitOver(); },
         [](Music& m) { m.ChangeState(Music::State::Podium); }, {"StopTimeLimit", "PlayPodium"}},
        {"the ceremony's own normal ends the podium", [](Music& m) { m.ChangeCeremony(); },
         [](Music& m) { m.ChangeNormal(); }, {"StopPodium"}},
        {"a fight straight from the start", [](Music&) {}, [](Music& m) { m.ChangeBattle(0); }, {"SwitchNormal", "PlayBattle"}},
        {"the catch jingle and the ceremony ambience", [](Music& m) { m.ChangeNormal(); },
         [](Music& m) { m.PlayResult(); m.PlayAwardingCeremonyAmbience(); m.StopAwardingCeremonyAmbience(); },
         {"PlayResult", "PlayAwardingCeremonyAmbience", "StopAwardingCeremonyAmbience"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh manager per case keeps a remembered last minute from leaking into the next one.
        FishingBGMManager* manager = MakeManager();
        c.before(*manager);
        // Throws away what the set-up posted, so the comparison below covers the act alone.
        Posted();
        c.act(*manager);
        EXPECT_EQ(Posted(), c.posted);
        world.Destroy(&manager->Owner());
        // Lets the destroy take effect before the next case builds another root with the same
        // name.
        world.Step();
    }
    // Checked once for all cases together, which also covers defining and loading the same bank
    // again for each case.
    EXPECT_EQ(Errors(), 0);
}

// The rarity picks the fight music's switch: 1 or less normal, 2 and 3 rare, 4 and more super rare.
TEST_F(FishingBGMManagerTest, BattleRarityPicksTheSwitch) {
    struct Case {
        int rarity;
        const char* switchEvent;
    };
    // Covers both sides of each boundary, 1 to 2 and 3 to 4, plus values far outside them: -1
    // falls in with normal and 99 with super rare.
    const Case cases[] = {{-1, "SwitchNormal"}, {0, "SwitchNormal"}, {1, "SwitchNormal"}, {2, "SwitchRare"},
                          {3, "SwitchRare"},    {4, "SwitchSuperRare"}, {5, "SwitchSuperRare"}, {99, "SwitchSuperRare"}};
    FishingBGMManager* manager = MakeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rarity);
        // One manager serves all rows, so -1, 0 and 1 in turn also show that a repeated switch is
        // posted again. Setting the rarity alone starts no music.
        manager->SetBattleFishRarity(c.rarity);
        EXPECT_EQ(Posted(), Names{c.switchEvent});
    }
    // The switch comes first, so the fight music starts at its intensity.
    manager->ChangeBattle(5);
    // No StopTimeLimit here, because the manager was never in Normal.
    EXPECT_EQ(Posted(), (Names{"SwitchSuperRare", "PlayBattle"}));
    EXPECT_EQ(manager->GetState(), Music::State::Battle);
    manager->ChangeBattle(1);
    EXPECT_EQ(Posted(), Names{"SwitchNormal"}) << "already fighting: only the switch changes";
}

TEST_F(FishingBGMManagerTest, TimeZoneSetsTheDayOrNightState) {
    using Time = SoundIds::STATES::TIME;
    FishingBGMManager* manager = MakeManager();
    // Afternoon counts as night. It goes first so that the DAY after it proves a change and not
    // just a starting value.
    manager->SetTimezone(LobbyMap::TimeZone::Afternoon);
    EXPECT_EQ(sound.GetState(Time::GROUP), Time::STATE::NIGHT);
    manager->SetTimezone(LobbyMap::TimeZone::Morning);
    EXPECT_EQ(sound.GetState(Time::GROUP), Time::STATE::DAY);
    manager->SetTimezone(static_cast<LobbyMap::TimeZone>(7));
    EXPECT_EQ(sound.GetState(Time::GROUP), Time::STATE::DAY) << "an unknown time of day changes nothing";
    // Day and night travel as an engine state, not as an event, so nothing was posted.
    EXPECT_EQ(Posted(), Names{});
}

// The packaged manager: every sound event is there and posts a middleware event
// of the game's own banks, so the match's music plays without an error.
TEST_F(FishingBGMManagerTest, PackagedTemplatePlaysOnTheGamesBanks) {
    // The template has to be registered before Instance() is asked for the manager further down.
    FishingBGMManager::RegisterTemplate(world);
    for (const char* bank : {"Init", "Common", "Battle"}) {
        Platform::BankId id = 0;
        // A bank that fails to load ends the test here by name, instead of as a puzzling list of
        // missing events later.
        ASSERT_EQ(sound.LoadBank(bank, id), Platform::SoundResult::Success) << bank;
    }
    FishingBGMManager* manager = FishingBGMManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Owner().Name(), "FishingBGMManager");
    // Asserted because the next line goes through the container.
    ASSERT_TRUE(manager->soundEventContainer);
    EXPECT_EQ(manager->soundEventContainer->eventDic.size(), 12u);
    manager->ChangeNormal();
    manager->NearTimeLimitOver();
    manager->ChangeBattle(4);
    manager->PlayResult();
    manager->ChangeState(Music::State::Podium);
    manager->PlayAwardingCeremonyAmbience();
    manager->StopAwardingCeremonyAmbience();
    // The log now shows the banks' names. ChangeNormal adds nothing, NearTimeLimitOver gives the
    // first name, ChangeBattle(4) the next three, and the podium stops the fight music before it
    // starts its own.
    EXPECT_EQ(Posted(), (Names{"PLAY_MV_BGM_TIMELIMIT", "SET_SWITCH_RARE", "STOP_MV_BGM_TIMELIMIT", "PLAY_MV_BGM_BATTLE",
                              "PLAY_MV_ME_RESULT", "STOP_MV_BGM_BATTLE", "PLAY_MV_BGM_PODIUM", "PLAY_MV_SE_AMBIENCE_RESULT",
                              "STOP_MV_SE_AMBIENCE_RESULT"}));
    // The podium music still plays after the ambience has come and gone.
    EXPECT_EQ(sound.PlayingCount("PLAY_MV_BGM_BATTLE"), 0);
    EXPECT_EQ(sound.PlayingCount("PLAY_MV_BGM_PODIUM"), 1);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(FishingBGMManagerTest, WithoutAContainerNothingPlaysAndItSaysSo) {
    auto* manager = world.CreateObject("Music")->AddComponent<FishingBGMManager>();
    // From the start state a fight needs two sounds, the switch and the music, so exactly these
    // two warnings are expected, once each.
    manager->ChangeBattle(2);
    EXPECT_EQ(manager->GetState(), Music::State::Battle) << "the state is kept for when the music can play";
    EXPECT_EQ(Posted(), Names{});
    EXPECT_EQ(Warnings("SwitchRare is not played"), 1);
    EXPECT_EQ(Warnings("PlayBattle is not played"), 1);
}

} // namespace
