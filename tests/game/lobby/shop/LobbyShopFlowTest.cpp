// The shops as a player walks through them: the counter's greeting and its
// first-visit hints, the rod shop from a locked rod's message to a bought and
// equipped rod, the bait shop's count up to the owned limit, and the avatar
// shop selling a locked item.

#include <gtest/gtest.h>

#include <string>

#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/options/LobbyAnnotationWindow.h"
#include "game/lobby/shop/AvatarShop.h"
#include "game/lobby/shop/AvatarShopConfirm.h"
#include "game/lobby/shop/BaitShop.h"
#include "game/lobby/shop/BaitShopConfirm.h"
#include "game/lobby/shop/LobbyBaitShopState.h"
#include "game/lobby/shop/LobbyRodShopState.h"
#include "game/lobby/shop/RodShop.h"
#include "game/lobby/shop/RodShopConfirm.h"
#include "game/lobby/shop/Shop.h"
#include "game/lobby/shop/ShopPurchaseWindow.h"
#include "game/lobby/shop/ShopTexts.h"
#include "game/lobby/windows/LobbyEquipHintWindow.h"
#include "game/lobby/windows/LobbyMessageWindow.h"
#include "platform/engine/Format.h"
#include "tests/game/lobby/shop/ShopTestSupport.h"

using namespace ShopTest;

