// The fishing scene's resource loader: its sets, their keys and paths, the
// voice clips of a match, loading at once and one item per frame, and the
// preload request that fills it during the change into the match.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/fishing/match/FishingPreloadRequest.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/masterdata/MasterEventAreaCollection.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishAreaCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterFishingPlayerCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/scene/SceneTransitioner.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"

using namespace ZUNT::VR::Morv;
using Lifetime = FishingResourceLoader::ResourceLoadType;

namespace {

// Checks how the loader picks, requests and hands out what a match needs, from fish, rods and
// hooks to avatars and voice clips. The event id and member count in Statics, together with the
// master data tables, decide the sets, so both must be in place before Load. After Load frames
// have to run until LoadsFinished, and then the Instantiate and Get calls find their templates.
// Some tests install small tables of their own to force shared or missing entries. The last test
// follows one loader from the loading scene into a match and out again.
class FishingResourceLoaderTest : public ::testing::Test {
protected:
    FishingResourceLoaderTest() {
        // The content is registered and the world made current before the scene loads. Loader()
        // passes no world, so it depends on this one being current.
        RegisterGameContent(world);
        world.MakeCurrent();
        world.LoadScene("Ending");  // any plain scene to hold the loader
    }
    FishingResourceLoader& Loader() { return *FishingResourceLoader::Instance(); }
    FishingResourceLoader::Statics& Statics() { return FishingResourceLoader::Statics::Of(world); }

    /// Event 900 with two areas whose fish groups share fish 2; fish 3 has no model.
    void InstallSharedAreas() {
        MasterEvent event;
        event.id = 900;
        event.regionId = 1;
        event.eventAreaGroupId = 9;
        // A key that yields no clip, so this event adds no start message to the voices.
        event.fishingStartMesageAudioClip = LocalizedString("CLIP_NONE");
        MasterEventCollection::Load(MasterEventCollection::Create({event}));
        auto area = [](int id, int fishGroup) {
            MasterEventArea a;
            a.id = id;
            a.groupId = 9;
            a.fishAreaGroupId = fishGroup;
            return a;
        };
        // Both areas carry group 9, the event's area group, and lead to fish groups 1 and 2.
        MasterEventAreaCollection::Load(MasterEventAreaCollection::Create({area(91, 1), area(92, 2)}));
        auto row = [](int id, int group, int fishId) {
            MasterFishArea r;
            r.id = id;
            r.groupId = group;
            r.fishId = fishId;
            r.weight = 1;
            return r;
        };
        // Group 1 holds fish 1 and 2, group 2 holds fish 2 and 3. Walking both areas meets 1, 2,
        // 2, 3, which has to come out as 1, 2, 3.
        MasterFishAreaCollection::Load(MasterFishAreaCollection::Create({row(1, 1, 1), row(2, 1, 2), row(3, 2, 2), row(4, 2, 3)}));
        auto fish = [](int id, FishModelType type) {
            MasterFish f;
            f.id = id;
            f.fishModelType = type;
            return f;
        };
        MasterFishCollection::Load(MasterFishCollection::Create(
            {fish(1, FishModelType::Normal), fish(2, FishModelType::Normal), fish(3, FishModelType::None)}));
        // Load reads the event from here, so a test must install the areas before it loads.
        Statics().eventId = 900;
    }
    // Keeps the map's own order, so comparing with an ascending list also checks the order of the
    // keys.
    template <class Map>
    static std::vector<typename Map::key_type> Keys(const Map& map) {
        std::vector<typename Map::key_type> keys;
        for (const auto& [key, value] : map) keys.push_back(key);
        return keys;
    }

