#include "game/foundation/userdata/UserData.h"

#include <gtest/gtest.h>

#include "tests/game/foundation/GameDataTestSupport.h"
#include "game/fishing/FishInfo.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/storage/KeyValueStore.h"

using namespace ZUNT::VR::Morv;

namespace {

using UserDataTest = GameDataTest::WorldTest;

constexpr const char* GOLDEN =
    R"({"version":"2.3.4","player":{"id":77,"level":3,"fishingPoint":1200,"activeRodId":10001,"activeBaitId":1002,)"
    R"("baitList":[{"id":1002,"count":5}],"rodList":[{"id":10000},{"id":10001}],)"
    R"("fishList":[{"id":4,"maxWeightScale":0.1,"minWeightScale":0.1,"maxLengthScale":0.5,"minLengthScale":0.5,"count":1,"isShownDictionary":false,"caughtEventId":101}],)"
    R"("competitionList":[{"id":401,"medalCount":4,"bestScore":7345}],"hasNewShopLineup":true,"tutorialStep":4000,)"
    R"("purchasedAvatarItemList":[{"id":100002}],"shopItemUnlockList":[{"shopItemId":2}],"shownAnnotationGroupList":[{"id":1}],)"
    R"("avatarSettings":{"coverId":100001,"coverTintColors":[{"r":52,"g":101,"b":164,"a":255},{"r":238,"g":238,"b":236,"a":255},)"
    R"({"r":204,"g":0,"b":0,"a":255},{"r":136,"g":138,"b":133,"a":255}],"handsId":110001,"coverAccessoryId":0,"faceBaseId":131001,)"
    R"("faceHairId":140001,"faceAccessoryId":0,"flagId":160001},"isAcceptAgreement":true,"isUnlockTimeZoneChange":false,)"
    R"("isUnlockCompetitionSelect":true,"eventUnlockList":[{"eventId":201}],"roomId":"ROOM42"}})";

UserData SampleDocument() {
    UserData data;
    PlayerData& p = data.Player();
    p.SetUserId(77);
    p.SetLevel(3);
    p.AddFishingPoint(1200);
    p.SetActiveRodId(10001);
    p.SetActiveBaitId(1002);
    p.AddBaitData(1002, 5);
    p.AddRodData(10000);
    p.AddRodData(10001);
    p.AddFishData(FishInfo(4, 11, 0.5f, 0.1f, "Area1"), 101);
    p.AddCompetitionData(401, 4, 7345);
    p.HasNewShopLineup(true);
    p.SetTutorialStep(4000);
    p.AddAvatarItemData(100002);
    p.AddShopItemUnlockSeen(2);
    p.ShownAnnotationGroup(1);
    p.IsAcceptAgreement(true);
    p.IsUnlockCompetitionSelect(true);
    p.AddEventUnlockSeen(201);
    p.SetRoomId("ROOM42");
    return data;
}

TEST_F(UserDataTest, SavedDocumentHasTheExactKeyOrderAndReadsBack) {
    world.application.versionName = "2.3.4";
    UserData data = SampleDocument();
    UserDataManager::Save(data);
    const std::string stored = world.Store().GetString("UserData");
    EXPECT_EQ(stored, GOLDEN);

    UserData::ReadResult result;
    UserData back = UserData::CreateFromJson(stored, &result);
    EXPECT_EQ(result.outcome, UserData::ReadResult::Outcome::Read);
    EXPECT_EQ(back.ToJson(), stored);
    EXPECT_EQ(back.Player().RoomId(), "ROOM42");
    EXPECT_FLOAT_EQ(back.Player().GetFishData(4)->MaxWeightScale(), 0.1f);
}

TEST_F(UserDataTest, AnOldDocumentTakesDefaultsAndTheNextSaveWritesEveryKey) {
    const char* old = R"({"version":"0.9","player":{"level":2,"fishingPoint":50,"unknownKey":[1,2,3]}})";
    UserData::ReadResult result;
    UserData data = UserData::CreateFromJson(old, &result);
    EXPECT_EQ(result.outcome, UserData::ReadResult::Outcome::Read);
    EXPECT_EQ(data.Player().Level(), 2);
    EXPECT_EQ(data.Player().FishingPoint(), 50);
    EXPECT_EQ(data.Player().ActiveRodId(), 0);
    EXPECT_EQ(data.Player().RoomId(), "");
    EXPECT_EQ(data.Player().AvatarSettings(), AvatarSettingsData::CreateDefault());

    world.application.versionName = "2.0.0";
    UserDataManager::Save(data);
    UserData fresh;
    fresh.Player().SetLevel(2);
    fresh.Player().AddFishingPoint(50);
    fresh.SetVersion("2.0.0");
    EXPECT_EQ(world.Store().GetString("UserData"), fresh.ToJson());
    EXPECT_EQ(world.Store().GetString("UserData").rfind(R"({"version":"2.0.0","player":{"id":0,"level":2,)", 0), 0u);
}

TEST_F(UserDataTest, NoTextGivesANewDocument) {
    UserData::ReadResult result;
    UserData data = UserData::CreateFromJson("", &result);
    EXPECT_EQ(result.outcome, UserData::ReadResult::Outcome::Empty);
    EXPECT_EQ(data.ToJson(), UserData().ToJson());
}

TEST_F(UserDataTest, InitialValueLaidOutOverLinesReadsLikeItsCompactForm) {
    GameDataTest::ScopedResourceRoot root;
    root.Write("UserData/InitialValue.json",
               "{\r\n    \"version\": \"\",\r\n    \"player\": {\r\n        \"level\": 1,\r\n        \"roomId\": \"MY ROOM\",\r\n"
               "\t\"tutorialStep\": 0\n    }\r\n}\r\n");
    EXPECT_EQ(UserDataManager::GetInitialValueJson(),
              "{\"version\":\"\",\"player\":{\"level\":1,\"roomId\":\"MYROOM\",\t\"tutorialStep\":0\n}}");
    UserData data = UserData::CreateFromJson(UserDataManager::GetInitialValueJson());
    EXPECT_EQ(data.Player().Level(), 1);
    EXPECT_EQ(data.Player().RoomId(), "MYROOM") << "spaces are lay-out, even inside texts";
}

TEST_F(UserDataTest, FirstStartReadsThePackagedPlayerAndWritesNothingUntilSaved) {
    UserDataManager* manager = UserDataManager::Instance();
    ASSERT_TRUE(manager);
    PlayerData& player = manager->Player();
    EXPECT_EQ(player.Level(), 1);
    EXPECT_EQ(player.ActiveRodId(), 10000);
    EXPECT_EQ(player.ActiveBaitId(), 1001);
    EXPECT_TRUE(player.HasRod(10000));
    EXPECT_EQ(player.TutorialStep(), 0);
    EXPECT_FALSE(world.Store().HasKey("UserData"));

    world.application.versionName = "3.1.0";
    player.AddFishingPoint(10);
    manager->Save();
    player.AddFishingPoint(10);
    manager->Save();
    UserData stored = UserData::CreateFromJson(world.Store().GetString("UserData"));
    EXPECT_EQ(stored.version, "3.1.0");
    EXPECT_EQ(stored.Player().FishingPoint(), 520) << "the later of two saves is the one stored";
    EXPECT_EQ(Lines(), 0);
}

TEST_F(UserDataTest, StoredDocumentIsReadOnFirstUse) {
    world.Store().SetString("UserData", R"({"version":"1.0.0","player":{"level":6,"fishingPoint":4000}})");
    EXPECT_EQ(UserDataManager::Instance()->Player().Level(), 6);
    EXPECT_EQ(UserDataManager::Instance()->Player().FishingPoint(), 4000);
}

TEST_F(UserDataTest, AnUnreadableStoredDocumentIsKeptAsABackup) {
    const std::string broken = R"({"version":"1.0.0","player":{"level":6,)";
    world.Store().SetString("UserData", broken);
    PlayerData& player = UserDataManager::Instance()->Player();
    EXPECT_EQ(player.Level(), 1) << "starts from the initial value";
    EXPECT_EQ(world.Store().GetString("UserDataBackup1"), broken);
    EXPECT_EQ(world.Store().GetString("UserData"), broken) << "not overwritten before a save";
    EXPECT_EQ(Errors("[UserDataManager] The stored user data cannot be read"), 1);
    EXPECT_EQ(Errors("kept under \"UserDataBackup1\""), 1);
    EXPECT_EQ(UserDataManager::NextBackupKey(), "UserDataBackup2");
}

TEST_F(UserDataTest, AWronglyTypedValueKeepsTheRestAndABackup) {
    const std::string odd = R"({"version":"1.0.0","player":{"level":"six","fishingPoint":4000,"rodList":{"id":1}}})";
    world.Store().SetString("UserData", odd);
    PlayerData& player = UserDataManager::Instance()->Player();
    EXPECT_EQ(player.Level(), 0);
    EXPECT_EQ(player.FishingPoint(), 4000);
    EXPECT_EQ(world.Store().GetString("UserDataBackup1"), odd);
    EXPECT_EQ(Errors("player.level: expected an integer"), 1);
    EXPECT_EQ(Errors("player.rodList: expected a list"), 1);
}

} // namespace
