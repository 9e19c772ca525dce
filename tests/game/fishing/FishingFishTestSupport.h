#pragma once

// Fish of a real match, held still where a test puts them: the owner's agent
// is switched off so that only the test moves a fish, and the fish's stream
// carries the place to the other copies as the game's own stream does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/fish/FishingFishBattleState.h"
#include "game/fishing/fish/FishingFishEscapeFromBaitState.h"
#include "game/fishing/fish/FishingFishGraphAgent.h"
#include "game/fishing/fish/FishingFishHitState.h"
#include "game/fishing/fish/FishingFishIdleState.h"
#include "game/fishing/fish/FishingFishLandedState.h"
#include "game/fishing/fish/FishingFishStateMachine.h"
#include "game/fishing/fish/FishingFishTargetBaitState.h"
#include "game/fishing/fish/FishingFishTargeting.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "platform/engine/Transform.h"
#include "platform/rooms/NetworkObjectView.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"

namespace FishingFishTest {

using namespace FishingMatchTest;
using ZUNT::VR::Morv::FishingFishStateMachine;
using ZUNT::VR::Morv::FishingPlayerPart;
using ZUNT::VR::Morv::FishingPlayerStateMachine;
using FishState = FishingFishStateMachine::State;
using Command = FishingFish::Command;
using Activity = FishingFish::ActivityState;

inline constexpr int SINGLE_EVENT = 101;

/// Far from every hook: where the fish a test does not use are kept.
inline const Engine::Vector3 FAR_AWAY{500.0f, -1.0f, 500.0f};

class FishFixture : public MatchFixture {
protected:
    /// count clients in one room of a free event, or one alone in a single event (offline, the given one),
    /// every fish held still.
    void Open(int count, int singleEvent = SINGLE_EVENT) {
        if (count > 1) {
            FormRoom(count);
            OpenMatch(MULTI_EVENT);
        } else {
            Client& c = Add();
            c.world.MakeCurrent();
            c.matching->EnableOfflineMode();
            OpenMatch(c, singleEvent);
        }
        ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }));
        ASSERT_FALSE(Master().Manager()->GetFishList().empty());
        for (auto& c : clients) {
            c->world.MakeCurrent();
            for (FishingFish* f : c->Manager()->GetFishList()) f->DisableAgent();
        }
        for (FishingFish* f : Master().Manager()->GetFishList()) Place(f->Id(), FAR_AWAY, Engine::Vector3(0, 0, 1));
        Step(10);
    }

    Client& Master() { return *clients[0]; }
    /// That fish's copy on the client (made current); null when it has none.
    FishingFish* FishOn(Client& c, int id) {
        c.world.MakeCurrent();
        return c.Manager() ? c.Manager()->GetFish(id) : nullptr;
    }
    /// The first fish of the master's list.
    int AnyFish() { return Master().Manager()->GetFishList().front()->Id(); }
    FishingPlayer* Self(Client& c) {
        c.world.MakeCurrent();
        return c.Manager()->Self();
    }
    int PlayerId(Client& c) { return Self(c)->Id(); }
    /// The client whose member owns the fish now (by the master's copy).
    int OwnerOf(int id) { return FishOn(Master(), id)->OwnerId(); }
    Client* ClientOf(int actorId) {
        for (auto& c : clients)
            if (c->Service().LocalActorId() == actorId) return c.get();
        return nullptr;
    }
    /// The owner's copy of the fish goes there, facing forward; the stream tells the others.
    void Place(int id, const Engine::Vector3& position, const Engine::Vector3& forward) {
        Client* owner = ClientOf(OwnerOf(id));
        if (!owner) owner = &Master();
        FishingFish* f = FishOn(*owner, id);
        ASSERT_NE(f, nullptr);
        f->GetTransform().SetPosition(position);
        f->GetTransform().SetForward(forward);
    }
    ZUNT::VR::Morv::FishingHookRig* Rig(Client& c) {
        return dynamic_cast<ZUNT::VR::Morv::FishingHookRig*>(Self(c)->HookRig());
    }
    /// The point of the client's own hook rig that fish swim to.
    Engine::Transform& HookAnchor(Client& c) { return *ZUNT::VR::Morv::FishingBaitTargeting::FishTargetAnchor(*Self(c)); }
    /// The client's own rig goes where its fish target point is there.
    void PlaceHook(Client& c, const Engine::Vector3& hook) {
        Engine::Transform& rig = Self(c)->HookRig()->GetTransform();
        rig.SetPosition(hook - (HookAnchor(c).Position() - rig.Position()));
    }
    /// The client's own player waits for a bite with its hook there, as after a cast that landed.
    void WaitWithHook(Client& c, const Engine::Vector3& hook) {
        Rig(c)->UnjointRod();
        Rig(c)->SetCastedRigPosition();
        PlaceHook(c, hook);
        Self(c)->StateMachine().ChangeState(FishingPlayerStateMachine::State::WaitHit);
    }
    void StopWaiting(Client& c) { Self(c)->StateMachine().ChangeState(FishingPlayerStateMachine::State::Idle); }
    /// Where the hook must be for the fish's shadow mouth to be that far in front of it (level with it).
    Engine::Vector3 InFrontOfMouth(Client& c, int id, float distance) {
        FishingFish* f = FishOn(c, id);
        const Engine::Vector3 mouth = f->ShadowMouthTransform()->Position();
        return mouth + f->GetTransform().Forward() * distance;
    }
    static float HorizontalGap(const Engine::Vector3& a, const Engine::Vector3& b) {
        return ZUNT::VR::Morv::FishingBaitTargeting::HorizontalDistance(a, b);
    }
    std::optional<FishState> StateOn(Client& c, int id) {
        FishingFish* f = FishOn(c, id);
        return f ? f->StateMachine().Current() : std::nullopt;
    }
};

} // namespace FishingFishTest