    Engine::World world;
    // Declared after the world because it is built on the world's console. It exists before the
    // constructor's body runs, so it also records what registering and loading the scene log.
    Engine::ConsoleCapture capture{world.console};
};

TEST_F(FishingResourceLoaderTest, PathsFollowTheirFolders) {
    EXPECT_EQ(FishingResourceLoader::HookTemplatePath(10000), "Prefabs/ArtAssets/Hook/Hook10000");
    // Hook ids are padded with zeros to five digits, figures below to two.
    EXPECT_EQ(FishingResourceLoader::HookTemplatePath(7), "Prefabs/ArtAssets/Hook/Hook00007");
    EXPECT_EQ(FishingResourceLoader::FigureTemplatePath(0), "Prefabs/Figure/figures_00");
    EXPECT_EQ(FishingResourceLoader::FigureTemplatePath(9), "Prefabs/Figure/figures_09");
    EXPECT_EQ(FishingResourceLoader::MedalPresentBoxTexturePath(1), "Images/PresentBox/ef_PresentBox_01");
    EXPECT_EQ(FishingResourceLoader::FishShadowTemplatePath(FishModelType::Flownder), "Prefabs/FishShadow/FishShadowFlat");
    EXPECT_EQ(FishingResourceLoader::AvatarTemplatePath(), "Prefabs/ArtAssets/FishingAvatar");
    // None has no path at all, which is why the loader must leave such fish out of the shadows.
    EXPECT_FALSE(FishingResourceLoader::FISH_SHADOW_PATH_DIC().contains(FishModelType::None));
}

TEST_F(FishingResourceLoaderTest, TheStaticsStartAtTheTutorialsEventForOnePlayer) {
    EXPECT_EQ(Statics().eventId, 1);
    EXPECT_EQ(Statics().maxMember, 1);
}

TEST_F(FishingResourceLoaderTest, SharedFishAndModelsLoadOnceAndEveryRodHasItsHook) {
    InstallSharedAreas();
    FishingResourceLoader& loader = Loader();
    // With false nothing is spread over frames: everything is requested at once, and two frames
    // are enough to finish.
    loader.Load(false, Lifetime::Temporary);
    world.RunFrames(2);
    ASSERT_TRUE(loader.LoadsFinished());
    EXPECT_EQ(loader.masterEvent->id, 900);
    EXPECT_EQ(loader.masterRegion->sceneName, "Stage_Stream_Morning");
    // Fish 3 has no model but is still listed; only its shadow is missing below. Fish 1 and 2
    // share the Normal shadow, so that set has a single entry.
    EXPECT_EQ(Keys(loader.fishResDic), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Keys(loader.fishShadowResDic), std::vector<FishModelType>{FishModelType::Normal}) << "no shadow for None";
    std::vector<int> rods;
    // The expected ids come from the rod table itself, so a new rod needs no change here. Hooks
    // are keyed by the rod's id too.
    for (const auto& rod : *MasterRodCollection::GetAllList()) rods.push_back(rod->id);
    EXPECT_EQ(Keys(loader.hookResDic), rods);
    EXPECT_EQ(Keys(loader.rodResDic), rods) << "every rod of the game, not only the player's";
    EXPECT_EQ(Keys(loader.figureResDic), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Keys(loader.medalPresentBoxTexutreResDic), (std::vector<int>{1, 2, 3, 4}));

    Engine::SceneObject* hook = loader.InstantiateHookTemplate(10000);
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->Name(), "Hook10000");
    EXPECT_NE(loader.InstantiateFishShadowTemplate(FishModelType::Normal), nullptr);
    EXPECT_NE(loader.InstantiateFigureTemplate(9), nullptr);
    EXPECT_NE(loader.GetMedalPresentBoxTexture(4), nullptr);
    // Must stay ahead of the lookup below, which logs an error on purpose.
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error), 0);

    // No installed fish has the Long model, so its shadow was never loaded: the lookup gives null
    // and one error instead of loading it late.
    EXPECT_EQ(loader.InstantiateFishShadowTemplate(FishModelType::Long), nullptr);
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error, "No fish shadow template is loaded"), 1);
}

TEST_F(FishingResourceLoaderTest, TheFishIdsOfAreasSharingFishAreListedOnce) {
    InstallSharedAreas();
    EXPECT_EQ(FishingResourceLoader::GetFishUniqueIdList(*MasterEventAreaCollection::Instance()->GetAreaByGroupId(9)),
              (std::vector<int>{1, 2, 3}));
}

