// The avatar items of a category split into pages, and what each cell of the
// grid shows and does: the none entry, a free item, a lock, the one-time
// unlock, a price and a bought item.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/userdata/UserData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/avatar/LobbyUIAvatarItemButton.h"
#include "game/lobby/avatar/LobbyUIAvatarItemGrid.h"
#include "game/lobby/avatar/LobbyUIAvatarItemPager.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR::Morv;
using Engine::SceneObject;

namespace {

// Checks how a category's items are cut into pages, and how the cells of a grid show those items
// and answer a click, without a lobby or an avatar. The first fixture builds pagers straight from
// the master data and compares their id lists. The second puts a grid together by hand, hands it
// ids through SetItems and writes the grid's callbacks into a log. What a cell shows and what its
// click does can then be set against the player's level, purchases and already seen unlocks.
class LobbyAvatarItemPagerTest : public GameDataTest::WorldTest {
protected:
    void SetUp() override { world.MakeCurrent(); }
};

// Item ids are what the page lists, preview ids what is loaded for it. The two differ only for
// covers here, where each cover adds its hands, such as 110004 for 100004.
TEST_F(LobbyAvatarItemPagerTest, EachCategoryPagesItsItemsInListOrder) {
    // The mannequin face comes on top of the page size: a hair page made for 3 cells lists three
    // entries and this id, four in all.
    constexpr int M = AvatarItemIds::MANNEQUIN_FACE_BASE_ID;
    struct Case {
        const char* what;
        LobbyUIAvatarItemPager pager;
        int pages;
        std::vector<int> first, last, lastPreviews;
    };
    // Page counts round up. The none entry and four cover accessories are 5 entries, so 3 a page
    // give 2 pages with two on the last. The none entry and three face accessories fill a page of
    // 4 exactly, so there the first page is also the last.
    const Case cases[] = {
        {"covers: no none entry, each cover loads its hands", LobbyUIAvatarItemPager::FromMaster(AvatarItemCategory::Cover, 3), 2,
         {100001, 100002, 100003}, {100004, 100005}, {100004, 100005, 110004, 110005}},
        {"cover accessories start with the none entry", LobbyUIAvatarItemPager::FromMaster(AvatarItemCategory::CoverAccessory, 3), 2,
         {0, 120001, 120002}, {120003, 120004}, {120003, 120004}},
        {"hair pages end with the mannequin face", LobbyUIAvatarItemPager::FromMaster(AvatarItemCategory::FaceHair, 3), 2,
         {0, 140001, 140002, M}, {140003, 140004, M}, {140003, 140004, M}},
        {"face accessories fill one page", LobbyUIAvatarItemPager::FromMaster(AvatarItemCategory::FaceAccessory, 4), 1,
         {0, 150001, 150002, 150003, M}, {0, 150001, 150002, 150003, M}, {0, 150001, 150002, 150003, M}},
        {"flags", LobbyUIAvatarItemPager::FromMaster(AvatarItemCategory::Flag, 4), 2,
         {160001, 160002, 160003, 160004}, {160005, 160006}, {160005, 160006}},
        {"the face bases of one skin tone", LobbyUIAvatarItemPager::FromMaster(AvatarSkinTone::Tone2, 2), 2,
         {132001, 132002}, {132003}, {132003}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.pager.numPages, c.pages);
        EXPECT_EQ(c.pager.GetItemIdsByPage(0), c.first);
        EXPECT_EQ(c.pager.GetItemIdsByPage(c.pages - 1), c.last);
        EXPECT_EQ(c.pager.GetPreviewIdsByPage(c.pages - 1), c.lastPreviews);
        // An index outside 0 to numPages - 1 gives an empty list on either side.
        EXPECT_TRUE(c.pager.GetItemIdsByPage(c.pages).empty()) << "no page past the last";
        EXPECT_TRUE(c.pager.GetItemIdsByPage(-1).empty());
    }
}

// The index counts within the page on show. With three entries a page, button 0 of page 1 is entry
// 3 of the list, and with the none entry as entry 0 that is hair 140003.
TEST_F(LobbyAvatarItemPagerTest, AButtonIndexNamesTheItemOfThePageOnShow) {
    LobbyUIAvatarItemPager pager = LobbyUIAvatarItemPager::FromMaster(AvatarItemCategory::FaceHair, 3);
    pager.currentPageIndex = 1;
    ASSERT_TRUE(pager.ItemOnCurrentPage(0));
    EXPECT_EQ(pager.ItemOnCurrentPage(0)->id, 140003);
    EXPECT_EQ(pager.ItemOnCurrentPage(1)->id, 140004);
    // The id list of this page has the mannequin face in third place, yet the answer is null: that
    // face is no item a button can name.
    EXPECT_EQ(pager.ItemOnCurrentPage(2), nullptr) << "the last page is short";
    EXPECT_EQ(pager.ItemOnCurrentPage(3), nullptr) << "beyond the grid";
    pager.currentPageIndex = 0;
    // The none entry is an item of its own with id 0, not a null, and it carries its category, so
    // it still tells which slot it empties.
    EXPECT_EQ(pager.ItemOnCurrentPage(0)->id, 0) << "the none entry";
    EXPECT_EQ(pager.ItemOnCurrentPage(0)->category, AvatarItemCategory::FaceHair);
}

// Both pagers end up without pages, but for different reasons: the first has no items, the second
// no cells to put them in. A page size of 0 cannot divide a list, so it is reported.
TEST_F(LobbyAvatarItemPagerTest, AnEmptyCategoryHasNoPagesAndABadGridSizeIsReported) {
    const LobbyUIAvatarItemPager empty = LobbyUIAvatarItemPager::Make(AvatarItemCategory::Cover, {}, 6, false);
    EXPECT_EQ(empty.numPages, 0);
    EXPECT_TRUE(empty.GetItemIdsByPage(0).empty());

    const LobbyUIAvatarItemPager bad = LobbyUIAvatarItemPager::FromMaster(AvatarItemCategory::Cover, 0);
    EXPECT_EQ(bad.numPages, 0);
    EXPECT_TRUE(bad.GetItemIdsByPage(0).empty());
    // The report must come exactly once, although the pager is also asked for a page afterwards.
    EXPECT_EQ(Errors("grid holds 0 buttons"), 1);
}

/// A grid of four cells, each with a lock and a price tag, as the panel's template makes them.
class LobbyAvatarItemButtonTest : public GameDataTest::WorldTest {
protected:
    void SetUp() override {
        world.MakeCurrent();
        // The cases count from level 3: items for levels 2 and 3 are unlocked, those for level 4
        // are not.
        Player().SetLevel(3);
        grid = world.CreateObject("ItemGrid")->AddComponent<LobbyUIAvatarItemGrid>();
        // The three callbacks write into one log, so it shows both which action a click led to and
        // for which cell, in the order of the clicks.
        grid->onGridButtonPressed = [this](int index) { log.push_back("choose " + std::to_string(index)); };
        grid->listener.onUnlockRequirementPressed = [this](int index) { log.push_back("requirement " + std::to_string(index)); };
        grid->listener.onPurchasePressed = [this](int index) { log.push_back("purchase " + std::to_string(index)); };
        for (int i = 0; i < 4; ++i) {
            SceneObject* o = world.CreateObject("Cell" + std::to_string(i), grid->GetSceneObject());
            auto* button = o->AddComponent<LobbyUIAvatarItemButton>();
            button->thumbnailImage = world.CreateObject("Thumbnail", o)->AddComponent<Engine::UI::Image>();
            button->unequipImage = world.CreateObject("Unequip", o)->AddComponent<Engine::UI::Image>();
            button->loading = world.CreateObject("Loading", o);
            button->selected = world.CreateObject("Selected", o);
            button->lockedObject = world.CreateObject("Lock", o);
            button->purchaseRequiredObject = world.CreateObject("Price", o);
            // The text hangs below the price object, so switching that object off hides the number
            // too.
            button->purchasePriceText = world.CreateObject("PriceText", button->purchaseRequiredObject.Get())
                                            ->AddComponent<Engine::UI::Text>();
            grid->buttons.push_back(button);
            // Setup comes once the parts are in place and the button is in the grid's list. The
            // index given here is the one that comes back in the callbacks.
            button->Setup(grid, i);
        }
    }
    PlayerData& Player() { return UserDataManager::Instance()->Player(); }
    LobbyUIAvatarItemButton& Cell(int i) { return *grid->ItemButton(i); }
    /// What a player sees on a cell.
    std::string Shows(int i) {
        // Puts the words in a fixed order: picture or unequip, then lock, price and frame, as in
        // "picture unlocking framed". The tests compare the whole text, so a mark too many fails
        // like a missing one.
        LobbyUIAvatarItemButton& b = Cell(i);
        std::string s = b.thumbnailImage->IsEnabled() ? "picture" : "unequip";
        // The lock object is still active while the unlock plays, so Unlocking() has to tell the
        // two states apart.
        if (b.lockedObject->ActiveSelf()) s += b.Unlocking() ? " unlocking" : " lock";
        if (b.purchaseRequiredObject->ActiveSelf()) s += " " + b.purchasePriceText->text + "pt";
        if (b.SelectedShown()) s += " framed";
        return s;
    }

