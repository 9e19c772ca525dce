/*
 * Checks how the player's saved document is written as JSON, read back and kept in the key-value
 * store. Some tests turn text into a document directly and look at the outcome that comes with it;
 * others go through the manager, which reads the stored text on first use and starts from a
 * packaged initial value when that text is of no use. Since the reading happens on first use,
 * these tests fill the store before they touch the manager. Text that cannot be fully read is kept
 * under a numbered backup key, and the stored original stays in place until a save.
 */
#include "game/foundation/userdata/UserData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "tests/game/foundation/GameDataTestSupport.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/engine/Format.h"
#include "platform/storage/KeyValueStore.h"

using namespace ZUNT::VR::Morv;

namespace {

using UserDataTest = GameDataTest::WorldTest;

// The literals join into one text without breaks, so key order and number form are compared byte
// for byte. Values that SampleDocument never sets are in it too, such as the avatar settings and
// "isUnlockTimeZoneChange":false, because a save writes defaults as well.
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

// Sets no version: Save stamps it. Each list filled here gets at least one entry, so the saved
// text shows the form of its elements.
UserData SampleDocument() {
    UserData data;
    PlayerData& p = data.Player();
    p.SetUserId(77);
    p.SetLevel(3);
    // Adds to the total instead of setting it; a new document starts at 0, which gives the 1200 in
    // the expected text.
    p.AddFishingPoint(1200);
    p.SetActiveRodId(10001);
    p.SetActiveBaitId(1002);
    p.AddBaitData(1002, 5);
    p.AddRodData(10000);
    p.AddRodData(10001);
    // A first catch sets both ends of each range: weight scale 0.1 becomes the maximum and the
    // minimum, length scale 0.5 likewise, and the count becomes 1. The 11 and "Area1" do not reach
    // the saved text.
    p.AddFishData(FishInfo(4, 11, 0.5f, 0.1f, "Area1"), 101);
    p.AddCompetitionData(401, 4, 7345);
    p.HasNewShopLineup(true);
    p.SetTutorialStep(4000);
    p.AddAvatarItemData(100002);
    p.AddShopItemUnlockSeen(2);
    // Reads like a query but records group 1, which appears in shownAnnotationGroupList.
    p.ShownAnnotationGroup(1);
    p.IsAcceptAgreement(true);
    p.IsUnlockCompetitionSelect(true);
    p.AddEventUnlockSeen(201);
    p.SetRoomId("ROOM42");
    return data;
}

TEST_F(UserDataTest, SavedDocumentHasTheExactKeyOrderAndReadsBack) {
    // Must be set before Save, which takes the document's version from here.
    world.application.versionName = "2.3.4";
    UserData data = SampleDocument();
    UserDataManager::Save(data);
    const std::string stored = world.Store().GetString("UserData");
    EXPECT_EQ(stored, GOLDEN);

    UserData::ReadResult result;
    UserData back = UserData::CreateFromJson(stored, &result);
    EXPECT_EQ(result.outcome, UserData::ReadResult::Outcome::Read);
    // Writing the document again and comparing texts covers every saved field at once, without a
    // getter for each.
    EXPECT_EQ(back.ToJson(), stored);
    EXPECT_EQ(back.Player().RoomId(), "ROOM42");
    EXPECT_FLOAT_EQ(back.Player().GetFishData(4)->MaxWeightScale(), 0.1f);
}

// Missing keys take their defaults and an unknown key is passed over; neither counts as a problem,
// so the outcome stays Read.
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
    // The same state built through the setters must give the same text. That shows both that the
    // absent keys are written with their defaults and that unknownKey is gone after the save.
    UserData fresh;
    fresh.Player().SetLevel(2);
    fresh.Player().AddFishingPoint(50);
    fresh.SetVersion("2.0.0");
    EXPECT_EQ(world.Store().GetString("UserData"), fresh.ToJson());
    // rfind with position 0 can match only at the start, so this is a prefix test. The id the old
    // document lacked is written as 0.
    EXPECT_EQ(world.Store().GetString("UserData").rfind(R"({"version":"2.0.0","player":{"id":0,"level":2,)", 0), 0u);
}

// Empty text has an outcome of its own, so a caller can tell a first start from a document that
// failed to read.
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
    // Spaces and CR LF pairs are removed, while the tab and the lone line feed before the brace
    // stay; JSON allows both between tokens, so the result still parses.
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
    // Reading the packaged player must not create the key, or a start without a save would look
    // like a stored document.
    EXPECT_FALSE(world.Store().HasKey("UserData"));

    world.application.versionName = "3.1.0";
    player.AddFishingPoint(10);
    manager->Save();
    player.AddFishingPoint(10);
    manager->Save();
    UserData stored = UserData::CreateFromJson(world.Store().GetString("UserData"));
    EXPECT_EQ(stored.version, "3.1.0");
    // The packaged player brings 500 points; 10 are added before each save, so the first stores
    // 510 and the second replaces it with 520.
    EXPECT_EQ(stored.Player().FishingPoint(), 520) << "the later of two saves is the one stored";
    EXPECT_EQ(Lines(), 0);
}