class AvatarSlots : public FishingResourceLoaderTest, public ::testing::WithParamInterface<int> {};

TEST_P(AvatarSlots, OneAvatarSlotPerMemberAllOfOneTemplate) {
    // Set before Load, which makes one slot for each member. Slots count from 1, so 6 members give
    // the keys 1 to 6.
    Statics().maxMember = GetParam();
    FishingResourceLoader& loader = Loader();
    loader.Load(false, Lifetime::Temporary);
    world.RunFrames(2);
    std::vector<int> expected;
    for (int slot = 1; slot <= GetParam(); ++slot) expected.push_back(slot);
    EXPECT_EQ(Keys(loader.avatarResDic), expected);
    for (const auto& [slot, entry] : loader.avatarResDic) {
        // The same pointer as in slot 1: the slots share one loaded template rather than loading
        // one each.
        EXPECT_EQ(entry->avatar, loader.avatarResDic.at(1)->avatar);
        EXPECT_EQ(entry->coolerBox, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, AvatarSlots, ::testing::Values(1, 6), [](const auto& info) { return std::to_string(info.param); });

TEST_F(FishingResourceLoaderTest, AMatchsVoicesAreTheGuidesThenEachSeatsThenTheEventsEachOnce) {
    const std::vector<std::string> guide = FishingNavigatorManager::Instance()->GetUseAudioClipNameList();
    ASSERT_FALSE(guide.empty());
    auto competition = MasterEventCollection::Get(401);
    const std::vector<std::string> names = FishingResourceLoader::GetAudioClipNameList(world, *competition);
    // Fatal because the comparison below reads as many names as the guide has, and would run past
    // the end of a shorter list.
    ASSERT_GE(names.size(), guide.size());
    EXPECT_TRUE(std::equal(guide.begin(), guide.end(), names.begin()));
    for (const auto& seat : *MasterFishingPlayerCollection::GetAllList())
        EXPECT_EQ(std::count(names.begin(), names.end(), seat->audioClipName.ToString()), 1);
    // The event's start message comes last, after the guide's and the seats' clips.
    EXPECT_EQ(names.back(), competition->fishingStartMesageAudioClip.ToString());
    for (const std::string& name : names) {
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name, "0");
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    }
    // The tutorial's start message has no clip ("0").
    const auto tutorial = FishingResourceLoader::GetAudioClipNameList(world, *MasterEventCollection::Get(1));
    // The guide's and the seats' clips are the same for both events, so the missing start message
    // is the whole difference.
    EXPECT_EQ(tutorial.size(), names.size() - 1);
}

TEST_F(FishingResourceLoaderTest, SeatRowsWithoutAClipOrWithTheSameClipAddItOnce) {
    const std::size_t guide = FishingNavigatorManager::Instance()->GetUseAudioClipNameList().size();
    auto seat = [](int id, const char* clip) {
        MasterFishingPlayer p;
        p.id = id;
        p.audioClipName = LocalizedString(clip);
        return p;
    };
    MasterFishingPlayerCollection::Load(MasterFishingPlayerCollection::Create(
        {seat(1, "CLIP_PLAYER_NAME_1"), seat(2, "CLIP_PLAYER_NAME_1"), seat(3, "CLIP_NONE")}));
    const auto names = FishingResourceLoader::GetAudioClipNameList(world, *MasterEventCollection::Get(1));
    // Seat 1 adds its clip, seat 2 repeats it, seat 3 has none, and event 1 has no start message.
    // That leaves one name more than the guide's.
    EXPECT_EQ(names.size(), guide + 1);
    // The list holds the clip's name that the text key resolves to, not the key itself.
    EXPECT_EQ(names.back(), "VO_ELSU_0088");
}

TEST_F(FishingResourceLoaderTest, LoadingInTheBackgroundIssuesOneItemPerFrame) {
    InstallSharedAreas();
    FishingResourceLoader& loader = Loader();
    loader.Load(true, Lifetime::Temporary);
    // Load returns before everything has been requested; the requests go out in the frames that
    // follow.
    EXPECT_FALSE(loader.LoadsRequested());
    world.Step();
    EXPECT_FALSE(loader.fishResourceLoadsRequested) << "three fish take three frames";
    // Starts at 1 to count the frame stepped above. The cap of 2000 ends the test if a load never
    // finishes.
    int frames = 1;
    while (!loader.LoadsFinished() && frames < 2000) {
        world.Step();
        ++frames;
    }
    EXPECT_TRUE(loader.LoadsFinished());
    // Strictly more frames than clips, since the fish and the other sets take frames of their own.
    EXPECT_GT(frames, static_cast<int>(loader.audioClipResourceDictionary.size())) << "one voice clip per frame";
}

TEST_F(FishingResourceLoaderTest, AnEventMissingFromTheMasterDataIsReportedAndWaitsForNothing) {
    Statics().eventId = 12345;
    FishingResourceLoader& loader = Loader();
    loader.Load(true, Lifetime::Temporary);
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error, "Event 12345 is not in the master data"), 1);
    // Both flags are true though nothing was loaded, so that whoever waits on them is not held up
    // forever by an unknown event.
    EXPECT_TRUE(loader.LoadsRequested());
    EXPECT_TRUE(loader.LoadsFinished());
    EXPECT_TRUE(loader.fishResDic.empty());
}