    LobbyUIAvatarItemGrid* grid = nullptr;
    std::vector<std::string> log;
};

// The four cells stand for four situations: the none entry, an item on sale for 500 points, one
// newly unlocked and one still locked.
TEST_F(LobbyAvatarItemButtonTest, ACellShowsWhatThePlayerMayDoWithItsItem) {
    // Level 3: 120002 (level 2, 1200 pt) is newly unlocked; 120004 (level 4) is not yet.
    grid->SetItems({0, 120001, 120002, 120004}, AvatarItemCategory::CoverAccessory);
    EXPECT_EQ(Shows(0), "unequip");
    EXPECT_EQ(Shows(1), "picture 500pt");
    EXPECT_EQ(Shows(2), "picture unlocking");
    EXPECT_EQ(Shows(3), "picture lock");
    // 106 and 108 are the shop's numbers for 120002 and 120004: a seen unlock is recorded for the
    // shop item, not under the avatar item's id. Showing the page is enough to record it.
    EXPECT_TRUE(Player().HasSeenShopItemUnlock(106));
    EXPECT_FALSE(Player().HasSeenShopItemUnlock(108)) << "a locked item is not seen unlocked";

    for (int i = 0; i < 4; ++i) Cell(i).OnGridButtonPressed();
    // While cell 2 shows its unlock, its click counts as a choice; the price tag on cell 1 turns
    // the click into a purchase and the lock on cell 3 into a requirement.
    EXPECT_EQ(log, (std::vector<std::string>{"choose 0", "purchase 1", "choose 2", "requirement 3"}));
    // Only a choice moves the frame, so it goes from cell 0 to cell 2 and the clicks on cells 1
    // and 3 leave it alone.
    EXPECT_EQ(Shows(0), "unequip") << "the frame moved on to the last item chosen";
    EXPECT_EQ(Shows(2), "picture unlocking framed");
}

TEST_F(LobbyAvatarItemButtonTest, TheUnlockPlaysOnceThenThePriceShowsAndItIsKeptInTheSave) {
    grid->SetItems({100003}, AvatarItemCategory::Cover);  // level 3, 3000 pt
    EXPECT_EQ(Shows(0), "picture unlocking");
    // Called by hand in place of the end of the animation; from then on the price stands where the
    // unlock was.
    Cell(0).OnAnimUnlockFinished();
    EXPECT_EQ(Shows(0), "picture 3000pt");
    // The store is written and parsed again, which proves that the seen unlock of shop item 102,
    // the cover 100003, is part of the save and not only held in memory.
    UserDataManager::Instance()->Save();
    const UserData saved = UserData::CreateFromJson(world.Store().GetString("UserData"));
    EXPECT_TRUE(saved.Player().HasSeenShopItemUnlock(102));

    grid->HideAllAddendums();
    grid->SetItems({100003, 100001}, AvatarItemCategory::Cover);  // the page seen again
    EXPECT_EQ(Shows(0), "picture 3000pt");
    EXPECT_EQ(Shows(1), "picture") << "an item no shop sells is free";
    // Two ids on four cells leave two over, and SetItems has to switch those off.
    EXPECT_FALSE(Cell(2).GetSceneObject()->ActiveSelf()) << "cells past the page are hidden";
}

// One cover goes through its three states. The level is asked first, so below level 3 it is locked
// whatever it costs, and from level 3 on the purchase decides between the price and a free choice.
TEST_F(LobbyAvatarItemButtonTest, AnItemUnlockedByLevelVersusBought) {
    struct Case {
        const char* what;
        int level;
        bool bought;
        std::string shows;
        const char* click;
    };
    // The rows share one player, and the purchase in the last row is not taken back, so rows that
    // need the cover unbought have to stand before it.
    const Case cases[] = {
        {"below the unlock level", 2, false, "picture lock", "requirement 0"},
        {"at the level, still to buy", 3, false, "picture 3000pt", "purchase 0"},
        {"bought", 3, true, "picture framed", "choose 0"},
    };
    // Without this the second row would show the unlock first, and not the price.
    Player().AddShopItemUnlockSeen(102);  // the unlock was seen before
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player().SetLevel(c.level);
        if (c.bought) Player().AddAvatarItemData(100003);
        log.clear();
        // Clears the marks left by the row before, so that each row is judged on its own.
        grid->HideAllAddendums();
        grid->SetItems({100003}, AvatarItemCategory::Cover);
        // The click comes before the look at the cell, which is why the bought cover is framed,
        // while the locked and the priced one gain no frame from it.
        Cell(0).OnGridButtonPressed();
        EXPECT_EQ(Shows(0), c.shows);
        EXPECT_EQ(log, std::vector<std::string>{c.click});
    }
}

