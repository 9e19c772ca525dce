// The seats' cooler boxes and the gaze ray: only the local player's box answers
// a look, with the count and capacity read when the look begins; the ray tells
// a reactor's receiver of enter and exit, in that order, once each.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/core/Layers.h"
#include "framework/core/camera/CameraManager.h"
#include "game/fishing/match/CameraRayManager.h"
#include "game/fishing/drone/FishingCoolerBox.h"
#include "game/fishing/match/CameraRayReactor.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collider.h"
#include "platform/vr/VrService.h"

#include "tests/game/fishing/FishingMatchTestSupport.h"

using namespace FishingMatchTest;
using ZUNT::VR::CameraManager;
using ZUNT::VR::Layers;
using ZUNT::VR::Morv::CameraRayManager;
using ZUNT::VR::Morv::CameraRayReactor;
using ZUNT::VR::Morv::FishingCoolerBox;
using ZUNT::VR::Morv::FishingEnvironment;
using ZUNT::VR::Morv::FishInfo;
namespace M = Engine::Math;

namespace {

/// Writes down the gaze messages its object gets.
class GazeLog : public Engine::Component {
public:
    // Not owned: Target points it at the fixture's vector. The handlers dereference it without a
    // null check, so it must be set before the first gaze message arrives.
    std::vector<std::string>* log = nullptr;
    std::string name;

protected:
    // The handlers capture this and read log and name when a message arrives, not when they are
    // registered. That lets Target fill both fields after AddComponent has returned.
    void OnCreate() override {
        HandleMessage(std::string(CameraRayReactor::ON_ENTER_MESSAGE), [this](const Engine::MessageArg&) { log->push_back(name + " enter"); });
        HandleMessage(std::string(CameraRayReactor::ON_EXIT_MESSAGE), [this](const Engine::MessageArg&) { log->push_back(name + " exit"); });
    }
};

class CoolerBoxAndGaze : public MatchFixture {
protected:
    // Returns the first client once all have faded in. A lone player goes through offline mode,
    // several through a room on the hub. The wait uses EXPECT_TRUE because gtest's ASSERT macros
    // need a function returning void, so a timeout is recorded but the test runs on.
    Client& Open(int eventId, int players = 1) {
        if (players == 1) {
            Client& c = Add();
            c.world.MakeCurrent();
            c.matching->EnableOfflineMode();
            OpenMatch(c, eventId);
        } else {
            FormRoom(players);
            OpenMatch(eventId);
        }
        EXPECT_TRUE(RunUntil([&] { return AllFadedIn(); }, 6000));
        return *clients[0];
    }
    // Leaves the client's world current, as Instance() takes no client to look in. Null means the
    // seat has no transform or no box was found under it.
    FishingCoolerBox* Box(Client& c, int seat) {
        c.world.MakeCurrent();
        Engine::Transform* place = FishingEnvironment::Instance()->GetCoolerBoxTransform(seat);
        return place ? place->Owner().GetComponentInChildren<FishingCoolerBox>(true) : nullptr;
    }
    /// Turns the head so that the gaze points at the point (a turn applies from the next frame on).
    void Look(Client& c, const Engine::Vector3& at) {
        c.world.MakeCurrent();
        CameraManager* camera = CameraManager::Instance();
        // The second pass aims again from where the camera stands after the first step, so an eye
        // that moved in between is allowed for. A call therefore costs two frames. The point must
        // differ from the camera position, or there is no direction to normalize.
        for (int i = 0; i < 2; ++i) {
            const Engine::Vector3 direction = M::Normalize(at - camera->CameraPosition());
            // Straight down (one's own box under the eye) needs another up.
            const Engine::Vector3 up = std::abs(direction.y) > 0.99f ? Engine::Vector3(0, 0, 1) : Engine::Vector3(0, 1, 0);
            const Engine::Quaternion rig = camera->GetTransform().Rotation();
            // The head rotation is relative to the rig, so the rig's own rotation is taken out:
            // with the rig already facing the point, the head gets no turn at all.
            Platform::VrService::Of(c.world).SetHeadRotation(M::Inverse(rig) * M::LookRotation(direction, up));
            Step();
        }
    }
    // Straight overhead, where Look takes its other up vector. The targets sit 8 up and 10 to the
    // side, about 39 degrees above the eye, so this gaze passes well clear of their 1 m boxes.
    Engine::Vector3 Away(Client& c) {
        c.world.MakeCurrent();
        return CameraManager::Instance()->CameraPosition() + Engine::Vector3(0, 50, 0);
    }
    /// A reactor target 1 m across at the point, telling a log of its own.
    CameraRayReactor* Target(Client& c, const char* name, const Engine::Vector3& at, bool withReactor = true) {
        c.world.MakeCurrent();
        // The receiver is an object apart from the collider, so an entry in the log shows that the
        // reactor passed the message on to the object it was given.
        Engine::SceneObject* receiver = c.world.CreateObject(std::string(name) + "Receiver");
        auto* logger = receiver->AddComponent<GazeLog>();
        logger->log = &log;
        logger->name = name;
        Engine::SceneObject* o = c.world.CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->SetLayer(Layers::RayReactor);
        o->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(1.0f));
        // The bare target keeps its layer and collider, leaving the missing component as the one
        // difference from a real target. Its receiver is linked to nothing.
        if (!withReactor) return nullptr;
        auto* reactor = o->AddComponent<CameraRayReactor>();
        reactor->receiver = receiver;
        return reactor;
    }
    // Shared by all targets of a test, so the order of messages between two targets can be
    // checked, not just the order within one.
    std::vector<std::string> log;
};

