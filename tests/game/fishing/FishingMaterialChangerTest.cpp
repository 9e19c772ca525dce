/*
 * Puts a boat with a FishingMaterialChanger on it into real rooms and checks which material its
 * renderer ends up with. RegisterBoat gives each world a template whose materials are named after
 * their seats, so MaterialOf can compare plain names. A seat comes from the owner's fishing index
 * property, which must be set before the boat is created. The tests cover a hub room of three, an
 * offline room where no index is set, and a boat that has no seat materials.
 */
#include "game/fishing/match/FishingMaterialChanger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/MorvConstants.h"
#include "platform/engine/Console.h"
#include "platform/rooms/NetworkObjectView.h"
#include "tests/game/foundation/room/RoomGameTestSupport.h"

using namespace ZUNT::VR::Morv;
using RoomGameTest::HubRoom;
using RoomGameTest::Player;

namespace {

/// A networked boat whose template holds one material per seat, named "Seat<n>",
/// for the first `seats` seats.
void RegisterBoat(Engine::World& world, int seats) {
    // The count is captured by value because the template runs later, when a boat is created,
    // after this function has returned.
    world.resources.RegisterTemplate("Prefabs/Player/Boat", [seats](Engine::World& w) {
        Engine::SceneObject* boat = w.CreateObject("Boat");
        auto* renderer = boat->AddComponent<Engine::MeshRenderer>();
        auto authored = Engine::Material::Create("Morv/Stage");
        authored->name = "Authored";
        renderer->SetSharedMaterial(authored);
        auto* changer = boat->AddComponent<FishingMaterialChanger>();
        changer->targetRenderer = renderer;
        for (int seat = 0; seat < seats; ++seat) {
            auto material = Engine::Material::Create("Morv/Stage");
            material->name = "Seat" + std::to_string(seat);
            // One container per seat, here with a single material, so the position in the list is
            // the seat number.
            changer->materialContainers.push_back({{material}});
        }
        return boat;
    });
}

std::string MaterialOf(const Engine::SceneObject& boat) {
    auto material = boat.GetComponent<Engine::Renderer>()->SharedMaterial();
    return material ? material->name : "none";
}

// Every client dresses every player's boat in its owner's seat materials.
TEST(FishingMaterialChanger, EveryCopyWearsItsOwnersSeat) {
    HubRoom room;
    ASSERT_TRUE(room.Form(3));
    // Deliberately not the joining order: the first player must show Seat4, the second Seat0 and
    // the third Seat2, so a changer that used the order of joining would fail.
    const int seats[] = {4, 0, 2};
    for (size_t i = 0; i < room.players.size(); ++i) {
        Player& player = *room.players[i];
        RegisterBoat(player.world, 6);
        player.world.MakeCurrent();
        player.Matching().SetPlayerCustomProperty(MorvConstants::PLAYER_CUSTOMPROPERTY_FISHING_INDEX_KEY, seats[i]);
    }
    // Gives the seat properties time to reach the other clients before the boats appear.
    room.Step(5);
    std::vector<int> views;
    for (auto& player : room.players) {
        player->world.MakeCurrent();
        Engine::SceneObject* boat = player->Matching().CreateNetworkPlayer("Boat");
        ASSERT_NE(boat, nullptr);
        // The view id finds the same boat on every client, where each world holds its own copy.
        views.push_back(boat->GetComponent<FishingMaterialChanger>()->ViewId());
    }
    room.Step(5);
    for (auto& player : room.players) {
        player->world.MakeCurrent();
        for (size_t owner = 0; owner < views.size(); ++owner) {
            SCOPED_TRACE("owner " + std::to_string(owner + 1));
            Platform::NetworkObjectView* copy = player->Service().FindView(views[owner]);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(MaterialOf(copy->Owner()), "Seat" + std::to_string(seats[owner]));
        }
    }
}

TEST(FishingMaterialChanger, TheOfflinePlayerSitsInSeatZero) {
    Player player(1);
    RegisterBoat(player.world, 6);
    player.Matching().EnableOfflineMode();
    player.Matching().CreateRoom("Debug");
    player.world.RunFrames(2);
    Engine::SceneObject* boat = player.Matching().CreateNetworkPlayer("Boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(MaterialOf(*boat), "Seat0");
    EXPECT_TRUE(boat->GetComponent<Engine::Renderer>()->IsOwnMaterial(0));
}

TEST(FishingMaterialChanger, ASeatWithoutMaterialsKeepsTheAuthoredLook) {
    Player player(1);
    // With no containers at all, even seat 0 has no entry, and the authored material must stay.
    RegisterBoat(player.world, 0);
    Engine::ConsoleCapture log(player.world.console);
    player.Matching().EnableOfflineMode();
    player.Matching().CreateRoom("Debug");
    player.world.RunFrames(2);
    Engine::SceneObject* boat = player.Matching().CreateNetworkPlayer("Boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(MaterialOf(*boat), "Authored");
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning, "has no materials for seat 0"), 1);
}

} // namespace
