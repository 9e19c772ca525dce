// What the lobby loads before it opens: which species get a model, which
// voice clips are listed, the interface sprites by name, a load that fails,
// and the level rewards' icons taken from the interface sprites.

#include "game/lobby/LobbyResourceLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/FishingResultLevelReward.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/Game.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR::Morv;

namespace {

// Checks what the lobby decides to load and what it holds afterwards. BuildLoadLists and
// BuildUISpriteNameList only work out ids and names, so most tests read those lists without
// loading anything; the others run Load, step frames until it has finished and ask for sprites by
// name. The lists depend on the player record and on the settled match result, so owned species
// and catches have to be set up before the lists are built.
class LobbyLoader : public GameDataTest::WorldTest {
protected:
    void SetUp() override {
        world.MakeCurrent();
        RegisterGameContent(world);
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Tells a name listed twice from one listed once, which Has cannot.
    static int Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    /// The match's catches, settled as the preload settles them.
    void Settle(std::vector<FishInfo> catches) {
        LobbyManager::Statics::Of(world).fishingResultData = std::make_shared<std::vector<FishInfo>>(std::move(catches));
        // The load lists read the settled result and not the raw catches, so the accounting has to
        // run before they are built.
        LobbyFishingResultManager::Instance()->CalculateAndSaveFishingResult();
    }
    static std::shared_ptr<const MasterFish> Fish(int id) { return MasterFishCollection::Get(id); }
};

TEST_F(LobbyLoader, ANewPlayerWithoutAResultGetsNoModelsButTheGuidesEventsAndShopsClips) {
    const LobbyResourceLoader::LoadLists lists = LobbyResourceLoader::BuildLoadLists();
    EXPECT_TRUE(lists.fishIds.empty()) << "nothing caught, nothing owned";

    const std::vector<std::string> guide = LobbyNavigatorManager::Instance()->GetUseAudioClipNameList();
    ASSERT_FALSE(guide.empty());
    // Keeps the comparison below from reading past the end of the shorter list.
    ASSERT_GE(lists.audioClipNames.size(), guide.size());
    EXPECT_TRUE(std::equal(guide.begin(), guide.end(), lists.audioClipNames.begin())) << "the guide's clips come first";
    for (const auto& event : *MasterEventCollection::GetAllList()) {
        const std::string name = event->nameAudioClip.ToString();
        // An empty name and "0" both stand for no clip, and neither may reach the list.
        if (!name.empty() && name != "0") {
            EXPECT_TRUE(Has(lists.audioClipNames, name)) << name;
        }
    }
    const auto rods = MasterShopItemCollection::GetRods();
    ASSERT_EQ(lists.rodIds.size(), rods.Count());
    for (int id : lists.rodIds) EXPECT_TRUE(Has(lists.audioClipNames, MasterRodCollection::Get(id)->nameAudioClipName.ToString()));
    ASSERT_EQ(lists.baitIds.size(), MasterShopItemCollection::GetBaits().Count());
    for (int id : lists.baitIds)
        EXPECT_TRUE(Has(lists.audioClipNames, MasterBaitCollection::Get(id)->nameAudioClipName.ToString()));
    // The other side of owning nothing: no species' name clip may be listed.
    for (const auto& fish : *MasterFishCollection::GetAllList())
        EXPECT_FALSE(Has(lists.audioClipNames, fish->nameAudioClipName.ToString())) << "no species owned";
    // Clips are gathered from several sources, so the finished list is checked for blanks and
    // repeats as a whole.
    for (const std::string& name : lists.audioClipNames) {
        EXPECT_FALSE(name.empty() || name == "0");
        EXPECT_EQ(Count(lists.audioClipNames, name), 1) << name;
    }
}

TEST_F(LobbyLoader, TheMatchsSpeciesSpeakTheirResultAndTheOwnedOnesTheirName) {
    // Species 2 is in the record before the match, so it is both owned and caught when the lists
    // are built.
    UserDataManager::Instance()->Player().AddFishData(FishInfo(2, 1, 0.5f, 0.5f, std::nullopt), 1);
    // Species 8 twice, first caught in this match; species 2 owned before and caught again.
    Settle({FishInfo(8, 1, 0.5f, 0.5f, std::nullopt), FishInfo(8, 1, 0.2f, 0.2f, std::nullopt),
            FishInfo(2, 1, 0.5f, 0.5f, std::nullopt)});
    const LobbyResourceLoader::LoadLists lists = LobbyResourceLoader::BuildLoadLists();
    // Order of first catch in the match: 8 was caught twice but is listed once, then 2.
    EXPECT_EQ(lists.fishIds, (std::vector<int>{8, 2}));
    EXPECT_EQ(Count(lists.audioClipNames, Fish(8)->fishingResultAudioClipName.ToString()), 1);
    // Settling has already added species 8 to the player's record, yet being in the match decides
    // which clip it gets.
    EXPECT_FALSE(Has(lists.audioClipNames, Fish(8)->nameAudioClipName.ToString())) << "the catch's line, not its name";
    EXPECT_TRUE(Has(lists.audioClipNames, Fish(2)->fishingResultAudioClipName.ToString()));
    EXPECT_FALSE(Has(lists.audioClipNames, Fish(2)->nameAudioClipName.ToString()));

    // The next visit, with no match: the owned species say their names.
    LobbyFishingResultManager::DestroyIfInstanceExists();
    world.Step();
    const LobbyResourceLoader::LoadLists later = LobbyResourceLoader::BuildLoadLists();
    // With no match the ids come from the player's record, 2 before 8, where the match order had 8
    // first.
    EXPECT_EQ(later.fishIds, (std::vector<int>{2, 8}));
    EXPECT_TRUE(Has(later.audioClipNames, Fish(8)->nameAudioClipName.ToString()));
}

TEST_F(LobbyLoader, TheInterfaceSpritesAreNamedAsTheScreensAskForThem) {
    const std::vector<std::string> names = LobbyResourceLoader::BuildUISpriteNameList();
    // Sprites are looked up by exact name, so this spelling has to stay as it is.
    EXPECT_EQ(names.front(), "Icon_AreaType_Rever");
    for (const char* name : {"Base_Rarity_S_01", "Base_Rarity_L_05", "Icon_FishType_01", "Icon_FishType_07", "Icon_star_S_off"})
        EXPECT_TRUE(Has(names, name)) << name;
    EXPECT_FALSE(Has(names, "Icon_FishType_00")) << "no icon for fish without a model type";
    // Together with the line above this marks both ends of the range: type icons run from 01 to
    // 07.
    EXPECT_FALSE(Has(names, "Icon_FishType_08"));
    for (const auto& [id, event] : MasterEventCollection::GetCompetitionMap()) {
        // Here the id is padded to three digits, so 7 ends in "place007".
        EXPECT_TRUE(Has(names, LobbyResourceLoader::NameOf(LobbyResourceLoader::LOBBY_COMPETITOIN_LIST_ITEM_BACKGROUND_FORMAT, id)));
        // The prize picture takes the plain number without padding, unlike the background above.
        EXPECT_TRUE(Has(names, "Competition_PrizeImg/image_CompetitionVisual_" + std::to_string(id)));
    }
    EXPECT_EQ(LobbyResourceLoader::NameOf(LobbyResourceLoader::LOBBY_COMPETITOIN_LIST_ITEM_BACKGROUND_FORMAT, 7), "imageDynamic_place007");

    // Every packaged one loads, and each name is there once.
    LobbyResourceLoader* loader = LobbyResourceLoader::Instance();
    loader->Load(false, LobbyResourceLoader::ResourceLoadType::Temporary);
    // The packaged sprites have to be ready within three frames; the assertion below stops the
    // test if they are not.
    world.RunFrames(3);
    ASSERT_TRUE(loader->LoadsFinished());
    for (const std::string& name : names) {
        EXPECT_EQ(Count(names, name), 1) << name;
        // A sprite that did not load would come back as null, so this proves that each listed name
        // exists in the package.
        EXPECT_NE(loader->GetUISprite(name), nullptr) << name;
    }
    // Rarity and fish type are padded to two digits: 3 asks for "_03" and 2 for "_02".
    EXPECT_EQ(loader->GetDictionaryFishListBackground(3), loader->GetUISprite("Base_Rarity_S_03"));
    EXPECT_EQ(loader->GetFishTypeIcon(2), loader->GetUISprite("Icon_FishType_02"));
    // Asking for an unknown name gives null and logs nothing, as the error count below confirms.
    EXPECT_EQ(loader->GetUISprite("Not_A_Lobby_Picture"), nullptr);
    EXPECT_EQ(Errors(), 0);

    // The level rewards' icons are these sprites.
    FishingResultLevelReward reward;
    // The first bait on sale stands for all of them: the reward shows the common bait icon, not a
    // picture of the item.
    reward.unlockShopItem = MasterShopItemCollection::GetBaits().begin()->second;
    EXPECT_EQ(reward.GetIconSprite(), loader->GetUISprite(LobbyResourceLoader::LOBBY_ICON_BAIT));
}

TEST_F(LobbyLoader, APictureThatFailsToLoadCountsAsFinishedWithOneError) {
    MasterAnnotation page;
    page.id = 1;
    page.groupId = 1;
    // A text that names no packaged picture.
    page.imageName = LocalizedString("HELP_TITLE_1");
    MasterAnnotation again = page;
    again.id = 2;  // the same picture on a second page is asked for once
    // Replaces the packaged annotation table, so these two pages are the only source of annotation
    // pictures.
    MasterAnnotationCollection::Load(MasterAnnotationCollection::Create({page, again}));
    const std::string missing = page.imageName.ToString();
    // An empty name would prove nothing about a failing load.
    ASSERT_FALSE(missing.empty());
    const std::vector<std::string> names = LobbyResourceLoader::BuildUISpriteNameList();
    EXPECT_EQ(Count(names, missing), 1);

    LobbyResourceLoader* loader = LobbyResourceLoader::Instance();
    loader->Load(true, LobbyResourceLoader::ResourceLoadType::Temporary);
    int frames = 0;
    // The frame limit turns a load that never ends into a failed check and not a test that hangs.
    while (!loader->LoadsFinished() && frames < 600) {
        world.Step();
        ++frames;
    }
    EXPECT_TRUE(loader->LoadsFinished()) << "the lobby's preload never waits for a missing picture";
    EXPECT_EQ(Errors(missing), 1);
    // Equal to the count for this picture, so the failure is reported once and nothing else went
    // wrong.
    EXPECT_EQ(Errors(), 1);
    // A failed picture looks the same to the screens as one never asked for: they get null and
    // have to cope with it.
    EXPECT_EQ(loader->GetUISprite(missing), nullptr);
}

} // namespace