TEST_F(UserDataTest, StoredDocumentIsReadOnFirstUse) {
    world.Store().SetString("UserData", R"({"version":"1.0.0","player":{"level":6,"fishingPoint":4000}})");
    EXPECT_EQ(UserDataManager::Instance()->Player().Level(), 6);
    EXPECT_EQ(UserDataManager::Instance()->Player().FishingPoint(), 4000);
}

TEST_F(UserDataTest, AnUnreadableStoredDocumentIsKeptAsABackup) {
    // The text breaks off after a comma, so it does not parse as a whole and even the level 6 it
    // holds is not used.
    const std::string broken = R"({"version":"1.0.0","player":{"level":6,)";
    world.Store().SetString("UserData", broken);
    PlayerData& player = UserDataManager::Instance()->Player();
    EXPECT_EQ(player.Level(), 1) << "starts from the initial value";
    EXPECT_EQ(world.Store().GetString("UserDataBackup1"), broken);
    EXPECT_EQ(world.Store().GetString("UserData"), broken) << "not overwritten before a save";
    EXPECT_EQ(Errors("[UserDataManager] The stored user data cannot be read"), 1);
    EXPECT_EQ(Errors("kept under \"UserDataBackup1\""), 1);
    // The next key is the first free number: 1 was taken by the backup just made.
    EXPECT_EQ(UserDataManager::NextBackupKey(), "UserDataBackup2");
}

TEST_F(UserDataTest, AWronglyTypedValueKeepsTheRestAndABackup) {
    const std::string odd = R"({"version":"1.0.0","player":{"level":"six","fishingPoint":4000,"rodList":{"id":1}}})";
    world.Store().SetString("UserData", odd);
    PlayerData& player = UserDataManager::Instance()->Player();
    // A value of the wrong type falls back to the field's default 0, not to the 1 of the packaged
    // player: the document is still used, and the initial value is not mixed in.
    EXPECT_EQ(player.Level(), 0);
    EXPECT_EQ(player.FishingPoint(), 4000);
    // A later save would write the defaults over the odd values, so the original text is kept
    // although most of it was read.
    EXPECT_EQ(world.Store().GetString("UserDataBackup1"), odd);
    EXPECT_EQ(Errors("player.level: expected an integer"), 1);
    EXPECT_EQ(Errors("player.rodList: expected a list"), 1);
}

// --- floats --------------------------------------------------------------------------

std::string DocumentWithWeightScale(std::string_view number) {
    // The number goes in as raw text, so tests can also pass forms the writer itself would not
    // produce.
    return R"({"version":"1.0.0","player":{"fishList":[{"id":4,"maxWeightScale":)" + std::string(number) + "}]}}";
}

TEST_F(UserDataTest, EveryFiniteFloatSurvivesItsOwnRoundTrip) {
    constexpr float LARGEST = std::numeric_limits<float>::max();
    // Covers both ends of the range, the neighbour of the largest value, the smallest normal and
    // subnormal values, fractions without an exact binary form, and 2^24, above which not every
    // integer is a float.
    const float values[] = {LARGEST, -LARGEST, std::nextafter(LARGEST, 0.0f), std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
                            0.1f, 1.0f / 3.0f, 16777216.0f, 1e-40f, 0.0f, 123456.79f};
    for (float value : values) {
        const std::string first = DocumentWithWeightScale(Engine::ToText(value));
        SCOPED_TRACE(first);
        UserData::ReadResult result;
        UserData data = UserData::CreateFromJson(first, &result);
        ASSERT_EQ(result.outcome, UserData::ReadResult::Outcome::Read) << result.problems;
        // Compares bits, because == would accept -0.0 for 0.0.
        EXPECT_EQ(std::bit_cast<uint32_t>(data.Player().GetFishData(4)->MaxWeightScale()), std::bit_cast<uint32_t>(value));

        // The second trip starts from the document's own output, which has every key and its own
        // number text, so writer and reader are checked against each other.
        const std::string written = data.ToJson();
        UserData again = UserData::CreateFromJson(written, &result);
        ASSERT_EQ(result.outcome, UserData::ReadResult::Outcome::Read) << written << ": " << result.problems;
        EXPECT_EQ(std::bit_cast<uint32_t>(again.Player().GetFishData(4)->MaxWeightScale()), std::bit_cast<uint32_t>(value));
        EXPECT_EQ(again.ToJson(), written);
    }
}

