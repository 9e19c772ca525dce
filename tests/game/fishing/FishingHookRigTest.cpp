/*
 * Throws the hook rig through the simulated physics of a running game and checks where it comes
 * down, which state it is left in and how float, hook and bait hang from it. The single-game tests
 * mostly go through Throw, which casts, steps the world until the cast's callback fires and
 * returns what it reported; Catch then brings the lure back to the rod for the next throw. The
 * two-client tests hold the same player's rig in two worlds, where the owner's is simulated and
 * the copy follows its updates. Those tests make a client's world current before acting on its
 * objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Layers.h"
#include "game/fishing/player/FishingPlayerRodHand.h"
#include "game/fishing/tackle/FishingBait.h"
#include "game/fishing/tackle/FishingFloat.h"
#include "game/fishing/tackle/FishingHook.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/game/fishing/FishingTackleTestSupport.h"

using namespace FishingTackleTest;
using Engine::Vector3;
using LureState = FishingHookRig::LureState;
namespace M = Engine::Math;

namespace {

/// Where the throw starts: at the seat, about where the rod tip is, the water lying from z -13 to 57 and x -12 to 12.
const Vector3 THROW_FROM{-7.5f, 1.5f, 1.0f};

// What one throw reported. The success value stays empty when the callback never came, so it must
// be tested before it is dereferenced.
struct Landing {
    std::optional<bool> success;
    Vector3 position{0.0f};
    int frames = 0;
};

/// Throws the rig and steps until it reports (at most 10 s).
Landing Throw(Game& game, const Vector3& from, const Vector3& force) {
    Landing landing;
    FishingHookRig* rig = game.Rig();
    // The position is taken inside the callback, at the moment of the report. A failed throw sends
    // the lure back to the rod, so a later read could give that place instead of where it failed.
    rig->Cast(from, force, [&](bool ok) {
        landing.success = ok;
        landing.position = game.Rig()->GetTransform().Position();
    });
    // The limit counts frames, not time: 900 steps are 10 s at 90 frames a second and 30 s at 30.
    // A cast that reports before the first step leaves the count at 0.
    while (!landing.success && landing.frames < 10 * 90) {
        game.world.Step();
        ++landing.frames;
    }
    return landing;
}

class FishingHookRigCast : public ::testing::Test {
protected:
    // A failed Open ends the set-up, and GoogleTest then skips the test body. The 30 frames give
    // the hanging tackle time to settle before the first throw.
    void SetUp() override {
        ASSERT_TRUE(game.Open()) << game.ErrorText();
        game.world.RunFrames(30);
    }
    Game game;
};

TEST_F(FishingHookRigCast, ATableOfThrowsLandsOnTheWaterOrFails) {
    // An upward force of 200 gives 4 m/s, as the arc test below reckons, so the gentle throw
    // leaves at 4 m/s up and 8 m/s ahead. From a height of 1.5 it stays up about 1.1 s and comes
    // down near z 9.8, inside the range of 6 to 11. Rows without sideways force must keep the
    // starting x of -7.5 to within 0.1.
    const struct {
        const char* label;
        Vector3 force;
        bool lands;
        float minX, maxX, minZ, maxZ;
    } cases[] = {
        {"gentle, ahead", {0.0f, 200.0f, 400.0f}, true, -7.6f, -7.4f, 6.0f, 11.0f},
        {"strong, ahead", {0.0f, 300.0f, 700.0f}, true, -7.6f, -7.4f, 15.0f, 25.0f},
        {"no force: straight down onto the bank before the water", {0.0f, 0.0f, 0.0f}, false, -7.55f, -7.45f, 0.95f, 1.05f},
        {"off the water, over the left bank", {-500.0f, 250.0f, 0.0f}, false, -30.0f, -12.0f, 0.5f, 1.5f},
        {"behind the player, over the back bank", {0.0f, 300.0f, -700.0f}, false, -7.6f, -7.4f, -30.0f, -13.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Landing landing = Throw(game, THROW_FROM, c.force);
        // This has to stop the test, because the next line dereferences the result.
        ASSERT_TRUE(landing.success) << "the throw reports";
        EXPECT_EQ(*landing.success, c.lands);
        FishingHookRig* rig = game.Rig();
        if (c.lands) {
            // Exact equality holds only because landing sets the height; a body merely stopped by
            // a physics step would usually lie a little off zero.
            EXPECT_EQ(landing.position.y, 0.0f) << "put back on the surface";
            EXPECT_GE(landing.position.x, c.minX);
            EXPECT_LE(landing.position.x, c.maxX);
            EXPECT_GE(landing.position.z, c.minZ);
            EXPECT_LE(landing.position.z, c.maxZ);
            EXPECT_EQ(rig->state, LureState::Casted) << "the player's states move it on";
            // The double negative demands that the body is kinematic, so physics no longer moves
            // it.
            EXPECT_FALSE(rig->flightBody->IsKinematic() == false) << "the flight has stopped";
        } else {
            // It failed where it fell below the water's height, away from any water.
            EXPECT_GE(landing.position.x, c.minX);
            EXPECT_LE(landing.position.x, c.maxX);
            // Both checks come before Catch is called, so it is the failed throw itself that must
            // have put the lure back and joined the float to the rod again.
            EXPECT_EQ(rig->state, LureState::Idle) << "the lure is back at the rod";
            EXPECT_TRUE(rig->floatJoint->ConnectedBody() == game.Rod()->CacheRigidBody());
        }
        // The next throw starts from the rod again.
        rig->Catch();
        game.world.RunFrames(10);
    }
    EXPECT_EQ(game.Errors(), 0) << game.ErrorText();
}

TEST_F(FishingHookRigCast, AStrongerThrowFliesFartherAndTheStateFollowsTheFlight) {
    FishingHookRig* rig = game.Rig();
    const Landing near = Throw(game, THROW_FROM, {0.0f, 200.0f, 300.0f});
    rig->Catch();
    game.world.RunFrames(5);
    std::vector<LureState> seen;
    // This cast does not go through Throw, because the height has to be sampled after each step.
    // The empty callback ignores the report.
    rig->Cast(THROW_FROM, {0.0f, 200.0f, 600.0f}, [](bool) {});
    EXPECT_EQ(rig->state, LureState::Casted);
    EXPECT_FALSE(rig->floatRigidbody->IsKinematic() == false) << "the float rides the rig in flight";
    float highest = 0.0f;
    // Sampling ends when the rig leaves the Casted state or comes down to the water's height; 300
    // steps are the limit if neither happens.
    for (int i = 0; i < 300 && rig->state == LureState::Casted && rig->GetTransform().Position().y > 0.0f; ++i) {
        game.world.Step();
        highest = std::max(highest, rig->GetTransform().Position().y);
    }
    // 4 m/s upward rises 0.8 m before gravity turns it.
    EXPECT_NEAR(highest, THROW_FROM.y + 16.0f / (2.0f * 9.8f), 0.1f) << "an arc, not a line";
    game.world.RunFrames(5);
    // Both throws rise equally fast and so stay up equally long, which makes the distance grow
    // with the forward force alone: roughly 6.6 m for 300 and 13.1 m for 600, well over the margin
    // of 3.
    EXPECT_GT(rig->GetTransform().Position().z, near.position.z + 3.0f);
}

TEST_F(FishingHookRigCast, TheSameThrowLandsAlikeAtAnyFrameRate) {
    const Vector3 force{40.0f, 260.0f, 520.0f};
    std::vector<Vector3> landings;
    for (float fps : {30.0f, 60.0f, 90.0f}) {
        // Each rate needs a game of its own, since the rate is given at construction; the
        // fixture's game is not used here.
        Game g(fps);
        ASSERT_TRUE(g.Open()) << fps << ": " << g.ErrorText();
        // Half a second of settling at every rate: 15, 30 or 45 frames.
        g.world.RunFrames(static_cast<int>(fps * 0.5f));
        const Landing landing = Throw(g, THROW_FROM, force);
        ASSERT_TRUE(landing.success && *landing.success) << fps;
        landings.push_back(landing.position);
    }
    // The 30 fps landing is the reference, and the other two must lie within 1 cm of it.
    for (size_t i = 1; i < landings.size(); ++i)
        EXPECT_LT(M::Distance(landings[i], landings[0]), 0.01f)
            << "at " << (i == 1 ? 60 : 90) << " fps against 30: " << landings[i].x << ", " << landings[i].z;
}

TEST_F(FishingHookRigCast, ACastProhibitedAreaFailsTheThrowAtOnce) {
    // A no-cast zone 3 m ahead of the seat, well above the water.
    Engine::SceneObject* zone = game.world.CreateObject("NoCastZone");
    zone->GetTransform().SetPosition(Vector3(-7.5f, 2.0f, 4.0f));
    auto* box = zone->AddComponent<Engine::BoxCollider>();
    // Centred on the zone, the box spans z 3.5 to 4.5 and y 0 to 4, right across the line of the
    // throw. At about 8 m/s the rig covers the 2.5 m to it in some 0.3 s and is then still about 2
    // m up, which is why the checks below expect a height above 0.5 and a z near 4.
    box->SetSize(Vector3(4.0f, 4.0f, 1.0f));
    // As a trigger the box reports the contact without pushing the rig away, so the layer alone
    // decides that the throw fails.
    box->SetTrigger(true);
    zone->SetLayer(ZUNT::VR::Layers::CastProhibitedArea);
    game.world.Step();
    const Landing landing = Throw(game, THROW_FROM, {0.0f, 150.0f, 400.0f});
    ASSERT_TRUE(landing.success);
    EXPECT_FALSE(*landing.success);
    EXPECT_GT(landing.position.y, 0.5f) << "stopped in the air, at the zone";
    EXPECT_NEAR(landing.position.z, 4.0f, 1.0f);
    EXPECT_EQ(game.Rig()->state, LureState::Idle);
}

TEST_F(FishingHookRigCast, TheLureHangsFromTheTipAndComesBackOnCatch) {
    FishingHookRig* rig = game.Rig();
    FishingRod* rod = game.Rod();
    // Measures from the float joint's anchor, turned into world space, to the rod tip. It reads
    // both places afresh at each call, so it serves for the hanging, the cast and the caught lure
    // alike.
    auto hangGap = [&] {
        const Vector3 top = rig->floatJoint->GetTransform().TransformPoint(rig->floatJoint->Anchor());
        return M::Distance(top, rod->Tip()->Position());
    };
    rig->ChangeIdleState();
    game.world.RunFrames(60);
    EXPECT_LT(hangGap(), 0.05f) << "the float hangs from the tip";
    const Vector3 hook = rig->hookRigidbody->Position();
    EXPECT_LT(hook.y, rig->floatRigidbody->Position().y) << "the hook hangs below the float";
    const Landing landing = Throw(game, THROW_FROM, {0.0f, 200.0f, 400.0f});
    ASSERT_TRUE(landing.success && *landing.success);
    // A landed lure lies metres away, so the joint can no longer be holding it to the tip.
    EXPECT_GT(hangGap(), 3.0f);
    rig->Catch();
    // The state changes within Catch itself, but the lure needs the following frames to swing back
    // under the tip.
    EXPECT_EQ(rig->state, LureState::Idle);
    game.world.RunFrames(60);
    EXPECT_LT(hangGap(), 0.05f);
}

// --- tackle -------------------------------------------------------------------------------------

TEST_F(FishingHookRigCast, ABaitOfEitherKindHangsWhereItShould) {
    FishingHookRig* rig = game.Rig();
    ZUNT::VR::Morv::FishingHook* hook = rig->Hook();
    ZUNT::VR::Morv::FishingBait* bait = rig->Bait();
    ASSERT_TRUE(hook && bait);
    // The lure comes first so that the natural bait after it has to bring the hidden hook back and
    // move the line's end from the bait to the hook.
    rig->ChangeBait(1003);  // a lure
    ASSERT_TRUE(rig->BaitMasterData());
    EXPECT_EQ(rig->BaitMasterData()->id, 1003);
    EXPECT_FALSE(hook->GetSceneObject()->ActiveSelf()) << "a lure carries its own hook";
    EXPECT_EQ(rig->hookLineConnectAnchor.Get(), bait->TopAnchor());
    EXPECT_EQ(bait->GetTransform().LocalPosition(), Vector3(0.0f));
    rig->ChangeBait(1001);  // a natural bait
    EXPECT_TRUE(hook->GetSceneObject()->ActiveSelf());
    ASSERT_TRUE(hook->TopAnchor() && hook->BottomAnchor());
    EXPECT_EQ(rig->hookLineConnectAnchor.Get(), hook->TopAnchor());
    // A natural bait hangs at the lower end of the hook, so the two are compared in world space,
    // whereas the lure above sits at its parent's origin.
    EXPECT_LT(M::Distance(bait->GetTransform().Position(), hook->BottomAnchor()->Position()), 1e-4f);
    // The same bait again keeps its model; the same rod keeps its hook.
    Engine::SceneObject* baitModel = bait->baitObject.Get();
    Engine::SceneObject* hookModel = hook->hookObject.Get();
    rig->ChangeBait(1001);
    rig->ChangeHook(hook->Id());
    // The models are compared after a step, so a replacement made during the next frame would be
    // noticed too.
    game.world.Step();
    EXPECT_EQ(bait->baitObject.Get(), baitModel);
    EXPECT_EQ(hook->hookObject.Get(), hookModel);
    // Another rod changes the hook; a direct change rebuilds it even for the same rod.
    rig->ChangeHook(10002);
    EXPECT_EQ(hook->Id(), 10002);
    Engine::SceneObject* other = hook->hookObject.Get();
    EXPECT_NE(other, hookModel);
    hook->Change(10002);
    game.world.Step();
    EXPECT_NE(hook->hookObject.Get(), other);
    // Hiding the lure hides float, hook, bait and the short line; showing a natural bait shows them again.
    rig->HideLure();
    EXPECT_FALSE(rig->FloatHolder()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(bait->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(rig->floatToHookLineRenderer->IsEnabled());
    rig->ShowLure();
    EXPECT_TRUE(rig->FloatHolder()->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(hook->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(rig->floatToHookLineRenderer->IsEnabled());
    EXPECT_EQ(game.Errors(), 0) << game.ErrorText();
}

TEST_F(FishingHookRigCast, AtSplashDownTheFloatDipsAndBouncesBack) {
    FishingHookRig* rig = game.Rig();
    const Landing landing = Throw(game, THROW_FROM, {0.0f, 200.0f, 400.0f});
    ASSERT_TRUE(landing.success && *landing.success);
    float lowest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        game.world.Step();
        // Only the model's local height is followed; the dip is a movement of the view within the
        // rig, not of the rig on the water.
        lowest = std::min(lowest, rig->view->LocalPosition().y);
    }
    // The tolerance is wide because the lowest point may fall between two frames. After Sink the
    // model rests at the bottom, so there the same depth is checked to 1e-4.
    EXPECT_NEAR(lowest, -0.2f, 0.02f);
    EXPECT_NEAR(rig->view->LocalPosition().y, rig->modelRigLocalPosition.y, 1e-4f);
    rig->Sink();
    game.world.RunFrames(30);
    EXPECT_NEAR(rig->view->LocalPosition().y, -0.2f, 1e-4f) << "a bite leaves it down";
    rig->ResetModelPosition();
    // No step runs in between, so the reset has to take effect at once.
    EXPECT_EQ(rig->view->LocalPosition(), rig->modelRigLocalPosition);
}

// --- other clients ------------------------------------------------------------------------------

using FishingMatchTest::MatchFixture;

class FishingHookRigOnTwoClients : public MatchFixture {
protected:
    /// Two clients in a free match, each showing the first client's rig.
    void SetUp() override {
        FormRoom(2);
        OpenMatch(FishingMatchTest::MULTI_EVENT);
        ASSERT_TRUE(RunUntil([&] {
            if (!AllFadedIn()) return false;
            // The id has to be set before RigOf is called, because the player is looked up by it.
            // RigOf gives null until that client has the player and its rig, which keeps the wait
            // going.
            ownerId = clients[0]->Service().LocalActorId();
            return RigOf(*clients[0]) && RigOf(*clients[1]);
        }));
        owner = RigOf(*clients[0]);
        copy = RigOf(*clients[1]);
        ASSERT_TRUE(owner->IsMine());
        ASSERT_FALSE(copy->IsMine());
    }
    // Besides looking the player up, this leaves the given client's world current, so a test that
    // then acts on the other client must switch back.
    FishingPlayer* PlayerOf(FishingMatchTest::Client& c) {
        c.world.MakeCurrent();
        FishingManager* m = c.Manager();
        return m ? m->GetPlayer(ownerId) : nullptr;
    }
    FishingHookRig* RigOf(FishingMatchTest::Client& c) {
        FishingPlayer* p = PlayerOf(c);
        return p ? dynamic_cast<FishingHookRig*>(p->GetPart(FishingPlayerPart::Kind::HookRig)) : nullptr;
    }
    /// The rig's bodies and joints that take part in this client's simulation.
    static int Simulated(const FishingHookRig& rig) {
        // The pointers are cast to their common base so that bodies and joints fit one list. A
        // missing, disabled or inactive one is not counted, so the result runs from 0 to 5.
        int n = 0;
        for (const Engine::Component* c : {static_cast<const Engine::Component*>(rig.flightBody.Get()),
                                           static_cast<const Engine::Component*>(rig.floatRigidbody.Get()),
                                           static_cast<const Engine::Component*>(rig.hookRigidbody.Get()),
                                           static_cast<const Engine::Component*>(rig.floatJoint.Get()),
                                           static_cast<const Engine::Component*>(rig.hookJoint.Get())})
            if (c && c->IsActiveAndEnabled()) ++n;
        return n;
    }

    // The first client's actor id, and that player's rig as it exists in each of the two worlds.
    // The fixture only borrows the rigs.
    int ownerId = 0;
    FishingHookRig* owner = nullptr;
    FishingHookRig* copy = nullptr;
};

TEST_F(FishingHookRigOnTwoClients, TheOtherClientShowsTheLureWhereTheOwnersHangs) {
    // The owner's hand goes somewhere new: its lure swings there under the owner's physics.
    clients[0]->world.MakeCurrent();
    auto* hand = dynamic_cast<ZUNT::VR::Morv::FishingPlayerRodHand*>(PlayerOf(*clients[0])->GetPart(FishingPlayerPart::Kind::RodHand));
    ASSERT_TRUE(hand && hand->followTransform);
    Engine::Transform* controller = hand->followTransform.Get();
    const Vector3 before = copy->FloatTopAnchor()->Position();
    // The hand moves about 0.75 m, so a copy that follows must end up more than 0.5 m from where
    // it was.
    controller->SetPosition(controller->Position() + Vector3(0.6f, 0.2f, 0.4f));
    Step(4 * 60);
    EXPECT_EQ(Simulated(*owner), 5) << "the owner's rig, float and hook take part in its physics, the lure on its joints";
    EXPECT_EQ(Simulated(*copy), 0) << "the other client leaves the owner's tackle to the owner";
    EXPECT_GT(M::Distance(copy->FloatTopAnchor()->Position(), before), 0.5f) << "the copy's lure went along";
    // Each update puts the copy's float and hook exactly where the owner's were.
    float floatGap = 1e9f, hookGap = 1e9f;
    for (int f = 0; f < 30; ++f) {
        Step();
        // The smallest gap over 30 steps is kept, because the owner's tackle may move on between
        // two updates; one step in which both agree is enough.
        floatGap = std::min(floatGap, M::Distance(owner->floatRigidbody->Position(), copy->floatRigidbody->Position()));
        hookGap = std::min(hookGap, M::Distance(owner->hookRigidbody->Position(), copy->hookRigidbody->Position()));
    }
    EXPECT_LT(floatGap, 1e-3f) << "the other client shows the float where the owner's hangs";
    EXPECT_LT(hookGap, 1e-3f) << "and the hook where the owner's swings";
    EXPECT_LT(copy->hookRigidbody->Position().y, copy->floatRigidbody->Position().y);
    // The owner casts: every client throws the lure, and the copy's float lies where the owner's landed.
    FishingPlayer* thrower = PlayerOf(*clients[0]);
    FishingPlayer* shown = PlayerOf(*clients[1]);
    // Looking up the second client's player left that world current, so the owner's is chosen
    // again before the event is sent.
    clients[0]->world.MakeCurrent();
    thrower->SendFishingEvent(FishingPlayer::Command::Cast,
                              Platform::RoomValue::array({Platform::ToRoomValue(Vector3(0.0f, 200.0f, 500.0f))}));
    // The cast goes out as a player event, so both copies of the player have to reach the waiting
    // state by themselves before the floats are compared.
    ASSERT_TRUE(RunUntil([&] { return thrower->IsWaitHitState() && shown->IsWaitHitState(); }, 600));
    Step(60);
    EXPECT_LT(M::Distance(owner->floatRigidbody->Position(), copy->floatRigidbody->Position()), 0.01f);
    EXPECT_EQ(copy->floatRigidbody->Position().y, owner->floatRigidbody->Position().y);
    EXPECT_EQ(Simulated(*copy), 0);
    EXPECT_EQ(clients[1]->Errors(), 0) << clients[1]->ErrorText();
}

TEST_F(FishingHookRigOnTwoClients, TheOtherClientFollowsTheOwnersFlight) {
    Step(30);
    clients[0]->world.MakeCurrent();
    const Vector3 from = owner->GetTransform().Position() + Vector3(0.0f, 1.5f, 1.0f);
    std::optional<bool> result;
    owner->Cast(from, {0.0f, 200.0f, 500.0f}, [&](bool ok) { result = ok; });
    // Another client's copy never flies by itself.
    clients[1]->world.MakeCurrent();
    // The refused cast logs a warning and leaves the state at Idle, so the null callback is never
    // needed.
    copy->Cast(from, {0.0f, 200.0f, 500.0f}, nullptr);
    EXPECT_EQ(clients[1]->Warnings("only the owner's copy throws it"), 1);
    EXPECT_EQ(copy->state, LureState::Idle);
    clients[0]->world.MakeCurrent();
    // The copy is carried along the arc by the owner's updates, a send tick behind.
    float copyHighest = 0.0f;
    // The condition also samples the copy's height each time it is checked. It ends on either
    // outcome, and the check after it tells a landing from a failure.
    ASSERT_TRUE(RunUntil([&] {
        copyHighest = std::max(copyHighest, copy->GetTransform().Position().y);
        return result.has_value();
    }, 600));
    EXPECT_TRUE(*result);
    // A copy that merely jumped to the landing place would never rise above the starting height.
    EXPECT_GT(copyHighest, from.y) << "the copy flew the arc";
    // The last update may still be on its way when the owner reports, so the copy gets ten more
    // steps to arrive.
    Step(10);
    EXPECT_LT(M::Distance(owner->GetTransform().Position(), copy->GetTransform().Position()), 0.01f)
        << "the copy lies where the owner's rig landed";
    EXPECT_EQ(copy->GetTransform().Position().y, 0.0f);
}

} // namespace
