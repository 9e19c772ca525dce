#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/avatar/Avatar.h"
#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/AvatarManager.h"
#include "game/avatar/AvatarView.h"
#include "game/fishing/player/FishingPlayerHead.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/userdata/UserData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/guidance/ceremony/FishingCeremonyRankingBoard.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/matching/LobbyMatchingStateMachine.h"
#include "game/lobby/matching/LobbyRoomMemberProperties.h"
#include "game/lobby/menu/LobbyFishingAreaSelectState.h"
#include "game/lobby/menu/LobbyFishingMapSelect.h"
#include "game/lobby/rooms/LobbyRoomDetail.h"
#include "game/lobby/rooms/LobbyRoomDetailAvatar.h"
#include "game/lobby/shop/AvatarShop.h"
#include "game/lobby/shop/AvatarShopConfirm.h"
#include "game/lobby/shop/LobbyShopSwipeListCell.h"
#include "game/lobby/shop/LobbyShopSwipeListWindow.h"
#include "game/lobby/shop/Shop.h"
#include "game/lobby/shop/ShopPurchaseWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/scenarios/ScenarioPointer.h"

// A player buys a cover in the avatar shop with the controller (one still
// locked at its rank, which the shop sells all the same), puts it on and saves
// it. Then two lobbies of the in-process hub enter a competition's room from
// the globe: the other player reads the cover in the "Avatar Settings" the
// buyer published on joining and sees it on the buyer's stand in the room
// detail, then on the buyer's head in the match; both ranking boards, from the
// start of fishing to the ceremony, show the buyer's picture taken of that
// cover and the other player's picture of its own.

namespace {

using namespace FishingMatchTest;
using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;
using FishingState = FishingManager::FishingState;

constexpr int BOUGHT_SHOP_ITEM = 102;
constexpr int BOUGHT_COVER = 100003;  // 3000 points, locked below rank 3
constexpr int BOUGHT_COVER_PRICE = 3000;
constexpr int POINTS = 4000;
/// The estuary's competition, open from rank 2: below the cover's rank.
constexpr int COMPETITION = 401;
constexpr int LEVEL = 2;
/// Seconds of competition left once both players fish.
constexpr int FISHING_SECONDS = 5;

class AvatarItemScenario : public MatchFixture {
protected:
    /// A player who has fished before: the counters' hints were read on earlier days.
    Client& AddPlayer(int level) {
        Client& c = Add();
        c.world.MakeCurrent();
        PlayerData& player = UserDataManager::Instance()->Player();
        player.SetTutorialStep(MorvConstants::TUTORIAL_FINISH);
        player.SetLevel(level);
        for (int group = 1; group <= 5; ++group) player.ShownAnnotationGroup(group);
        player.IsUnlockCompetitionSelect(true);
        return c;
    }
    bool InLobbyMenu(Client& c) {
        c.world.MakeCurrent();
        if (c.Active() != "Lobby" || !LobbyManager::HasInstance() || !LobbyManager::Instance()->StateMachine()) return false;
        return LobbyManager::Instance()->StateMachine()->CurrentStateValue() == S::FishingMapSelect && Front(c, "FishingMapSelect");
    }
    void OpenLobby(Client& c) {
        c.world.MakeCurrent();
        c.world.LoadScene("Lobby");
    }
    static S LobbyNow() { return *LobbyManager::Instance()->StateMachine()->CurrentStateValue(); }
    static UIGroup* ActiveGroup() { return UIManager::Instance()->ActiveGroup(); }
    static const Engine::SceneObject& Child(const Engine::Component& window, const char* name) {
        return window.GetTransform().Find(name)->Owner();
    }
    static LobbyShopSwipeListCell* CellOf(LobbyShopSwipeListWindow& list, int shopItemId) {
        for (const auto& cell : list.itemListCell)
            if (cell && cell->Owner().ActiveSelf() && cell->Item() && cell->Item()->id == shopItemId) return cell.Get();
        return nullptr;
    }