// The mannequin face is among the page's ids, but its cell has to stay hidden both while the page
// loads and once it is filled.
TEST_F(LobbyAvatarItemButtonTest, HairPagesGiveTheMannequinFaceNoButtonAndTheFrameFollowsTheWornItem) {
    const std::vector<int> page = {0, 140001, 140002, AvatarItemIds::MANNEQUIN_FACE_BASE_ID};
    grid->ShowLoading(page, AvatarItemCategory::FaceHair);
    EXPECT_TRUE(Cell(2).loading->ActiveSelf());
    EXPECT_FALSE(Cell(3).GetSceneObject()->ActiveSelf());
    grid->HideLoading();
    grid->SetItems(page, AvatarItemCategory::FaceHair);
    EXPECT_FALSE(Cell(3).GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(Cell(0).loading->ActiveSelf());
    // The first argument is a cell index, and cell 0 holds the none entry on this page.
    grid->SelectGridItem(0, false, false);  // a bald avatar
    EXPECT_TRUE(Cell(0).SelectedShown());
    EXPECT_FALSE(Cell(1).SelectedShown());
    // The press goes to the grid itself, which has to clear the old frame as well as set the new
    // one.
    grid->OnGridButtonPressed(1);
    EXPECT_FALSE(Cell(0).SelectedShown());
    EXPECT_TRUE(Cell(1).SelectedShown());
}

} // namespace