TEST_F(UserDataTest, TheLargestFloatIsWrittenShortAndReadAgain) {
    UserData::ReadResult result;
    UserData data = UserData::CreateFromJson(DocumentWithWeightScale("3.4028234e38"), &result);
    ASSERT_EQ(result.outcome, UserData::ReadResult::Outcome::Read);
    EXPECT_EQ(data.Player().GetFishData(4)->MaxWeightScale(), std::numeric_limits<float>::max());
    const std::string written = data.ToJson();
    // The shortest text for the largest float, about 3.40282347e38, is rounded up and lies
    // slightly above it. The reader must therefore accept a number a little over the maximum and
    // round it back down.
    EXPECT_NE(written.find(R"("maxWeightScale":3.4028235e+38)"), std::string::npos) << written;
    UserData::CreateFromJson(written, &result);
    EXPECT_EQ(result.outcome, UserData::ReadResult::Outcome::Read) << result.problems;
}

// 3.4028236e38 lies just past the half-way point of about 3.40282357e38. 1.7e308 still fits a
// double, so a range check on doubles alone would let it through.
TEST_F(UserDataTest, NumbersBeyondTheFloatRangeAreProblems) {
    // From half-way between the largest float and 2^128 on, a number rounds to infinity.
    for (const char* number : {"3.4028236e38", "1e39", "-1e39", "1.7e308"}) {
        SCOPED_TRACE(number);
        UserData::ReadResult result;
        UserData data = UserData::CreateFromJson(DocumentWithWeightScale(number), &result);
        EXPECT_EQ(result.outcome, UserData::ReadResult::Outcome::ReadWithProblems);
        // The fish entry itself is kept; only the scale falls back to 0.
        EXPECT_EQ(data.Player().GetFishData(4)->MaxWeightScale(), 0.0f);
    }
}

// --- backups and lost documents --------------------------------------------------------------

TEST_F(UserDataTest, ABackupNeverOverwritesAnOlderOne) {
    // Twelve backups take the search past one digit, where text order and number order part: as
    // text, "10" sorts before "2".
    for (int n = 1; n <= 12; ++n) world.Store().SetString("UserDataBackup" + std::to_string(n), "older " + std::to_string(n));
    const std::string broken = R"({"player":)";
    world.Store().SetString("UserData", broken);
    // Called only for its effect: the first use reads the store and makes the backup.
    UserDataManager::Instance();
    EXPECT_EQ(world.Store().GetString("UserDataBackup13"), broken);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(world.Store().GetString("UserDataBackup" + std::to_string(n)), "older " + std::to_string(n));
    EXPECT_EQ(Errors("kept under \"UserDataBackup13\""), 1);
}

// The key exists but holds an integer, so this must not pass silently for a first start, though
// the player begins from the initial value all the same.
TEST_F(UserDataTest, AKeyHoldingNoDocumentIsReported) {
    world.Store().SetInt("UserData", 4321);
    EXPECT_EQ(UserDataManager::Instance()->Player().Level(), 1);
    EXPECT_EQ(Errors("The stored user data holds no document"), 1);
}

// Works without the fixture because it needs two worlds, one after the other, on the same
// directory.
TEST(UserDataFileTest, ADocumentWhoseKeyWasDamagedIsReportedAndKept) {
    // The process id keeps test runs that go on at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("morv-userdata-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::string document = R"({"version":"1.0.0","player":{"level":6,"fishingPoint":4321}})";
    {
        // The block ends this world before the file is edited, so it cannot write over the change.
        Engine::World world(Engine::WorldOptions{.dataDir = dir.string()});
        world.Store().SetString("UserData", document);
        world.Store().SetInt("bgmVolume", 80);
        ASSERT_TRUE(world.Store().Flush());
    }
    // One byte of the key changes on disk; the keys stay in order, so the file still checks as sound.
    const auto file = dir / "prefs.db";
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The key is directly followed by its value, and the document begins with a brace, so this
    // finds the row's key.
    const size_t at = bytes.find("UserData{");
    ASSERT_NE(at, std::string::npos);
    // Offset 5 is the first "a" of "Data", which turns the key into "UserDbta".
    bytes[at + 5] = 'b';
    // The temporary stream is closed at the end of the statement, so the bytes are on file before
    // the next world opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    {
        Engine::World world(Engine::WorldOptions{.dataDir = dir.string()});
        Engine::ConsoleCapture console(world.console);
        EXPECT_EQ(UserDataManager::Instance()->Player().Level(), 1);
        EXPECT_EQ(console.Count(Engine::LogSeverity::Error, "holds \"UserDbta\", one byte off its key"), 1);
        // The document is found under the near-miss key and copied to a backup, but not loaded:
        // the player above starts at level 1, not 6.
        EXPECT_EQ(world.Store().GetString("UserDataBackup1"), document);
        EXPECT_EQ(world.Store().GetString("UserDbta"), document) << "the damaged row is left as it is";
    }
    std::filesystem::remove_all(dir);
}

} // namespace