TEST_F(CoolerBoxAndGaze, TheRayTellsExitBeforeEnterAndNothingWhileTheGazeStays) {
    Client& c = Open(101);
    const Engine::Vector3 eye = CameraManager::Instance()->CameraPosition();
    const Engine::Vector3 a = eye + Engine::Vector3(0, 8, 10), b = eye + Engine::Vector3(0, 8, -10), bare = eye + Engine::Vector3(10, 8, 0);
    Target(c, "A", a);
    Target(c, "B", b);
    Target(c, "Bare", bare, false);
    Look(c, a);
    // More frames on the same target: an enter sent per frame would show up here as extra entries.
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"A enter"})) << "once, however long the gaze stays";
    Look(c, b);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A exit", "B enter"})) << "in one frame";
    Look(c, bare);
    Step();
    EXPECT_EQ(log.back(), "B exit") << "a gaze-layer collider without a reactor counts as none";
    EXPECT_EQ(CameraRayManager::Instance()->SelectedCameraRayReactor(), nullptr);
    Look(c, Away(c));
    Step();
    // The four are A enter, A exit, B enter and B exit. Turning from the bare collider to the
    // empty sky adds none, since no reactor was selected any more.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(CoolerBoxAndGaze, OnlyTheLocalBoxAnswersAndTheFlagShowsOnlyInACompetition) {
    Open(MULTI_EVENT, 2);
    for (auto& c : clients) {
        // Each client holds a box for both seats, so the check covers its own box and its copy of
        // the other player's.
        for (int seat = 0; seat < 2; ++seat) {
            FishingCoolerBox* box = Box(*c, seat);
            ASSERT_NE(box, nullptr);
            ASSERT_NE(box->Player(), nullptr);
            EXPECT_EQ(box->Player()->Index(), seat);
            EXPECT_EQ(box->cameraRayReactor->Owner().ActiveSelf(), box->Player()->IsMine());
            EXPECT_FALSE(box->flagObject->ActiveSelf()) << "a free match hides the flag";
        }
        // Seats count from 0, so with two players seat 2 is the first empty one. The box itself
        // must still exist there, as the result is dereferenced unchecked.
        EXPECT_EQ(Box(*c, 2)->Player(), nullptr) << "an empty seat's box has no player";
    }
}

TEST_F(CoolerBoxAndGaze, ACompetitionKeepsTheFlag) {
    Client& c = Open(COMPETITION_EVENT);
    EXPECT_TRUE(Box(c, 0)->flagObject->ActiveSelf());
}

TEST_F(CoolerBoxAndGaze, LookingAtTheOwnBoxShowsTheCountReadWhenTheLookBegins) {
    Client& c = Open(101);
    FishingCoolerBox* box = Box(c, 0);
    FishingPlayer* self = c.Manager()->Self();
    // Read from the user data of the current world, which Box has just made this client's.
    const int capacity = ZUNT::VR::Morv::UserDataManager::Instance()->Player().GetColdBoxCapacity();
    // Stops one short of full, so a single further fish tips it over: with a capacity of 10, the
    // box shows 9 here and 10 at the last look.
    for (int i = 0; i < capacity - 1; ++i) self->AddCatchedFishInfo(FishInfo(1, 1, 1.0f, 1.0f, "Area"));
    const Engine::Vector3 at = box->cameraRayReactor->GetTransform().Position();
    Look(c, at);
    Step();
    ASSERT_TRUE(box->selectObject->ActiveSelf());
    EXPECT_EQ(box->caughtCountText->text, std::to_string(capacity - 1));
    EXPECT_EQ(box->capacityText->text, std::to_string(capacity));
    // The box fills while the gaze stays: the texts wait for the next look.
    self->AddCatchedFishInfo(FishInfo(1, 1, 1.0f, 1.0f, "Area"));
    EXPECT_TRUE(self->IsCoolerBoxFull());
    Step(2);
    EXPECT_EQ(box->caughtCountText->text, std::to_string(capacity - 1));
    // The gaze has to leave first: enter is sent once per look, and without a new one the texts
    // would keep the old count.
    Look(c, Away(c));
    Step();
    EXPECT_FALSE(box->selectObject->ActiveSelf());
    Look(c, at);
    Step();
    EXPECT_EQ(box->caughtCountText->text, std::to_string(capacity)) << "full";
}

TEST_F(CoolerBoxAndGaze, TheLidOpensAndCloses) {
    Client& c = Open(101);
    FishingCoolerBox* box = Box(c, 0);
    box->PlayOpenAnimation();
    // Sixty steps are one second of game time, by which the lid must have settled in its end
    // state. Animator states are compared by the hash of their name.
    Step(60);
    EXPECT_EQ(box->animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Engine::Animator::StringToHash("Opened"));
    box->PlayCloseAnimation();
    Step(60);
    EXPECT_EQ(box->animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Engine::Animator::StringToHash("Closed"));
}

} // namespace
