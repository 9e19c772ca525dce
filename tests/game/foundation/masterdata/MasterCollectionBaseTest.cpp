/*
 * Checks how master-data tables load, index, warn and reload, mostly through a two-field probe
 * table declared here. Records reach a table either by an explicit Load of a list built in code or
 * by a lookup that reads the table's resource file on demand. The static lookups answer from the
 * current world, so a test must load records or write the file before its first lookup. The
 * fixture captures that world's console, and the warning and error counts therefore depend on how
 * many lookups ran before them.
 */
#include "game/foundation/masterdata/MasterCollectionBase.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/game/foundation/GameDataTestSupport.h"
#include "game/foundation/masterdata/MasterFishAreaCollection.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"

using namespace ZUNT::VR::Morv;

namespace {

struct MasterProbe : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterProbe";
    int id = 0;
    std::string label;
    int GetKey() const override { return id; }
    // Pairs each JSON key with the member it fills. A key that is not listed here is skipped when
    // a record is read, and a listed key that the record lacks leaves the member's initial value.
    static constexpr auto Fields() { return std::make_tuple(Zunt::Field("id", &MasterProbe::id), Zunt::Field("label", &MasterProbe::label)); }
};

/// Counts its index builds, to show OnLoad runs once per load.
class MasterProbeCollection : public Zunt::Master::MasterCollectionBase<MasterProbeCollection, MasterProbe, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterProbeCollection";
    int loads = 0;

protected:
    // The base runs first, so the counter rises only after its work is done. The counter belongs
    // to the table object, so a value of 1 means one OnLoad for that object.
    void OnLoad() override {
        MasterCollectionBase::OnLoad();
        ++loads;
    }
};

MasterProbe Probe(int id, std::string label) {
    MasterProbe p;
    p.id = id;
    p.label = std::move(label);
    return p;
}

using MasterCollectionBaseTest = GameDataTest::WorldTest;

TEST_F(MasterCollectionBaseTest, RepeatedKeyWarnsOnceAndTheLaterRecordWinsInTheFirstPlace) {
    auto table = MasterProbeCollection::Load(MasterProbeCollection::Create({Probe(3, "first"), Probe(1, "one"), Probe(3, "second")}));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->loads, 1);
    EXPECT_EQ(Warnings("duplicated key: 3"), 1);
    // Counting lines of every kind shows that the repeated key prints its one warning and nothing
    // else.
    EXPECT_EQ(Lines(), 1);
    // The master-data base writes straight to the console, without a class prefix.
    EXPECT_EQ(console.Lines()[0].text, "duplicated key: 3");

    EXPECT_EQ(MasterProbeCollection::Get(3)->label, "second");
    std::vector<int> order;
    for (const auto& [key, record] : *MasterProbeCollection::GetAll()) order.push_back(key);
    // Key 3 keeps the place of its first record although its value was replaced, giving 3, 1 and
    // not the sorted 1, 3. The list below still holds all three records, including the one the map
    // no longer shows.
    EXPECT_EQ(order, (std::vector<int>{3, 1}));
    EXPECT_EQ(MasterProbeCollection::GetAllList()->size(), 3u);
    std::vector<std::string> stored;
    for (const auto& record : *table) stored.push_back(record->label);
    EXPECT_EQ(stored, (std::vector<std::string>{"first", "one", "second"}));
}

TEST_F(MasterCollectionBaseTest, EmptyTableAnswersNothingQuietly) {
    MasterProbeCollection::Load(MasterProbeCollection::Create({}));
    EXPECT_EQ(MasterProbeCollection::Get(1), nullptr);
    // A loaded table without records gives an empty map, whereas a table that could not be loaded
    // gives null and a warning.
    ASSERT_TRUE(MasterProbeCollection::GetAll());
    EXPECT_TRUE(MasterProbeCollection::GetAll()->Empty());
    EXPECT_EQ(Lines(), 0);
}

TEST_F(MasterCollectionBaseTest, AbsentResourceWarnsOnEveryLookup) {
    EXPECT_EQ(MasterProbeCollection::Instance(), nullptr);
    EXPECT_EQ(MasterProbeCollection::Get(1), nullptr);
    EXPECT_EQ(MasterProbeCollection::GetAll(), nullptr);
    EXPECT_EQ(MasterProbeCollection::GetAllList(), nullptr);
    // Four calls but three warnings: Instance returns null quietly, while Get, GetAll and
    // GetAllList warn once each.
    EXPECT_EQ(Warnings("MasterProbeCollection may not be loaded"), 3);
    EXPECT_EQ(console.Lines()[0].text, "MasterProbeCollection may not be loaded");
}

