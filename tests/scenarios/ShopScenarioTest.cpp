#include <gtest/gtest.h>

#include <string>

#include "framework/core/scene/ScreenFader.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/userdata/UserData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/menu/LobbyCounter.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/options/LobbyAnnotationWindow.h"
#include "game/lobby/shop/LobbyRodShopState.h"
#include "game/lobby/shop/LobbyShopSwipeListCell.h"
#include "game/lobby/shop/LobbyShopSwipeListWindow.h"
#include "game/lobby/shop/RodShop.h"
#include "game/lobby/shop/RodShopConfirm.h"
#include "game/lobby/shop/Shop.h"
#include "game/lobby/shop/ShopPurchaseWindow.h"
#include "game/lobby/windows/LobbyEquipHintWindow.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/game/fishing/ScriptedAngler.h"
#include "tests/scenarios/ScenarioPointer.h"

// A player at rank 2, ten points short of the second rod, fishes a solo match;
// back in the lobby the catch has paid for it. A swipe turns the turntable to
// the shop counter, where the shipped controller, scripted, reads the
// counter's first-visit hint, opens
// the rod shop, points at the rod, buys it and equips it; the purchase is
// saved, and the next match puts that rod in the player's hand.

namespace {

using namespace FishingMatchTest;
using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;

constexpr int STREAM_MORNING = 101;
constexpr int NEW_ROD = 10001;
constexpr int NEW_ROD_PRICE = 3000;
/// The text with which a screen the lobby does not have yet announces itself as it hands over.
constexpr const char* UNBUILT_SCREEN = "screen yet; back to the menu";

class ShopScenario : public MatchFixture {
protected:
    bool InLobbyMenu(Client& c) {
        c.world.MakeCurrent();
        if (c.Active() != "Lobby" || !LobbyManager::HasInstance() || !ScreenFader::HasInstance()) return false;
        const LobbyStateMachine* machine = LobbyManager::Instance()->StateMachine();
        return machine && machine->CurrentStateValue() == S::FishingMapSelect && !ScreenFader::Instance()->IsFading() &&
               !Fade::Of(c.world).IsEnabled;
    }
    void Click(Client& c, const Engine::SceneObject& object) {
        ScenarioPointer::PointAndClick(c.world, object);
        c.world.MakeCurrent();
    }
    static const Engine::SceneObject& Child(const Engine::Component& window, const char* name) {
        return window.GetTransform().Find(name)->Owner();
    }
    /// The rod in the player's hand in the match now; 0 when there is none.
    int RodInHand(Client& c) {
        FishingManager* manager = c.Manager();
        FishingPlayer* self = manager ? manager->Self() : nullptr;
        const FishingRod* rod = self && self->Rod() ? self->Rod()->GetSceneObject()->GetComponent<FishingRod>() : nullptr;
        return rod && rod->MasterData() ? rod->MasterData()->id : 0;
    }
};

TEST_F(ShopScenario, AfterAMatchThatEarnsPointsTheControllerBuysARodEquipsItAndTheNextMatchFishesWithIt) {
    Client& c = Add();
    c.world.MakeCurrent();
    c.matching->EnableOfflineMode();
    PlayerData& player = UserDataManager::Instance()->Player();
    player.SetTutorialStep(MorvConstants::TUTORIAL_FINISH);
    // Two big catches of earlier days keep the player at rank 2 through the match's accounting.
    player.AddFishData(FishInfo(1, 11, 0.99f, 0.99f, "Area1"), STREAM_MORNING);
    player.AddFishData(FishInfo(2, 11, 0.99f, 0.99f, "Area1"), STREAM_MORNING);
    player.SetLevel(2);
    player.SetFishingPoint(NEW_ROD_PRICE - 10);

    // The match: one catch, then leave for the lobby.
    OpenMatch(c, STREAM_MORNING);
    ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }, 6000)) << c.ErrorText();
    EXPECT_EQ(RodInHand(c), MorvConstants::DEFAULT_ROD_ID);
    ScriptedAngler angler(c.world);
    pump = [&] { angler.Update(); };
    ASSERT_TRUE(RunUntil([&] { return angler.Done(); }, 60 * 600)) << "stuck after " << angler.TrailText() << "\n" << c.ErrorText();
    angler.Leave();
    ASSERT_TRUE(RunUntil([&] { return InLobbyMenu(c); }, 60 * 60)) << c.ErrorText();
    pump = nullptr;
    c.world.MakeCurrent();
    ASSERT_EQ(LobbyFishingResultManager::Instance()->FishingResultFishInfoList().size(), 1u);
    ASSERT_EQ(UserDataManager::Instance()->Player().Level(), 2);
    const int points = UserDataManager::Instance()->Player().FishingPoint();
    ASSERT_GE(points, NEW_ROD_PRICE) << "the catch paid for the rod";

    // A swipe to the left turns the turntable to the shop counter; its first-visit hint is read page by page
    // with the controller.
    LobbyUIManager& ui = *LobbyUIManager::Instance();
    UIManager& groups = *UIManager::Instance();
    LobbyRotaryCounter& table = *LobbyManager::Instance()->RotaryCounter();
    const auto settled = [&] { return !groups.IsTransitioning() && groups.ActiveGroup(); };
    ASSERT_TRUE(RunUntil([&] {
        c.world.MakeCurrent();
        return settled() && groups.ActiveGroup() == ui.annotationWindow.Get();
    }, 600)) << "the fishing counter's first-visit hint";
    for (size_t page = 0; page < MasterAnnotationCollection::GetList(1).size(); ++page)
        Click(c, *ui.annotationWindow->defaultSelectedObject.Get());
    ASSERT_TRUE(table.Controllable()) << "the hint gives the table back";
    ScenarioPointer::Swipe(c.world, true);
    ASSERT_TRUE(RunUntil([&] {
        c.world.MakeCurrent();
        return table.Switching();
    }, 120)) << "the table turns";
    ASSERT_TRUE(RunUntil([&] {
        c.world.MakeCurrent();
        return !table.Switching() && settled() && groups.ActiveGroup() == ui.annotationWindow.Get();
    }, 600)) << "the shop counter's first-visit hint";
    c.world.MakeCurrent();
    EXPECT_EQ(*LobbyManager::Instance()->StateMachine()->CurrentStateValue(), S::Shop);
    EXPECT_EQ(table.CurrentCounter()->TargetState(), S::Shop) << "the shop counter stands in front";
    for (size_t page = 0; page < MasterAnnotationCollection::GetList(4).size(); ++page)
        Click(c, *ui.annotationWindow->defaultSelectedObject.Get());
    ASSERT_EQ(groups.ActiveGroup(), ui.shop.Get());

    // The rod shop, the rod, buy, equip.
    Click(c, Child(*ui.shop, "RodButton"));
    ASSERT_EQ(*LobbyManager::Instance()->StateMachine()->CurrentStateValue(), S::RodShop);
    ASSERT_EQ(groups.ActiveGroup(), ui.rodShop.Get());
    const LobbyShopSwipeListCell* rodCell = nullptr;
    for (const auto& cell : ui.rodShop->listWindow->itemListCell)
        if (cell->Item() && cell->Item()->itemId == NEW_ROD) rodCell = cell.Get();
    ASSERT_TRUE(rodCell);
    EXPECT_EQ(rodCell->priceLabel->text, std::to_string(NEW_ROD_PRICE) + "pt");
    Click(c, rodCell->Owner());
    ASSERT_EQ(groups.ActiveGroup(), ui.rodShopConfirm.Get());
    EXPECT_EQ(ui.rodShopConfirm->ownedPointText->text, std::to_string(points));
    Click(c, Child(*ui.rodShopConfirm, "BuyButton"));
    ASSERT_EQ(groups.ActiveGroup(), ui.shopPurchaseWidnow.Get());
    Click(c, Child(*ui.shopPurchaseWidnow, "OkButton"));
    ASSERT_EQ(groups.ActiveGroup(), ui.equipHintWindow.Get());
    Click(c, Child(*ui.equipHintWindow, "OkButton"));

    const PlayerData& after = UserDataManager::Instance()->Player();
    EXPECT_EQ(after.FishingPoint(), points - NEW_ROD_PRICE);
    EXPECT_TRUE(after.HasRod(NEW_ROD));
    EXPECT_EQ(after.ActiveRodId(), NEW_ROD);
    const UserData saved = UserData::CreateFromJson(c.world.Store().GetString("UserData"));
    EXPECT_EQ(saved.Player().ActiveRodId(), NEW_ROD) << "the purchase and the choice are saved";
    EXPECT_EQ(saved.Player().FishingPoint(), points - NEW_ROD_PRICE);
    EXPECT_EQ(groups.ActiveGroup(), ui.rodShop.Get()) << "back on the list";
    EXPECT_TRUE(rodCell->IsSoldout());

    // The next match: the new rod is in hand.
    auto& statics = FishingResourceLoader::Statics::Of(c.world);
    statics.eventId = STREAM_MORNING;
    statics.maxMember = 1;
    LobbyScene::Instance()->GoToFishingScene();
    ASSERT_TRUE(RunUntil([&] { return c.FadedIn() && RodInHand(c) != 0; }, 6000)) << c.ErrorText();
    EXPECT_EQ(RodInHand(c), NEW_ROD);
    EXPECT_EQ(c.Errors() - c.Errors(UNBUILT_SCREEN) - c.Errors("no loaded bank holds it"), 0) << c.ErrorText();
}

} // namespace
