// The player's parts: arriving in any order, a peer's avatar text, and six
// players on the hub seeing each other's heads and hands move.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/avatar/AvatarManager.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/player/FishingPlayerEmptyHand.h"
#include "game/fishing/player/FishingPlayerRodHand.h"
#include "game/fishing/player/FishingPlayerHead.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/tackle/FishingRod.h"
#include "platform/engine/Transform.h"
#include "platform/vr/VrService.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"

using namespace FishingMatchTest;
using ZUNT::VR::Morv::FishingManager;
using ZUNT::VR::Morv::FishingPlayerHead;
using ZUNT::VR::Morv::FishingPlayerPart;
using ZUNT::VR::Morv::FishingPlayerRodHand;
using Kind = FishingPlayerPart::Kind;
using Platform::RoomValue;

namespace {

// The first three characters of the format are cut off and the player root takes their place. A
// format shorter than that makes substr throw std::out_of_range.
std::string PartTemplate(std::string_view format) {
    return std::string(FishingManager::TEMPLATE_PATH_PLAYER_ROOT) + std::string(format.substr(3));
}

/// One offline client of the game (its templates those of the game), no match running.
struct OfflineParts : ::testing::Test {
    Client client{7};
    // Offline mode is switched on before the join, and the world is stepped before the check so
    // that the join can complete. The check is fatal: without a room the test body doesn't run.
    void SetUp() override {
        client.world.MakeCurrent();
        client.matching->EnableOfflineMode();
        client.Service().JoinOrCreateRoom("Debug", Platform::RoomOptions{});
        client.world.Step();
        ASSERT_TRUE(client.Service().InRoom());
    }
    Engine::SceneObject* Make(std::string_view format, RoomValue data = nullptr) {
        client.world.MakeCurrent();
        return client.Service().Instantiate(PartTemplate(format), Engine::Vector3(0.0f), Engine::IdentityRotation(), 0,
                                            std::move(data));
    }
    // Gives each kind its creation data: one text for the head, one number for the rod, two for
    // the hook rig, none for the hands and the drone. A value outside the enum falls through to
    // null, which the ordering test asserts against.
    Engine::SceneObject* MakePart(Kind kind) {
        switch (kind) {
            case Kind::Head: return Make(FishingManager::HEAD_TEMPLATE, RoomValue::array({"{}"}));
            case Kind::RodHand: return Make(FishingManager::ROD_RIGHT_HAND_TEMPLATE);
            case Kind::EmptyHand: return Make(FishingManager::EMPTY_LEFT_HAND_TEMPLATE);
            case Kind::Rod: return Make(FishingManager::ROD_TEMPLATE, RoomValue::array({10000}));
            case Kind::HookRig: return Make(FishingManager::HOOK_RIG_TEMPLATE, RoomValue::array({1001, 10000}));
            case Kind::Drone: return Make(FishingManager::DRONE_TEMPLATE);
        }
        return nullptr;
    }
};

struct ArrivalOrder {
    const char* name;
    /// -1 stands for the player itself.
    std::vector<int> order;
};

class PartsInAnyOrder : public OfflineParts, public ::testing::WithParamInterface<ArrivalOrder> {};

// Makes one object per entry and steps the world after each, so every arrival gets a frame in
// which the player could wrongly become ready. In RodBeforeHand part 3 spends a frame without a
// player; the player comes second and has to take in that earlier part as well as the five later
// ones.
TEST_P(PartsInAnyOrder, ThePlayerGetsReadyOnceAllAreDressed) {
    FishingPlayer* player = nullptr;
    for (int step : GetParam().order) {
        if (step < 0) {
            player = Make(FishingManager::PLAYER_TEMPLATE)->GetComponent<FishingPlayer>();
        } else {
            ASSERT_NE(MakePart(static_cast<Kind>(step)), nullptr);
        }
        client.world.Step();
        if (player) {
            // Comparing with the last entry by value works because no number occurs twice in an
            // order. On the last entry itself either answer passes, since getting ready may take
            // more frames.
            EXPECT_FALSE(player->IsReady() && step != GetParam().order.back()) << "ready before the last part";
        }
    }
    ASSERT_NE(player, nullptr);
    // Readiness may trail the last arrival by up to 30 frames. The assertion after the loop has to
    // be fatal, because the checks below dereference every part.
    for (int f = 0; f < 30 && !player->IsReady(); ++f) client.world.Step();
    ASSERT_TRUE(player->IsReady());
    for (int k = 0; k < FishingPlayerPart::KIND_COUNT; ++k)
        EXPECT_EQ(player->GetPart(static_cast<Kind>(k))->Player(), player) << FishingPlayerPart::ToString(static_cast<Kind>(k));
    EXPECT_TRUE(player->RodHand()->tinted);
    EXPECT_TRUE(player->EmptyHand()->tinted);
    EXPECT_EQ(player->Rod()->GetTransform().Parent(), player->RodHand()->holdAnchor.Get()) << "the rod is in the rod hand";
    EXPECT_TRUE(player->StateMachine().CurrentStateValue().has_value()) << "the first state is entered";
    // 1001 is the first of the two numbers MakePart gives the hook rig, so this shows that the
    // creation data reached the part.
    EXPECT_EQ(player->GetPart(Kind::HookRig)->baitId, 1001);
}

INSTANTIATE_TEST_SUITE_P(Orders, PartsInAnyOrder,
                         ::testing::Values(ArrivalOrder{"PlayerFirst", {-1, 0, 1, 2, 3, 4, 5}},
                                           ArrivalOrder{"PlayerLast", {5, 4, 3, 2, 1, 0, -1}},
                                           ArrivalOrder{"RodBeforeHand", {3, -1, 2, 0, 5, 1, 4}},
                                           ArrivalOrder{"HeadLast", {-1, 1, 2, 3, 4, 5, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tells two kinds of bad data apart. An array of one string has the right shape, so unreadable
// text in it falls back without this error. A number, null or a second string has the wrong shape
// and logs it once. The head is created either way.
TEST_F(OfflineParts, APeersBadAvatarTextGivesTheDefaultAvatar) {
    const std::string defaultAvatar = ZUNT::VR::Morv::AvatarManager::ReadPeerAvatarSettings("").ToJSON();
    struct Case {
        const char* name;
        RoomValue data;
        int errors;
    };
    const Case cases[] = {
        {"not json", RoomValue::array({"{avatar"}), 0},
        {"no string", RoomValue::array({42}), 1},
        {"nothing", nullptr, 1},
        {"two strings", RoomValue::array({"{}", "{}"}), 1},
    };
    for (const Case& c : cases) {
        // The count runs on over the whole test, so only the difference belongs to a case: the
        // fourth starts from 2 and ends at 3.
        const int errorsBefore = client.Errors("Malformed creation data of PlayerHead");
        Engine::SceneObject* object = Make(FishingManager::HEAD_TEMPLATE, c.data);
        ASSERT_NE(object, nullptr) << c.name;
        auto* head = object->GetComponent<FishingPlayerHead>();
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->avatarSettings.ToJSON(), defaultAvatar) << c.name;
        EXPECT_EQ(client.Errors("Malformed creation data of PlayerHead") - errorsBefore, c.errors) << c.name;
    }
}

// --- six players on the hub ------------------------------------------------------------------

class SixPlayers : public MatchFixture {};

// Poses every client, lets the poses travel, then compares each player's own head and hand with
// the copies on the other five clients, 30 pairs a round. The second round starts from new poses,
// which catches copies that were placed right once and never updated.
TEST_F(SixPlayers, EachSeesTheOthersHeadsAndHandsMove) {
    FormRoom(6);
    OpenMatch(MULTI_EVENT);
    ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }, 6000));

    // Every player looks and points somewhere of its own, twice.
    std::vector<Engine::Vector3> firstHeads, firstHands;
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < clients.size(); ++i) {
            auto& vr = Platform::VrService::Of(clients[i]->world);
            // Each client gets its own angle, so copies mixed up between players don't match:
            // client 0 turns 20 degrees and client 5 turns 120, and the second round adds 90 to
            // each.
            const float turn = glm::radians(20.0f * static_cast<float>(i + 1) + 90.0f * static_cast<float>(round));
            vr.SetHeadPose(Engine::Vector3(0.1f * static_cast<float>(i), 1.5f + 0.05f * static_cast<float>(round), 0.0f),
                           glm::angleAxis(turn, Engine::Vector3(0.0f, 1.0f, 0.0f)));
            // The controller tilts by half the head's turn and about another axis, so a hand that
            // merely copied the head would show. For client 0 that is 10 degrees, then 55.
            vr.SetOrientation(glm::angleAxis(turn * 0.5f, Engine::Vector3(1.0f, 0.0f, 0.0f)));
        }
        Step(30);
        for (auto& owner : clients) {
            FishingPlayer* self = owner->Manager()->Self();
            ASSERT_TRUE(self && self->Head() && self->RodHand());
            const Engine::Transform& head = self->Head()->GetTransform();
            const Engine::Transform& hand = self->RodHand()->GetTransform();
            if (round == 0) {
                // Filled in client order, so the second round can find a player's entry by the
                // client's position in the container.
                firstHeads.push_back(head.Position());
                firstHands.push_back(hand.Rotation() * Engine::Vector3(0.0f, 0.0f, 1.0f));
            } else {
                // The poses really changed, so the copies below follow a move, not a standing start.
                const size_t i = static_cast<size_t>(&owner - &clients[0]);
                EXPECT_GT(glm::distance(head.Position(), firstHeads[i]), 0.01f);
                EXPECT_GT(glm::distance(hand.Rotation() * Engine::Vector3(0.0f, 0.0f, 1.0f), firstHands[i]), 0.01f);
            }
            for (auto& viewer : clients) {
                if (viewer == owner) continue;
                FishingPlayer* copy = viewer->Manager()->GetPlayer(self->Id());
                ASSERT_TRUE(copy && copy->Head() && copy->RodHand());
                EXPECT_LT(glm::distance(copy->Head()->GetTransform().Position(), head.Position()), 1e-3f);
                // A quaternion and its negative are the same rotation, hence the absolute value.
                // The bound of 0.9999 leaves about 1.6 degrees between the two.
                EXPECT_GT(std::abs(glm::dot(copy->Head()->GetTransform().Rotation(), head.Rotation())), 0.9999f);
                EXPECT_LT(glm::distance(copy->RodHand()->GetTransform().Position(), hand.Position()), 1e-3f);
                EXPECT_GT(std::abs(glm::dot(copy->RodHand()->GetTransform().Rotation(), hand.Rotation())), 0.9999f);
            }
        }
    }
    for (auto& c : clients) EXPECT_EQ(c->Errors(), 0) << c->ErrorText();
}