    static bool Front(Client& c, const char* windowName) {
        c.world.MakeCurrent();
        const UIManager* ui = UIManager::Existing();
        return ui && ui->ActiveGroup() && ui->ActiveGroup()->Owner().Name() == windowName && !ui->IsTransitioning();
    }
    static LobbyFishingAreaSelectState& Area(Client& c) {
        c.world.MakeCurrent();
        return *LobbyManager::Instance()->StateMachine()->fishingAreaSelectState;
    }
    /// The globe, its competition symbol, the competition from the list: the lobby looks for its room.
    void EnterCompetitionRoom(Client& c) {
        c.world.MakeCurrent();
        LobbyUIManager::Instance()->fishingMapSelecct->OnSelectMap();
        ASSERT_TRUE(RunUntil([&] { return Front(c, "LocationSelect"); }, 600));
        Step(30);
        Area(c).OnSubmitCompetitionSymbol();
        ASSERT_TRUE(RunUntil([&] { return Front(c, "CompetitionSelect"); }, 600));
        Area(c).OnSelectCompetition(COMPETITION);
        ASSERT_TRUE(RunUntil([&] {
            const auto state = Area(c).MatchingStateMachine().CurrentStateValue();
            return c.Service().InRoom() && state == LobbyMatchingStateMachine::MatchingState::TimedMatching;
        }, 60 * 20)) << c.ErrorText();
    }
    /// That member's avatar standing in this world's room detail, once built there.
    static Avatar* StandingInRoom(Client& c, int actor) {
        c.world.MakeCurrent();
        const LobbyRoomDetail* detail = LobbyUIManager::Instance()->roomDetail.Get();
        if (!detail) return nullptr;
        for (const auto& slot : detail->playerAvatarList)
            if (slot && slot->Id() == actor && slot->IsGenerated() && slot->Owner().ActiveInHierarchy())
                return AvatarManager::Instance()->GetAvatar(actor);
        return nullptr;
    }

    /// The cover that avatar wears: the item id its model was made for (0: none).
    static int WornCover(Avatar* avatar) {
        AvatarView* view = avatar ? avatar->View() : nullptr;
        Engine::SceneObject* cover = view ? view->Cover() : nullptr;
        if (!cover) return 0;
        const std::string prefix = "Cover";
        const std::string& name = cover->Name();
        return name.rfind(prefix, 0) == 0 ? std::atoi(name.c_str() + prefix.size()) : 0;
    }
    static Engine::Renderer* CoverRenderer(Avatar* avatar) {
        Engine::SceneObject* cover = avatar && avatar->View() ? avatar->View()->Cover() : nullptr;
        return cover ? cover->GetComponentInChildren<Engine::Renderer>() : nullptr;
    }
    /// What this world's player sees through its headset: the renderers its camera drew last.
    static std::vector<Engine::Renderer*> Seen(Client& c) {
        c.world.MakeCurrent();
        CameraManager* rig = CameraManager::Instance();
        Engine::Camera* camera = rig && rig->cameraTransform ? rig->cameraTransform->Owner().GetComponent<Engine::Camera>() : nullptr;
        return camera ? camera->RenderedRenderers() : std::vector<Engine::Renderer*>{};
    }
    static bool Contains(const std::vector<Engine::Renderer*>& drawn, const Engine::Renderer* renderer) {
        return renderer && std::find(drawn.begin(), drawn.end(), renderer) != drawn.end();
    }
    FishingPlayer* ReadyPlayer(Client& c, int actor) {
        FishingManager* m = c.Manager();
        if (!m || !c.FadedIn()) return nullptr;
        for (FishingPlayer* p : m->GetPlayerList())
            if (p->Id() == actor && p->IsReady()) return p;
        return nullptr;
    }
    /// That player's avatar as this world built it for the player's seat (the head's, the board's).
    static Avatar* SeatAvatar(Client& c, const FishingPlayer& player) {
        c.world.MakeCurrent();
        return AvatarManager::HasInstance() ? AvatarManager::Instance()->GetAvatar(player.Index()) : nullptr;
    }

