// Buying with fishing points: what a purchase takes and grants, what it
// refuses (leaving the player's data as it was), what it reports to the
// analytics, the message of a locked item, and purchases with the avatar they
// dress read back after a restart of the game.

#include "game/lobby/shop/ShopManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/foundation/userdata/UserData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/engine/Format.h"
#include "platform/services/AnalyticsService.h"
#include "platform/storage/KeyValueStore.h"
#include "tests//game/foundation/GameDataTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace ZUNT::VR::Morv;
using Result = ShopManager::PurchaseResult;

namespace {

// Packaged shop items.
constexpr int ROD_ITEM = 2;         // rod 10001, 3000 points, rank 2
constexpr int OWNED_ROD_ITEM = 1;   // rod 10000, which a new player owns
constexpr int BAIT_ITEM = 11;       // bait 1002, 20 points a unit
constexpr int AVATAR_ITEM = 105;    // item 120001, 500 points
// The tests play at rank 2, so this item is still locked when they buy it.
constexpr int LOCKED_AVATAR_ITEM = 102;  // item 100003, 3000 points, rank 3

// Gives each test the player, the shop and two ways to look at the outcome from outside: the
// analytics events as text lines, and the stored document, which changes only when something
// saves.
class ShopManagerTest : public GameDataTest::WorldTest {
protected:
    PlayerData& Player() { return UserDataManager::Instance()->Player(); }
    ShopManager& Shop() { return *ShopManager::Instance(); }
    std::vector<std::string> Posted() {
        std::vector<std::string> lines;
        for (const auto& event : world.Service<Platform::AnalyticsService>().Events())
            lines.push_back(Platform::AnalyticsService::Describe(event));
        return lines;
    }
    /// The saved document as a restart would read it.
    std::string Saved() { return world.Store().GetString("UserData"); }
};

// One row of the purchase table: the player's state and the chosen count before, then the result
// and the balances expected after. A refused row repeats its starting points and bait.
struct PurchaseCase {
    const char* name;
    int shopItemId;
    int points;
    int ownedBait;  ///< units of bait 1002 owned before (0: none)
    int count;
    Result result;
    int pointsAfter;
    int baitAfter;  ///< units of bait 1002 owned after (0: none)
};

class Purchases : public ShopManagerTest, public ::testing::WithParamInterface<PurchaseCase> {};

// Runs one row: prepare the player, choose the item, set the count, buy, then check the balance,
// the goods, the log, the analytics and the stored document.
TEST_P(Purchases, TakeThePriceAndGrantTheItemOrChangeNothing) {
    const PurchaseCase& c = GetParam();
    Player().SetFishingPoint(c.points);
    // With nothing owned no bait entry is made, so the player has no record of the bait at all.
    // That is why the lookup further down may give null, which counts as 0 units.
    if (c.ownedBait > 0) Player().AddBaitData(1002, c.ownedBait);
    // Rank 2 is enough for the rod but below the 3 that the locked avatar item asks for.
    Player().SetLevel(2);
    Shop().ChangeSelectShopItem(MasterShopItemCollection::Get(c.shopItemId));
    // The count has to be set after the choice, because choosing an item puts it back to 1.
    Shop().buyCount = c.count;
    // Taken once the player is prepared, so that a difference at the end could only come from the
    // purchase.
    const std::string before = Saved();

    EXPECT_EQ(Shop().PurchaseBySoftCurrency(c.shopItemId), c.result);
    EXPECT_EQ(Player().FishingPoint(), c.pointsAfter);
    const BaitData* bait = Player().GetBaitData(1002);
    EXPECT_EQ(bait ? bait->Count() : 0, c.baitAfter);
    // This is null for the id the shop does not sell. A purchased row always has an item, while
    // the refused branch has to test for it first.
    const auto item = MasterShopItemCollection::Get(c.shopItemId);
    if (c.result == Result::Purchased) {
        EXPECT_EQ(Errors(), 0);
        if (item->itemType == ShopItemType::Rod) {
            EXPECT_TRUE(Player().HasRod(item->itemId));
        }
        if (item->itemType == ShopItemType::Avatar) {
            EXPECT_TRUE(Player().AvatarItemPurchased(item->itemId));
        }
        EXPECT_EQ(Posted().size(), 1u);
    } else {
        EXPECT_EQ(Errors("refused"), 1) << "one line says why";
        EXPECT_TRUE(Posted().empty()) << "a refused purchase is not reported as one";
        // The rod a new player owns is left out: its purchase is refused just because the player
        // has it, so HasRod is rightly true.
        if (item && item->itemType == ShopItemType::Rod && c.shopItemId != OWNED_ROD_ITEM) {
            EXPECT_FALSE(Player().HasRod(item->itemId));
        }
    }
    // Holds for successful purchases too, so whoever calls the purchase has to save afterwards to
    // keep it.
    EXPECT_EQ(Saved(), before) << "the purchase itself never saves";
}

// The rows sit on both sides of each limit. At 20 points a unit, 10 units take 1000 down to 800;
// 95 units plus 4 reach the limit of 99, and plus 5 are refused. INT_MAX units cost 42949672940
// points, which would wrap to -20 in 32 bits and look affordable, so the price needs a wider type.
// That row also expects TooFewPoints rather than OverLimit, which fixes the order of the two
// checks. The locked item is sold because the purchase does not look at the rank.
INSTANTIATE_TEST_SUITE_P(
    ByTable, Purchases,
    ::testing::Values(
        PurchaseCase{"RodWithPointsToSpare", ROD_ITEM, 5000, 0, 1, Result::Purchased, 2000, 0},
        PurchaseCase{"RodWithExactlyEnough", ROD_ITEM, 3000, 0, 1, Result::Purchased, 0, 0},
        PurchaseCase{"RodOnePointShort", ROD_ITEM, 2999, 0, 1, Result::TooFewPoints, 2999, 0},
        PurchaseCase{"RodAlreadyOwned", OWNED_ROD_ITEM, 5000, 0, 1, Result::AlreadyOwned, 5000, 0},
        PurchaseCase{"TenUnitsOfBait", BAIT_ITEM, 1000, 0, 10, Result::Purchased, 800, 10},
        PurchaseCase{"BaitUpToTheLimit", BAIT_ITEM, 1000, 95, 4, Result::Purchased, 920, 99},
        PurchaseCase{"BaitPastTheLimit", BAIT_ITEM, 1000, 95, 5, Result::OverLimit, 1000, 95},
        PurchaseCase{"BaitOwnedToTheLimit", BAIT_ITEM, 1000, 99, 1, Result::OverLimit, 1000, 99},
        PurchaseCase{"ACountWhosePriceOverflows", BAIT_ITEM, 9999999, 0, INT_MAX, Result::TooFewPoints, 9999999, 0},
        PurchaseCase{"ACountOfZero", BAIT_ITEM, 1000, 0, 0, Result::BadCount, 1000, 0},
        PurchaseCase{"ANegativeCount", BAIT_ITEM, 1000, 0, -3, Result::BadCount, 1000, 0},
        PurchaseCase{"AnAvatarItem", AVATAR_ITEM, 600, 0, 1, Result::Purchased, 100, 0},
        PurchaseCase{"ALockedAvatarItemIsSoldAllTheSame", LOCKED_AVATAR_ITEM, 3000, 0, 1, Result::Purchased, 0, 0},
        PurchaseCase{"AnItemTheShopDoesNotSell", 9999, 1000, 0, 1, Result::UnknownItem, 1000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopManagerTest, AChoiceStartsFromOneUnitAndAffordabilityCountsTheWholeCount) {
    Player().SetFishingPoint(200);
    // A leftover count from an earlier choice, there to show that the next choice resets it.
    Shop().buyCount = 7;
    Shop().ChangeSelectShopItem(MasterShopItemCollection::Get(BAIT_ITEM));
    EXPECT_EQ(Shop().buyCount, 1);
    EXPECT_TRUE(Shop().IsPurchasableSelectedItem());
    EXPECT_TRUE(Shop().IsPurchasableSelectedItem(10)) << "10 × 20 is exactly the balance";
    // 11 × 20 is 220, more than the 200 points held.
    EXPECT_FALSE(Shop().IsPurchasableSelectedItem(11));
    // A count of zero would cost nothing, yet it is not purchasable, in line with the purchase
    // refusing it as a bad count.
    EXPECT_FALSE(Shop().IsPurchasableSelectedItem(0));
    EXPECT_FALSE(Shop().IsPurchasableSelectedItem(INT_MAX));
}

TEST_F(ShopManagerTest, EachKindReportsItsOwnPurchaseEventBeforeTheGrant) {
    Player().SetFishingPoint(100000);
    Player().SetLevel(2);
    for (int id : {ROD_ITEM, BAIT_ITEM, AVATAR_ITEM}) {
        Shop().ChangeSelectShopItem(MasterShopItemCollection::Get(id));
        // Set after the choice, which has just reset the count to 1; the rod and the avatar item
        // are bought as single units.
        if (id == BAIT_ITEM) Shop().buyCount = 10;
        ASSERT_EQ(Shop().PurchaseBySoftCurrency(id), Result::Purchased);
    }
    // The comparison covers order as well as content: one line per purchase, in the order bought,
    // and only the bait line carries a count.
    EXPECT_EQ(Posted(), (std::vector<std::string>{"RodPurchase playerRank=2 rodId=10001",
                                                 "BaitPurchase playerRank=2 baitId=1002 baitCount=10",
                                                 "AvatarPurchase playerRank=2 avatarId=120001"}));
    EXPECT_EQ(Player().FishingPoint(), 100000 - 3000 - 200 - 500);
}

TEST_F(ShopManagerTest, ALockedItemNamesTheMedalsOfItsEventOrElseTheRankItNeeds) {
    // Builds the expected text from the same string table as the code under test, so a change of
    // wording does not break the test. The call to value throws if the format does not fit its
    // arguments.
    auto text = [](int id, auto... args) {
        return Engine::TryFormat(SystemStringsUtils::GetString(id), args...).value();
    };
    MasterShopItem medals;
    medals.unlockEventId = 402;
    medals.unlockCompetitionMedal = 10;
    medals.unlockLevel = 5;  // the event wins even when the rank is what is missing
    EXPECT_EQ(ShopManager::GetUnlockRequirementText(medals),
              text(SystemStringsUtils::LOBBY_SHOP_UNLOCK_REQUIREMENT_EVENT, MasterEventCollection::Get(402)->name.ToString(), 10));

    // No event is set here, so the text falls to the rank, given by its name in the level table
    // and not by its number.
    MasterShopItem rank;
    rank.unlockLevel = 4;
    const std::string rankText = ShopManager::GetUnlockRequirementText(rank);
    EXPECT_EQ(rankText, text(SystemStringsUtils::LOBBY_SHOP_UNLOCK_REQUIREMENT_LEVEL, MasterPlayerLevelCollection::Get(4)->name.ToString()));
    EXPECT_NE(rankText.find('\n'), std::string::npos) << "the line break of the text is kept";

    // Differs from the case before only in the event id, so an equal text proves that the unknown
    // event was passed over.
    MasterShopItem unknownEvent = rank;
    unknownEvent.unlockEventId = 999;
    EXPECT_EQ(ShopManager::GetUnlockRequirementText(unknownEvent), rankText) << "an event that does not exist falls back to the rank";
}

TEST(ShopPurchaseRestart, PurchasesAndWhatIsWornSavedBeforeAQuitAreThereWhenTheGameStartsAgain) {
    // Declared before both worlds and so destroyed after them, which keeps the data folder in
    // place for the second start.
    TestSupport::TempFolder folder;
    Engine::WorldOptions options;
    options.dataDir = (std::filesystem::path(folder.path) / "data").string();
    // Lives outside the block because it is compared after the first world, and the player in it,
    // are gone.
    AvatarSettingsData worn;
    {
        Engine::World world(options);
        world.MakeCurrent();
        PlayerData& player = UserDataManager::Instance()->Player();
        player.SetFishingPoint(7000);
        player.SetLevel(2);
        ShopManager::Instance()->ChangeSelectShopItem(MasterShopItemCollection::Get(ROD_ITEM));
        ASSERT_EQ(ShopManager::Instance()->PurchaseBySoftCurrency(ROD_ITEM), Result::Purchased);
        player.SetActiveRodId(10001);
        // A cover still locked at rank 2, bought and then put on, as the customisation saves it.
        ShopManager::Instance()->ChangeSelectShopItem(MasterShopItemCollection::Get(LOCKED_AVATAR_ITEM));
        ASSERT_EQ(ShopManager::Instance()->PurchaseBySoftCurrency(LOCKED_AVATAR_ITEM), Result::Purchased);
        // A changed copy of the settings is handed back whole, so the other parts of the avatar
        // stay as they were.
        worn = player.AvatarSettings();
        worn.coverId = 100003;
        player.SetAvatarSettings(worn);
        // Needed because purchases do not save; without it the second world would find none of the
        // changes above.
        UserDataManager::Instance()->Save();
        // Quitting the game closes the world, which writes out what was saved.
    }
    // Made only after the first world has closed, with the same options, so it reads the folder
    // that one wrote.
    Engine::World again(options);
    again.MakeCurrent();
    const PlayerData& player = UserDataManager::Instance()->Player();
    // 7000 less 3000 for the rod and 3000 for the cover.
    EXPECT_EQ(player.FishingPoint(), 1000);
    EXPECT_TRUE(player.HasRod(10001));
    EXPECT_EQ(player.ActiveRodId(), 10001);
    EXPECT_TRUE(player.AvatarItemPurchased(100003));
    EXPECT_EQ(player.AvatarSettings().ToJSON(), worn.ToJSON()) << "the cover is worn again";
}

} // namespace
