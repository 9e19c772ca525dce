// A shop's swipe list as the player sees it: pages of five cells with arrows
// either side, a slide that ignores presses and further swipes while it runs,
// and the rod shop's sample and card for the rod under the pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/foundation/masterdata/MasterRodAbilityCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/lobby/shop/AvatarShop.h"
#include "game/lobby/shop/RodParameterWindow.h"
#include "game/lobby/shop/RodShop.h"
#include "tests/game/lobby/shop/ShopTestSupport.h"

using namespace ShopTest;

namespace {

// Opens a shop in the running lobby, swipes or points as the player would, and compares what the
// cells, arrows and card then show with the item list and the master tables. Shown reads the
// visible cells and Ids cuts the same stretch out of the list, so a page is checked by comparing
// the two. Swipes go through the lobby's UI manager and only start a slide; frames have to run
// through Settle before the new page counts as reached. The last test needs no lobby and builds a
// lone card in a world of its own.
class ShopSwipeList : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        LobbyScene::Instance()->isTutorialEnabled = false;
    }
    /// The items the shown cells hold, by shop item id.
    static std::vector<int> Shown(const LobbyShopSwipeListWindow& list) {
        std::vector<int> ids;
        // Hidden cells are left out, so a page that is not full gives fewer than five ids.
        for (const auto& cell : list.itemListCell)
            if (cell && cell->Owner().ActiveSelf()) ids.push_back(cell->Item()->id);
        return ids;
    }
    // The end is clipped to the list: from 15 with a count of 5 in a list of 18 gives the ids at
    // 15, 16 and 17.
    static std::vector<int> Ids(const ShopItemList& items, size_t from, size_t count) {
        std::vector<int> ids;
        for (size_t i = from; i < std::min(items.size(), from + count); ++i) ids.push_back(items[i]->id);
        return ids;
    }
    static bool Arrow(const Engine::Ref<Engine::SceneObject>& arrow) { return arrow && arrow->ActiveSelf(); }
};

// With 18 items the pages start at 0, 5, 10 and 15, and the last one holds three.
TEST_F(ShopSwipeList, PagesOfFiveWithArrowsAndASlideThatIgnoresPressesWhileItRuns) {
    Go(S::AvatarShop);
    LobbyShopSwipeListWindow& list = *Lobby().avatarShop->listWindow;
    const ShopItemList items = list.Items();
    ASSERT_EQ(items.size(), 18u);
    EXPECT_EQ(Shown(list), Ids(items, 0, 5));
    EXPECT_FALSE(Arrow(list.allowL));
    EXPECT_TRUE(Arrow(list.allowR));
    EXPECT_EQ(list.fishingPointLabel->text, std::to_string(Player().FishingPoint()));

    // No frame runs between this swipe and the two inputs after it, so both of them arrive while
    // the slide is still under way.
    Lobby().NextAvatarShopShowIndex();
    ASSERT_TRUE(list.IsListSwitching());
    Lobby().NextAvatarShopShowIndex();  // a second swipe during the slide
    list.itemListCell[0]->OnSubmitCell();  // and a press
    Settle(30);
    EXPECT_FALSE(list.IsListSwitching());
    EXPECT_EQ(list.ShowIndex(), 5) << "one page, not two";
    EXPECT_EQ(*State(), S::AvatarShop) << "the press during the slide chose nothing";
    EXPECT_EQ(Shown(list), Ids(items, 5, 5));
    EXPECT_TRUE(Arrow(list.allowL));

    // Each swipe gets its own wait, because one made during a slide is dropped. The index goes
    // from 5 to 10 and then to 15.
    for (int i = 0; i < 2; ++i) {
        Lobby().NextAvatarShopShowIndex();
        Settle(30);
    }
    EXPECT_EQ(list.ShowIndex(), 15);
    EXPECT_EQ(Shown(list), Ids(items, 15, 5)) << "the last page's spare cells are hidden";
    EXPECT_EQ(Shown(list).size(), 3u);
    EXPECT_FALSE(Arrow(list.allowR));
    // The next page would start at 20, past the 18 items, so no slide may begin at all.
    Lobby().NextAvatarShopShowIndex();
    EXPECT_FALSE(list.IsListSwitching()) << "no page beyond the last";

    Lobby().PrevAvatarShopShowIndex();
    Settle(30);
    EXPECT_EQ(list.ShowIndex(), 10);
}

TEST_F(ShopSwipeList, ExactlyFiveItemsMakeOnePageWithoutArrows) {
    Go(S::AvatarShop);
    LobbyShopSwipeListWindow& list = *Lobby().avatarShop->listWindow;
    // A page that is exactly full is the edge case: the next page would start at 5, which equals
    // the size of the list.
    ShopItemList five(list.Items().begin(), list.Items().begin() + 5);
    list.UpdateList(five);
    EXPECT_FALSE(Arrow(list.allowL));
    EXPECT_FALSE(Arrow(list.allowR));
    Lobby().NextAvatarShopShowIndex();
    EXPECT_FALSE(list.IsListSwitching());
    EXPECT_EQ(list.ShowIndex(), 0);
}