    /// This world's ranking board: each player's column shows the picture of that player's avatar, which wears
    /// the cover given for it, and was taken of that avatar alone.
    void ExpectPictures(Client& c, const std::vector<std::pair<int, int>>& coverOf) {
        c.world.MakeCurrent();
        FishingCeremonyRankingBoard* board = FishingUIManager::Instance()->GetRankingBoard();
        ASSERT_TRUE(board);
        std::vector<Avatar*> pictured;
        for (const auto& [actor, cover] : coverOf) {
            SCOPED_TRACE("player " + std::to_string(actor));
            FishingPlayer* p = c.Manager()->GetPlayer(actor);
            ASSERT_TRUE(p);
            ASSERT_GE(p->GetRank(), 1);
            ASSERT_LE(p->GetRank(), static_cast<int>(board->columns.size()));
            FishingCeremonyRankingBoardColumn* column = board->columns[static_cast<size_t>(p->GetRank() - 1)].Get();
            ASSERT_TRUE(column && column->avatarImage);
            EXPECT_TRUE(column->Owner().ActiveInHierarchy()) << "the column is shown";
            Avatar* avatar = SeatAvatar(c, *p);
            ASSERT_TRUE(avatar && avatar->SnapshotTexture() && avatar->snapshotCamera);
            EXPECT_EQ(column->avatarImage->texture, avatar->SnapshotTexture()) << "the player's own picture";
            EXPECT_EQ(WornCover(avatar), cover);
            EXPECT_TRUE(Contains(avatar->snapshotCamera->RenderedRenderers(), CoverRenderer(avatar))) << "the picture was taken of that cover";
            pictured.push_back(avatar);
        }
        for (Avatar* a : pictured)
            for (Avatar* b : pictured)
                if (a != b) {
                    EXPECT_FALSE(Contains(a->snapshotCamera->RenderedRenderers(), CoverRenderer(b))) << "one player per picture";
                }
    }

};

TEST_F(AvatarItemScenario, ABoughtCoverIsWornInTheNextRoomAndOnTheCeremonyBoard) {
    Client& buyer = AddPlayer(LEVEL);
    Client& other = AddPlayer(LEVEL);
    buyer.world.MakeCurrent();
    UserDataManager::Instance()->Player().SetFishingPoint(POINTS);
    OpenLobby(buyer);
    OpenLobby(other);
    ASSERT_TRUE(RunUntil([&] { return InLobbyMenu(buyer) && InLobbyMenu(other); }, 3000)) << buyer.ErrorText() << other.ErrorText();

    // The shop counter, the avatar shop, three swipes to the last page, the locked cover, buy, OK.
    buyer.world.MakeCurrent();
    LobbyManager::Instance()->StateMachine()->ChangeState(S::Shop);
    buyer.world.RunFrames(60);
    buyer.world.MakeCurrent();
    LobbyUIManager& ui = *LobbyUIManager::Instance();
    ASSERT_EQ(ActiveGroup(), ui.shop.Get());
    ScenarioPointer::PointAndClick(buyer.world, Child(*ui.shop, "AvatarButton"));
    ASSERT_EQ(LobbyNow(), S::AvatarShop);
    ASSERT_EQ(ActiveGroup(), ui.avatarShop.Get());
    LobbyShopSwipeListWindow& list = *ui.avatarShop->listWindow;
    for (int swipes = 0; !CellOf(list, BOUGHT_SHOP_ITEM) && swipes < 5; ++swipes) {
        ScenarioPointer::Swipe(buyer.world, true);
        buyer.world.RunFrames(60);
        buyer.world.MakeCurrent();
    }
    LobbyShopSwipeListCell* cell = CellOf(list, BOUGHT_SHOP_ITEM);
    ASSERT_TRUE(cell) << "the cover is on the shop's last page";
    EXPECT_TRUE(cell->LockShown()) << "rank 2 has not unlocked it";
    ScenarioPointer::PointAndClick(buyer.world, cell->Owner());
    ASSERT_EQ(ActiveGroup(), ui.avatarShopConfirm.Get());
    ScenarioPointer::PointAndClick(buyer.world, Child(*ui.avatarShopConfirm, "BuyButton"));
    ASSERT_EQ(ActiveGroup(), ui.shopPurchaseWidnow.Get());
    ScenarioPointer::PointAndClick(buyer.world, Child(*ui.shopPurchaseWidnow, "OkButton"));
    EXPECT_EQ(LobbyNow(), S::AvatarShop);
    PlayerData& player = UserDataManager::Instance()->Player();
    EXPECT_EQ(player.FishingPoint(), POINTS - BOUGHT_COVER_PRICE);
    ASSERT_TRUE(player.AvatarItemPurchased(BOUGHT_COVER));
    const AvatarSettingsData before = player.AvatarSettings();
    ASSERT_NE(before.coverId, BOUGHT_COVER) << "bought, not yet worn";

    // On with it, as the customisation screen's item selection does: the page's previews, the try, the
    // confirmation, and the save when the selection closes.
    AvatarCustomizer& customizer = *AvatarCustomizer::Instance();
    Avatar* own = customizer.TargetAvatar();
    ASSERT_TRUE(own) << "the lobby built the local avatar before the customiser";
    bool loaded = false;
    customizer.LoadPreviewableItems({BOUGHT_COVER}, [&loaded] { loaded = true; });
    ASSERT_TRUE(RunUntil([&] { return loaded; }, 600));
    buyer.world.MakeCurrent();
    customizer.SwapAvatarItem(BOUGHT_COVER);
    customizer.SetCurrentAsBase();
    customizer.SaveBase();
    EXPECT_EQ(WornCover(own), BOUGHT_COVER);
    const UserData saved = UserData::CreateFromJson(buyer.world.Store().GetString("UserData"));
    EXPECT_EQ(saved.Player().AvatarSettings().coverId, BOUGHT_COVER) << "the worn cover is saved";
    EXPECT_EQ(saved.Player().AvatarSettings().handsId, before.handsId) << "a cover alone changes no hands";
    EXPECT_TRUE(saved.Player().AvatarItemPurchased(BOUGHT_COVER));
    EXPECT_EQ(saved.Player().FishingPoint(), POINTS - BOUGHT_COVER_PRICE);
    LobbyManager::Instance()->StateMachine()->ChangeState(S::FishingMapSelect);
    ASSERT_TRUE(RunUntil([&] { return InLobbyMenu(buyer); }, 600));

    // Both enter the competition's room from the globe: the buyer makes it, the other finds it.
    EnterCompetitionRoom(buyer);
    EnterCompetitionRoom(other);
    ASSERT_EQ(buyer.Service().CurrentRoom()->PlayerCount(), 2);
    const int buyerActor = buyer.Service().LocalActorId();
    const int otherActor = other.Service().LocalActorId();
    other.world.MakeCurrent();
    const Platform::RoomMember* published = other.Service().FindMember(buyerActor);
    ASSERT_TRUE(published);
    const std::optional<std::string> settings = LobbyRoomMemberProperties::AvatarSettings(*published);
    ASSERT_TRUE(settings) << "the buyer published its avatar on joining";
    EXPECT_EQ(AvatarManager::ReadPeerAvatarSettings(*settings).coverId, BOUGHT_COVER) << "the room reads the cover the buyer wears";
    ASSERT_TRUE(RunUntil([&] { return StandingInRoom(other, buyerActor) != nullptr; }, 600)) << other.ErrorText();
    Avatar* buyerInRoom = StandingInRoom(other, buyerActor);
    EXPECT_EQ(WornCover(buyerInRoom), BOUGHT_COVER) << "the buyer stands in the room detail in the bought cover";
    Step(2);
    EXPECT_TRUE(Contains(Seen(other), CoverRenderer(buyerInRoom))) << "the other player's headset shows it on the stand";

    // The room's wait ends and both leave for the match.
    // The other player sees the cover on the buyer's head, through its own headset.
    ASSERT_TRUE(RunUntil([&] { return ReadyPlayer(other, buyerActor) && ReadyPlayer(buyer, otherActor) && ReadyPlayer(buyer, buyerActor) &&
                                      ReadyPlayer(other, otherActor); }, 60 * 120))
        << buyer.ErrorText() << other.ErrorText();
    EXPECT_EQ(FishingResourceLoader::Statics::Of(other.world).eventId, COMPETITION);
    FishingPlayer* buyerThere = ReadyPlayer(other, buyerActor);
    ASSERT_TRUE(buyerThere->Head() && buyerThere->Head()->avatarGenerated) << "a ready player has its head dressed";
    Avatar* buyerSeen = SeatAvatar(other, *buyerThere);
    ASSERT_TRUE(buyerSeen);
    EXPECT_EQ(WornCover(buyerSeen), BOUGHT_COVER);
    EXPECT_EQ(buyerSeen->CacheTransform().Parent(), &buyerThere->Head()->GetTransform()) << "the avatar is the head's";
    Step(2);
    EXPECT_TRUE(Contains(Seen(other), CoverRenderer(buyerSeen))) << "the other player's headset shows the buyer's cover";

    // A short competition to its ceremony.
    ASSERT_TRUE(RunUntil([&] {
        for (auto& c : clients)
            if (!c->Manager() || c->Manager()->State() != FishingState::Fishing) return false;
        return true;
    }, 6000));
    for (Client* c : {&buyer, &other}) {
        SCOPED_TRACE(c == &buyer ? "the buyer's board as fishing starts" : "the other's board as fishing starts");
        ExpectPictures(*c, {{buyerActor, BOUGHT_COVER}, {otherActor, before.coverId}});
    }
    ShortenCeremonyPauses();
    buyer.world.MakeCurrent();
    SetEventTime(static_cast<int>(std::ceil(buyer.Manager()->EventElapsedTime())) + FISHING_SECONDS);
    ASSERT_TRUE(RunUntil([&] {
        for (auto& c : clients)
            if (!c->Manager() || c->Manager()->State() != FishingState::Ceremony) return false;
        return true;
    }, 60 * (FISHING_SECONDS + 60)))
        << buyer.ErrorText() << other.ErrorText();

    // The ceremony stands the board up at the podium.
    const auto boardUp = [&](Client& c) {
        c.world.MakeCurrent();
        FishingCeremonyRankingBoard* board = FishingUIManager::Instance()->GetRankingBoard();
        return board && board->Owner().ActiveInHierarchy();
    };
    ASSERT_TRUE(RunUntil([&] { return boardUp(buyer) && boardUp(other); }, 60 * 30)) << buyer.ErrorText() << other.ErrorText();

    for (Client* c : {&buyer, &other}) {
        SCOPED_TRACE(c == &buyer ? "the buyer's board at the ceremony" : "the other's board at the ceremony");
        ExpectPictures(*c, {{buyerActor, BOUGHT_COVER}, {otherActor, before.coverId}});
        EXPECT_EQ(c->Errors(), 0) << c->ErrorText();
    }
}

} // namespace