// Two clients are enough here. Their heads look 180 degrees apart, at -120 and 60, so an anchor
// turned by the wrong head would be off by half a turn.
TEST_F(SixPlayers, ARemoteMoveFacesTheWayThatPlayersHeadDoes) {
    FormRoom(2);
    OpenMatch(MULTI_EVENT);
    ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }, 6000));
    Client& mover = *clients[1];
    Client& viewer = *clients[0];
    // The viewer looks the other way: its own camera must not steer the mover's anchor.
    Platform::VrService::Of(viewer.world).SetHeadPose(Engine::Vector3(0.0f, 1.5f, 0.0f),
                                                      glm::angleAxis(glm::radians(-120.0f), Engine::Vector3(0.0f, 1.0f, 0.0f)));
    Platform::VrService::Of(mover.world).SetHeadPose(Engine::Vector3(0.0f, 1.5f, 0.0f),
                                                     glm::angleAxis(glm::radians(60.0f), Engine::Vector3(0.0f, 1.0f, 0.0f)));
    // The mover's head pose has to reach the viewer's copy first, because the anchor is compared
    // with that copy's yaw.
    Step(30);
    const int moverId = mover.Manager()->Self()->Id();
    FishingPlayer* copy = viewer.Manager()->GetPlayer(moverId);
    ASSERT_TRUE(copy && copy->Head());
    viewer.world.MakeCurrent();
    const Engine::Vector3 target(3.0f, 0.0f, 2.0f);
    // Called straight on the viewer's copy, with no step before the checks, so the anchor has to
    // be moved and turned within the call itself.
    copy->UpdatePositionOnlyPlayer(target);
    Engine::Transform* anchor = ZUNT::VR::Morv::FishingEnvironment::Instance()->GetPlayerPositionAnchor(copy->Index());
    ASSERT_NE(anchor, nullptr);
    EXPECT_LT(glm::distance(anchor->Position(), target), 1e-4f);
    const float headYaw = copy->Head()->GetTransform().EulerAngles().y;
    EXPECT_NEAR(anchor->EulerAngles().y, headYaw, 0.01f);
}

} // namespace