namespace {

// This is the id of the shop item, not of the rod: item 2 sells rod 10001. Cells are looked up by
// the first number, ownership and equipment by the second.
constexpr int ROD_10001_ITEM = 2;  // 3000 points, rank 2

class LobbyShops : public ShopFixture {
protected:
    // The rod and bait shops keep choosing, confirming and purchasing as inner states, which are
    // read through these two accessors. The avatar shop's confirmation and purchase are lobby
    // states of their own and are read with Now().
    LobbyRodShopState& RodState() { return *LobbyManager::Instance()->StateMachine()->rodShopState; }
    LobbyBaitShopState& BaitState() { return *LobbyManager::Instance()->StateMachine()->baitShopState; }
    // The lobby must already be in a state, because the result of State() is dereferenced without
    // a check.
    S Now() { return *State(); }
    /// The cell showing that shop item on the list's page; none when it is not shown.
    static LobbyShopSwipeListCell* CellOf(LobbyShopSwipeListWindow& list, int shopItemId) {
        // Hidden cells and cells without an item are passed over before the id is read. The answer
        // holds for what the list shows at this moment, so the tests look a cell up again after a
        // purchase or a page turn.
        for (const auto& cell : list.itemListCell)
            if (cell && cell->Owner().ActiveSelf() && cell->Item() && cell->Item()->id == shopItemId) return cell.Get();
        // Null also means that the item may be on another page; the avatar shop's test turns pages
        // for as long as it gets this answer.
        return nullptr;
    }
};

TEST_F(LobbyShops, TheCounterAnnouncesNewGoodsOnceThenGreetsAsUsualAndOpensEachShop) {
    // The hints are switched off because the counter's first-visit pages would otherwise stand in
    // front of the shop window that is checked below.
    LobbyScene::Instance()->isTutorialEnabled = false;
    // With an argument this sets the flag, without one it reads it. It has to be set before the
    // counter is entered, since the greeting is chosen on the way in.
    Player().HasNewShopLineup(true);
    Go(S::Shop);
    ASSERT_EQ(ActiveGroup(), Lobby().shop.Get());
    EXPECT_EQ(Speech(), LobbyNavigatorManager::NEW_ITEM_SHOP_COUNTER_SPEECH_ID);
    EXPECT_FALSE(Player().HasNewShopLineup());
    EXPECT_FALSE(SavedDocument().Player().HasNewShopLineup()) << "the cleared flag is saved";

    Lobby().shop->ChangeRodShop();
    Settle();
    EXPECT_EQ(Now(), S::RodShop);
    EXPECT_EQ(ActiveGroup(), Lobby().rodShop.Get());
    Lobby().rodShop->OnCancelPressed();
    Settle();
    EXPECT_EQ(Now(), S::Shop);
    // The first visit cleared the flag, so coming back from the rod shop brings the ordinary
    // greeting.
    EXPECT_EQ(Speech(), LobbyNavigatorManager::SHOP_COUNTER_SPEECH_ID);

    Lobby().shop->ChangeBaitShop();
    Settle();
    EXPECT_EQ(Now(), S::BaitShop);
    Lobby().baitShop->OnCancelPressed();
    Settle();
    Lobby().shop->ChangeAvatarShop();
    Settle();
    EXPECT_EQ(Now(), S::AvatarShop);
    EXPECT_EQ(ActiveGroup(), Lobby().avatarShop.Get());
}

TEST_F(LobbyShops, TheFirstVisitShowsTheCountersHintPagesOnceAndRecordsThem) {
    const auto pages = MasterAnnotationCollection::GetList(4);
    ASSERT_FALSE(pages.empty());
    Go(S::Shop);
    ASSERT_EQ(ActiveGroup(), Lobby().annotationWindow.Get()) << "the hint opens over the counter";
    // One OK is given for each page, with frames in between so that the next page can come up.
    // After the last page the counter's window must be in front again.
    for (size_t page = 0; page < pages.size(); ++page) {
        Lobby().annotationWindow->SubmitOk();
        Settle();
    }
    EXPECT_TRUE(Player().IsArleadyShowAnnotationGroup(4));
    // The player in memory and the saved document are checked separately: a group recorded only in
    // memory would be shown again after a restart.
    EXPECT_TRUE(SavedDocument().Player().IsArleadyShowAnnotationGroup(4));
    EXPECT_EQ(ActiveGroup(), Lobby().shop.Get());

    // Going into the rod shop and cancelling enters the counter a second time, now with group 4
    // recorded as seen.
    Lobby().shop->ChangeRodShop();
    Settle();
    Lobby().rodShop->OnCancelPressed();
    Settle();
    EXPECT_EQ(ActiveGroup(), Lobby().shop.Get()) << "no hint the second time";
}

TEST_F(LobbyShops, ALockedRodShowsWhatItNeedsAndAnUnlockedOneIsBoughtEquippedAndThenSoldOut) {
    LobbyScene::Instance()->isTutorialEnabled = false;
    // 5000 points are more than the price of 3000, so the missing rank is the only thing that
    // keeps the rod from being bought.
    Player().SetFishingPoint(5000);
    Go(S::RodShop);
    LobbyShopSwipeListWindow& list = *Lobby().rodShop->listWindow;
    LobbyShopSwipeListCell* owned = CellOf(list, 1);
    LobbyShopSwipeListCell* locked = CellOf(list, ROD_10001_ITEM);
    ASSERT_TRUE(owned && locked);
    EXPECT_TRUE(owned->IsSoldout()) << "the starter rod is owned";
    EXPECT_FALSE(owned->priceLabel->Owner().ActiveSelf());
    EXPECT_TRUE(locked->LockShown());
    EXPECT_EQ(locked->itemImage->color, LobbyShopSwipeListCell::LOCKED_PICTURE_COLOR);
    EXPECT_EQ(locked->BackgroundColor(), LobbyShopSwipeListCell::UNAVAILABLE_BACKGROUND_COLOR);
    EXPECT_EQ(locked->priceLabel->text, "3000pt");

    // A sold-out cell ignores its button; a locked one answers with its message.
    owned->OnSubmitCell();
    // The inner state is read straight after the press, without running a frame, because a choice
    // takes effect at once. Still being in Select therefore proves that the press was ignored.
    EXPECT_EQ(RodState().CurrentState(), LobbyRodShopState::State::Select);
    locked->OnSubmitCell();
    EXPECT_EQ(RodState().CurrentState(), LobbyRodShopState::State::Message);
    Settle();
    ASSERT_EQ(ActiveGroup(), Lobby().messageWindow.Get());
    // The expected text is built from the item's master data by the shop's own function, so the
    // check follows the data if the requirement changes.
    EXPECT_EQ(Lobby().messageWindow->text->text,
              ShopManager::GetUnlockRequirementText(*MasterShopItemCollection::Get(ROD_10001_ITEM)));
    Lobby().messageWindow->SelectOk();
    Settle();
    EXPECT_EQ(ActiveGroup(), Lobby().rodShop.Get());
    EXPECT_EQ(RodState().CurrentState(), LobbyRodShopState::State::Select);
    EXPECT_EQ(Player().FishingPoint(), 5000);

    // At rank 2 the rod opens; the confirmation tells its name and price against the points.
    Player().SetLevel(2);
    // The level was set directly on the player, so the list is told to refresh its cells before
    // they are looked at again.
    Lobby().UpdateRodShopList();
    // The padlock being shown does not mean that the rod is still locked. On the first refresh
    // after the unlock it is there only for its opening, and the cell can already be chosen, as
    // the confirmation below shows.
    EXPECT_TRUE(CellOf(list, ROD_10001_ITEM)->LockShown()) << "a first sight of the unlock shows the padlock opening";
    EXPECT_TRUE(Player().HasSeenShopItemUnlock(ROD_10001_ITEM));
    // Recording and saving are two steps. The refresh marks the unlock as seen in memory only, and
    // the saved document gets it once the rod has been chosen.
    EXPECT_FALSE(SavedDocument().Player().HasSeenShopItemUnlock(ROD_10001_ITEM)) << "the list records, the shop saves";
    CellOf(list, ROD_10001_ITEM)->OnSubmitCell();
    Settle();
    RodShopConfirm& confirm = *Lobby().rodShopConfirm;
    ASSERT_EQ(ActiveGroup(), &confirm);
    EXPECT_TRUE(SavedDocument().Player().HasSeenShopItemUnlock(ROD_10001_ITEM)) << "saved when the rod was chosen";
    EXPECT_EQ(Speech(), LobbyNavigatorManager::CONFIRM_SHOP_ROD_SPEECH_ID);
    const std::string rodName = MasterRodCollection::Get(10001)->name.ToString();
    EXPECT_EQ(confirm.confirmLabel->text,
              Engine::TryFormat(SystemStringsUtils::GetString(SystemStringsUtils::LOBBY_SHOP_CONFIRM_MESSAGE_FORMAT), rodName).value());
    EXPECT_EQ(confirm.priceText->text, "3000pt");
    EXPECT_EQ(confirm.ownedPointText->text, "5000");
    // The price of 3000 is within the 5000 points, so it is drawn in the colour for a rod that can
    // be bought.
    EXPECT_EQ(confirm.priceText->color, confirm.canBuyPriceColor);

    // Cancel first: nothing is spent.
    confirm.OnCancel();
    Settle();
    EXPECT_EQ(RodState().CurrentState(), LobbyRodShopState::State::Select);
    EXPECT_EQ(ActiveGroup(), Lobby().rodShop.Get());
    EXPECT_EQ(Player().FishingPoint(), 5000);

    // Then buy, pressing buy twice: one purchase.
    CellOf(list, ROD_10001_ITEM)->OnSubmitCell();
    Settle();
    confirm.OnSubmit();
    // The second press comes before a frame has run, while the window still takes calls. It must
    // neither charge again nor disturb the step to Purchase: 5000 less 3000 leaves 2000.
    confirm.OnSubmit();
    Settle();
    EXPECT_EQ(RodState().CurrentState(), LobbyRodShopState::State::Purchase);
    EXPECT_EQ(Player().FishingPoint(), 2000);
    EXPECT_TRUE(Player().HasRod(10001));
    // The saved document is read as well as the player, so points and rod must have been written
    // together with the purchase, before the purchase window is answered.
    EXPECT_EQ(SavedDocument().Player().FishingPoint(), 2000) << "the purchase is saved";
    EXPECT_TRUE(SavedDocument().Player().HasRod(10001));
    ShopPurchaseWindow& purchase = *Lobby().shopPurchaseWidnow;
    ASSERT_EQ(ActiveGroup(), &purchase);
    EXPECT_EQ(purchase.purchaseLabel->text,
              Engine::TryFormat(SystemStringsUtils::GetString(SystemStringsUtils::LOBBY_SHOP_PURCHASE_FORMAT), rodName, 1).value());

    // OK equips it; the hint's OK returns to the list with the rod sold out.
    purchase.OnSubmit();
    // OK is doubled here too; the second press must not skip the equip hint that follows.
    purchase.OnSubmit();
    Settle();
    EXPECT_EQ(Player().ActiveRodId(), 10001);
    EXPECT_EQ(SavedDocument().Player().ActiveRodId(), 10001);
    ASSERT_EQ(ActiveGroup(), Lobby().equipHintWindow.Get());
    Lobby().equipHintWindow->OnSubmitOk();
    Settle();
    EXPECT_EQ(RodState().CurrentState(), LobbyRodShopState::State::Select);
    EXPECT_EQ(ActiveGroup(), Lobby().rodShop.Get());
    // The cell is looked up afresh, since the list has been updated after the purchase.
    EXPECT_TRUE(CellOf(list, ROD_10001_ITEM)->IsSoldout());
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyShops, CancellingThePurchaseWindowKeepsTheRodInHandAndTooFewPointsOnlyHearTheGuide) {
    LobbyScene::Instance()->isTutorialEnabled = false;
    // Level 4 puts both rods of this test past their locks, so only the points decide what can be
    // bought.
    Player().SetLevel(4);
    // 3000 points are too few for the rod of 5000 but exactly the price of rod 10001, so the test
    // covers both a refusal and a purchase that leaves zero.
    Player().SetFishingPoint(3000);
    Go(S::RodShop);
    LobbyShopSwipeListWindow& list = *Lobby().rodShop->listWindow;
    // 5000 points for rod 10002: the buy button is greyed and only the guide answers it.
    CellOf(list, 3)->OnSubmitCell();
    Settle();
    RodShopConfirm& confirm = *Lobby().rodShopConfirm;
    EXPECT_EQ(confirm.priceText->color, confirm.canNotBuyPriceColor);
    EXPECT_EQ(confirm.buyButonImage->color, confirm.canNotBuyButtonColor);
    // The greyed button still takes the press. It answers with the guide's line and leaves the
    // confirmation open and the points untouched.
    confirm.OnSubmit();
    Settle(2);
    EXPECT_EQ(Speech(), LobbyNavigatorManager::SHOP_POINT_SHORTAGE_SPEECH_ID);
    EXPECT_EQ(ActiveGroup(), &confirm);
    EXPECT_EQ(Player().FishingPoint(), 3000);
    confirm.OnCancelPressed();
    Settle();

    CellOf(list, ROD_10001_ITEM)->OnSubmitCell();
    Settle();
    confirm.OnSubmit();
    Settle();
    // The rod was paid for at the confirmation, so cancelling here undoes nothing; it only
    // declines to equip the rod.
    Lobby().shopPurchaseWidnow->OnCancel();
    Settle();
    EXPECT_TRUE(Player().HasRod(10001));
    EXPECT_EQ(Player().ActiveRodId(), 10000) << "cancel keeps the rod in hand";
    EXPECT_EQ(Player().FishingPoint(), 0);
    EXPECT_EQ(ActiveGroup(), Lobby().equipHintWindow.Get()) << "cancel leads to the equip hint too";
}

TEST_F(LobbyShops, TheBaitCountStopsAtTheRoomBelowTheLimitAndIsBoughtAsAWhole) {
    LobbyScene::Instance()->isTutorialEnabled = false;
    Player().SetLevel(2);
    Player().SetFishingPoint(1000);
    // With 95 owned and a limit of 99 there is room for four more.
    Player().AddBaitData(1002, 95);
    Go(S::BaitShop);
    LobbyShopSwipeListWindow& list = *Lobby().baitShop->listWindow;
    CellOf(list, 11)->OnSubmitCell();
    Settle();
    BaitShopConfirm& confirm = *Lobby().baitShopConfirm;
    ASSERT_EQ(ActiveGroup(), &confirm);
    EXPECT_EQ(confirm.FreeRoom(), 4);
    // The count starts at 1 and a multi add is worth ten, so it would reach 11. The free room of 4
    // cuts it short, and at 20 points apiece the price becomes 80.
    confirm.AddMultiBuyCount();
    EXPECT_EQ(confirm.BuyCount(), 4) << "a multi add stops at the room left";
    EXPECT_EQ(confirm.buyCountText->text, "4");
    EXPECT_EQ(confirm.priceText->text, "80");
    EXPECT_EQ(confirm.addSingleButtonBackgroundImage->color, confirm.disableCountChangeButtonColor);
    // The count of 4 is above the minimum of 1, so the way down stays open while the way up is
    // greyed.
    EXPECT_EQ(confirm.substructSingleButtonBackgroundImage->color, confirm.enableCountChangeButtonColor);
    // A single add at the limit must leave the count as it is.
    confirm.AddBuyCount();
    EXPECT_EQ(confirm.BuyCount(), 4);

    confirm.OnSubmit();
    // A second sale would show in both figures below: one purchase takes the bait from 95 to 99
    // and the points from 1000 to 920.
    confirm.OnSubmit();
    Settle();
    EXPECT_EQ(BaitState().CurrentState(), LobbyBaitShopState::State::Purchase);
    EXPECT_EQ(Player().GetBaitData(1002)->Count(), 99);
    EXPECT_EQ(Player().FishingPoint(), 920);
    EXPECT_EQ(Lobby().shopPurchaseWidnow->purchaseLabel->text,
              Engine::TryFormat(SystemStringsUtils::GetString(SystemStringsUtils::LOBBY_SHOP_PURCHASE_FORMAT),
                                MasterBaitCollection::Get(1002)->name.ToString(), 4)
                  .value());
    Lobby().shopPurchaseWidnow->OnSubmit();
    Settle();
    EXPECT_EQ(Player().ActiveBaitId(), 1002) << "OK makes the bought bait the active one";
    ASSERT_EQ(ActiveGroup(), Lobby().equipHintWindow.Get());
    Lobby().equipHintWindow->OnSubmitOk();
    Settle();
    // Bait is sold out when the owned limit is reached, whereas a rod is sold out as soon as it is
    // owned.
    EXPECT_TRUE(CellOf(list, 11)->IsSoldout()) << "99 owned: sold out";
    CellOf(list, 11)->OnSubmitCell();
    EXPECT_EQ(BaitState().CurrentState(), LobbyBaitShopState::State::Select) << "and not to be chosen";
}

TEST_F(LobbyShops, TheBaitCountCannotBeBoughtBeyondThePointsAndStartsOverAtOneAfterAChoice) {
    LobbyScene::Instance()->isTutorialEnabled = false;
    // At 20 points apiece, 100 points pay for five, fewer than the multi add below asks for.
    Player().SetFishingPoint(100);
    Go(S::BaitShop);
    CellOf(*Lobby().baitShop->listWindow, 11)->OnSubmitCell();
    Settle();
    BaitShopConfirm& confirm = *Lobby().baitShopConfirm;
    EXPECT_EQ(confirm.FreeRoom(), 99);
    confirm.AddMultiBuyCount();
    // The count is held back by the free room and not by the points: 1 plus 10 gives 11, although
    // 11 times 20 is 220. The shortage shows in the colours and is enforced when buying.
    EXPECT_EQ(confirm.BuyCount(), 11);
    EXPECT_EQ(confirm.priceText->color, confirm.canNotBuyPriceColor) << "220 points against 100";
    EXPECT_EQ(confirm.buyCountText->color, confirm.canNotBuyTextColor);
    confirm.OnSubmit();
    Settle(2);
    EXPECT_EQ(Speech(), LobbyNavigatorManager::SHOP_POINT_SHORTAGE_SPEECH_ID);
    EXPECT_EQ(ActiveGroup(), &confirm);
    EXPECT_EQ(Player().FishingPoint(), 100);
    confirm.SubtractMultiBuyCount();
    // The first step down takes 11 to 1, and the second must stay at 1 instead of falling below
    // it.
    confirm.SubtractMultiBuyCount();
    EXPECT_EQ(confirm.BuyCount(), 1);
    EXPECT_EQ(confirm.substructMultiButtonBackgroundImage->color, confirm.disableCountChangeButtonColor);
    confirm.OnCancel();
    Settle();
    EXPECT_EQ(BaitState().CurrentState(), LobbyBaitShopState::State::Select);
}

TEST_F(LobbyShops, TheAvatarShopSellsALockedItemAndShowsItSoldOutOnItsFreshFirstPage) {
    // 4000 points cover the price of 3000. The level is not raised, so the item is still locked
    // when it is chosen.
    Player().SetFishingPoint(4000);
    Go(S::AvatarShop);
    LobbyShopSwipeListWindow& list = *Lobby().avatarShop->listWindow;
    const ShopItemList& items = list.Items();
    // Neighbours are compared in pairs, starting at 1 so that there is always one before. Two
    // items of equal price must have rising ids, which leaves only one valid order.
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_TRUE(items[i - 1]->price < items[i]->price || (items[i - 1]->price == items[i]->price && items[i - 1]->id < items[i]->id))
            << "cheapest first, then by shop item id";
    // Page to the item of 3000 points, locked at rank 3.
    int pages = 0;
    // The count goes up only when a page is turned, and five turns are the most. If the item turns
    // up after two turns, pages is 2.
    while (!CellOf(list, 102) && pages++ < 5) {
        Lobby().NextAvatarShopShowIndex();
        Settle(30);
    }
    LobbyShopSwipeListCell* locked = CellOf(list, 102);
    // This also catches the loop having given up without finding the item.
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->LockShown());
    // Unlike a locked rod, which only answers with a message, a locked avatar item goes on to its
    // confirmation.
    locked->OnSubmitCell();
    Settle();
    EXPECT_EQ(Now(), S::AvatarShopConfirm);
    AvatarShopConfirm& confirm = *Lobby().avatarShopConfirm;
    ASSERT_EQ(ActiveGroup(), &confirm);
    EXPECT_EQ(confirm.confirmLabel->text, ShopTexts::Format(SystemStringsUtils::LOBBY_SHOP_PURCHASE_NO_ITEM_NAME));
    EXPECT_EQ(confirm.priceText->text, "3000pt");
    confirm.OnSubmit();
    confirm.OnSubmit();
    Settle();
    EXPECT_EQ(Now(), S::AvatarShopPurchase);
    EXPECT_EQ(Player().FishingPoint(), 1000);
    // Shop item 102 stands for avatar item 100003, and the purchase is recorded under the latter.
    EXPECT_TRUE(SavedDocument().Player().AvatarItemPurchased(100003));
    EXPECT_EQ(Player().AvatarSettings().coverId, 100001) << "bought, not worn";
    // Cancelling leads straight back to the shop, without the equip hint that follows a rod or
    // bait.
    Lobby().shopPurchaseWidnow->OnCancel();
    Settle();
    EXPECT_EQ(Now(), S::AvatarShop);
    EXPECT_EQ(list.ShowIndex(), 0) << "the shop opens afresh on its first page";
    // From the first page the item is as many turns away as before, so the count from the first
    // search now runs down as the limit. With pages at 2, at most two turns are made.
    while (!CellOf(list, 102) && pages-- > 0) {
        Lobby().NextAvatarShopShowIndex();
        Settle(30);
    }
    ASSERT_TRUE(CellOf(list, 102));
    EXPECT_TRUE(CellOf(list, 102)->IsSoldout());
}

} // namespace