TEST_F(MasterCollectionBaseTest, RecordPathDropsTheLeadingMaster) {
    EXPECT_EQ(MasterPlayerLevelCollection::Path(), "MasterData/master_PlayerLevel");
    EXPECT_EQ(MasterShopItemCollection::Path(), "MasterData/master_ShopItem");
    // The malformed-file tests write to this same path, so they depend on the naming rule checked
    // here.
    EXPECT_EQ(MasterProbeCollection::Path(), "MasterData/master_Probe");
}

TEST_F(MasterCollectionBaseTest, DestroyMakesTheNextLookupLoadAndIndexAgain) {
    auto first = MasterFishAreaCollection::Instance();
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->GetFishAreaByGroupId(11));
    first->Destroy();
    auto again = MasterFishAreaCollection::Instance();
    ASSERT_TRUE(again);
    // Holding the old table keeps its memory in use, so the new one cannot land on the same
    // address and make this comparison meaningless.
    EXPECT_NE(again, first);
    ASSERT_TRUE(again->GetFishAreaByGroupId(11));
    EXPECT_EQ(again->GetFishAreaByGroupId(11)->size(), first->GetFishAreaByGroupId(11)->size());
    // A record looked up before the drop stays readable.
    auto kept = first->Get(1101);
    // The world let go of the table at Destroy, so this gives up the test's own hold on it. The
    // record must then live on through its own handle.
    first.reset();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->groupId, 11);
}

TEST_F(MasterCollectionBaseTest, EachWorldHasItsOwnTables) {
    MasterProbeCollection::Load(MasterProbeCollection::Create({Probe(5, "here")}));
    ASSERT_TRUE(MasterProbeCollection::Get(5));
    {
        Engine::World other;
        other.MakeCurrent();
        // Declared after the world whose console it captures, so it is destroyed before that
        // world.
        Engine::ConsoleCapture otherConsole(other.console);
        EXPECT_EQ(MasterProbeCollection::Get(5), nullptr);
        EXPECT_EQ(otherConsole.Count(Engine::LogSeverity::Warning, "may not be loaded"), 1);
    }
    // Lookups follow the current world, so the fixture's world has to be put back before its
    // record can be found again.
    world.MakeCurrent();
    EXPECT_EQ(MasterProbeCollection::Get(5)->label, "here");
}

struct MalformedCase {
    const char* name;
    const char* text;
    const char* detail;
};

// GoogleTest calls this to print a parameter; without it a failing case would be shown as raw
// bytes.
void PrintTo(const MalformedCase& row, std::ostream* os) { *os << row.name; }

class MalformedTableTest : public GameDataTest::WorldTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedTableTest, IsReportedWithItsPathAndAnswersNothing) {
    GameDataTest::ScopedResourceRoot root;
    root.Write("MasterData/master_Probe.json", GetParam().text);

    EXPECT_EQ(MasterProbeCollection::Get(1), nullptr);
    EXPECT_EQ(MasterProbeCollection::Get(2), nullptr);
    EXPECT_EQ(Errors("Master data MasterData/master_Probe is malformed"), 1) << "reported once per world";
    EXPECT_EQ(Errors(GetParam().detail), 1);
    // Both lookups warn, yet the malformed file itself is reported by the first alone.
    EXPECT_EQ(Warnings("MasterProbeCollection may not be loaded"), 2);

    // Mended on disk, the next lookup loads it.
    root.Write("MasterData/master_Probe.json", R"([{"id": 1, "label": "fixed"}])");
    ASSERT_TRUE(MasterProbeCollection::Get(1));
    EXPECT_EQ(MasterProbeCollection::Get(1)->label, "fixed");
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores. The value 3000000000 is above 2147483647, the largest 32-bit int, and gets the
// same message as a value that is no number.
INSTANTIATE_TEST_SUITE_P(Files, MalformedTableTest,
                         ::testing::Values(MalformedCase{"NotJson", "[{\"id\": 1,", "not valid JSON"},
                                           MalformedCase{"NotAList", "{\"id\": 1}", "expected a list of records"},
                                           MalformedCase{"RecordNotObject", "[1, 2]", "[0]: expected an object"},
                                           MalformedCase{"WrongFieldType", "[{\"id\": \"one\"}]", "[0].id: expected an integer"},
                                           MalformedCase{"IntegerOutOfRange", "[{\"id\": 3000000000}]", "[0].id: expected an integer"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MasterCollectionBaseTest, UnknownKeysAreIgnoredAndMissingFieldsKeepDefaults) {
    GameDataTest::ScopedResourceRoot root;
    root.Write("MasterData/master_Probe.json", R"([{"id": 4, "extra": [1, 2]}, {"label": "no id"}])");
    auto table = MasterProbeCollection::Instance();
    ASSERT_TRUE(table);
    EXPECT_EQ(MasterProbeCollection::Get(4)->label, "");
    // The second record has no id, so it is filed under 0, the member's initial value.
    EXPECT_EQ(MasterProbeCollection::Get(0)->label, "no id");
    EXPECT_EQ(Lines(), 0);
}

} // namespace