TEST_F(ShopSwipeList, AnUnlockIsAnimatedOnItsFirstShowingOnly) {
    // The rank is set before the shop opens, so that the rod with shop item id 2 is already
    // unlocked when the list is first shown.
    Player().SetLevel(2);
    Go(S::RodShop);
    LobbyShopSwipeListWindow& list = *Lobby().rodShop->listWindow;
    LobbyShopSwipeListCell* rod = nullptr;
    // The cell found here is looked at again after the shop is left and reopened, so the test
    // relies on the list filling the same cell with the same item.
    for (const auto& cell : list.itemListCell)
        if (cell->Item() && cell->Item()->id == 2) rod = cell.Get();
    ASSERT_TRUE(rod);
    EXPECT_TRUE(rod->LockShown()) << "the padlock opens on the first showing";
    EXPECT_TRUE(list.HasNewUnlockedItem());
    Lobby().rodShop->OnCancelPressed();
    Settle();
    EXPECT_TRUE(SavedDocument().Player().HasSeenShopItemUnlock(2)) << "leaving the shop saves what was seen";
    Go(S::RodShop);
    EXPECT_FALSE(rod->LockShown());
    EXPECT_FALSE(list.HasNewUnlockedItem());
}

TEST_F(ShopSwipeList, TheRodUnderThePointerHangsAsASampleWithItsCardReadFromTheRodTable) {
    Go(S::RodShop);
    RodShop& shop = *Lobby().rodShop;
    RodParameterWindow& card = *shop.rodParameter;
    const auto rods = MasterShopItemCollection::GetRods();
    // One card and one anchor serve every rod, so each pass must replace all that the pass before
    // it left there.
    for (const auto& [id, item] : rods) {
        shop.ShowRodSample(item);
        const auto rod = MasterRodCollection::Get(item->itemId);
        ASSERT_TRUE(rod);
        SCOPED_TRACE("rod " + std::to_string(rod->id));
        EXPECT_EQ(card.rodNameText->text, rod->name.ToString());
        EXPECT_EQ(card.rodLevelText->text, std::to_string(rod->level));
        EXPECT_EQ(card.rodTypeText->text, SystemStringsUtils::GetString(RodParameterWindow::ROD_TYPE_NAME[static_cast<size_t>(rod->rodType)]));
        // Each gauge is a share of a fixed full value, capped at 1: a drag of 210 out of 420 gives
        // 0.5, and one of 500 still gives 1.
        EXPECT_FLOAT_EQ(card.powerGauge->FillAmount(), std::min(1.0f, rod->power / 18000.0f));
        EXPECT_FLOAT_EQ(card.dragGauge->FillAmount(), std::min(1.0f, rod->drag / 420.0f));
        EXPECT_FLOAT_EQ(card.controllGauge->FillAmount(), std::min(1.0f, rod->control / 250.0f));
        // Ability 13 is the only one whose description is expected on the card; a rod with another
        // value shows the common text for none.
        EXPECT_EQ(card.abilityText->text, rod->ability_1 == 13 ? MasterRodAbilityCollection::Get(13)->description.ToString()
                                                               : SystemStringsUtils::GetString(SystemStringsUtils::COMMON_NONE_TEXT));
        Engine::SceneObject* sample = shop.RodSample();
        ASSERT_TRUE(sample);
        EXPECT_TRUE(sample->ActiveSelf());
        EXPECT_EQ(sample->GetTransform().Parent(), &shop.rodSampleAnchor->GetTransform());
        EXPECT_FLOAT_EQ(sample->GetTransform().LocalScale().x, 0.85f);
    }
    // Hidden samples are kept and shown again, not made anew.
    const auto first = rods.begin()->second;
    // The loop has shown this rod before, so its sample is in the cache. The pointer is kept to
    // prove below that showing the rod again brings back the same object.
    Engine::SceneObject* made = shop.CachedSample(first->itemId);
    shop.HideRodSample();
    EXPECT_FALSE(made->ActiveSelf());
    EXPECT_EQ(card.rodNameText->text, "");
    EXPECT_FLOAT_EQ(card.powerGauge->FillAmount(), 0.0f);
    shop.ShowRodSample(first);
    EXPECT_EQ(shop.RodSample(), made);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST(RodCard, APowerOf18000FillsTheGaugeAndHalfOfItFillsHalf) {
    Engine::World world;
    world.MakeCurrent();
    auto* card = world.CreateObject("Card")->AddComponent<RodParameterWindow>();
    auto* gauge = world.CreateObject("Power")->AddComponent<Engine::UI::Image>();
    // Only the power gauge is connected, so SetData has to cope with a card whose texts and other
    // gauges are unset.
    card->powerGauge = gauge;
    MasterRod rod;
    rod.power = 18000;
    card->SetData(rod);
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 1.0f);
    rod.power = 9000;
    card->SetData(rod);
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.5f);
}

} // namespace