// --- the preload ----------------------------------------------------------------------------------

class FishingPreload : public FishingMatchTest::MatchFixture {};

TEST_F(FishingPreload, TheLobbysPreloadFillsTheLoaderAndTheMatchUsesItAndEndsIt) {
    FishingMatchTest::Client& c = Add();
    c.world.MakeCurrent();
    c.matching->EnableOfflineMode();
    // Set before the transition starts, because the preload reads the event while the loading
    // scene runs.
    FishingResourceLoader::Statics::Of(c.world).eventId = 101;
    c.world.LoadScene("Lobby");
    c.world.RunFrames(5);
    c.world.MakeCurrent();
    ZUNT::VR::Morv::SceneTransitioner::Instance()->PlaySceneTransition("Fishing");

    // The request runs in the loading scene; the loader it fills goes on into the match.
    std::shared_ptr<FishingResourceLoader::FishResource> preloaded;
    ASSERT_TRUE(RunUntil([&] {
        c.world.MakeCurrent();
        // Looked up anew on every pass, since in the early frames there may be no loader yet.
        auto* loader = c.world.FindObjectOfType<FishingResourceLoader>(true);
        // Takes the first finished fish entry, and only while the loading scene is active, so the
        // entry must come from the preload and not from the match.
        if (c.Active() == "Loading" && loader && loader->LoadsFinished() && !preloaded)
            preloaded = loader->fishResDic.begin()->second;
        return c.FadedIn();
    }));
    // Still null if the loads never finished inside the loading scene.
    ASSERT_NE(preloaded, nullptr);
    c.world.MakeCurrent();
    // The test shares ownership of the entry, so its address cannot be reused and an equal pointer
    // does mean the same object.
    EXPECT_EQ(FishingResourceLoader::Instance()->fishResDic.begin()->second, preloaded) << "the match loaded nothing again";
    // The lobby's screens that are not built yet say so.
    EXPECT_EQ(c.Errors() - c.Errors("screen yet; back to the menu"), 0) << c.ErrorText();

    c.Manager()->Finish();
    // The loader may only be looked for once the lobby is active again, because it lives on until
    // the match has been left.
    ASSERT_TRUE(RunUntil([&] { return c.Active() == "Lobby"; }));
    c.world.MakeCurrent();
    EXPECT_EQ(c.world.FindObjectOfType<FishingResourceLoader>(true), nullptr) << "the match's end takes the loader with it";
}

} // namespace
