#pragma once

// One angler played from the controller alone, as a player holding the rod
// would: it looks at what the player's own game shows (the player's state and
// heading, a bite pulling the float under, the fish's shadow against the
// fight's ring, an exhausted fish waiting to be lifted, the catch windows) and
// answers only with controller input — edge clicks to turn towards the fish, a
// cast swing, the confirm button held to reel in, a jerk of the rod to lift a
// lure that nothing takes and cast again, a strike, reel presses, a jerk of the
// hand away from a fish heading out of the ring, the lift gesture, presses
// through the result and the cooler-box count. It never moves a fish or calls
// a state: whatever stops the chain of a real catch stops it too.
//
// Update() once a frame, after the angler's world has stepped (a match
// fixture's pump does it for every client). The angler fishes until it has
// landed `catches` fish and seen each one stowed, then leaves the controller
// alone — or, after Leave(), holds cancel for the leave dialog and points the
// controller at its yes button and clicks it.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/drone/FishingDroneStateMachine.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/fish/FishingFishTargeting.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/FishingPlayerStates.h"
#include "game/guidance/windows/FishingMoveConfirmWindow.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/vr/ControllerMotion.h"
#include "platform/vr/VrService.h"

namespace FishingMatchTest {

class ScriptedAngler {
public:
    using PlayerState = ZUNT::VR::Morv::FishingPlayerStateMachine::State;

    /// What the angler is doing, in the order of a catch.
    enum class Phase { Starting, Casting, Waiting, Reeling, Striking, Fighting, Lifting, Landing, Done, Leaving, Left };

    struct Options {
        /// How many fish to land before leaving the controller alone.
        int catches = 1;
        /// The swing's peak acceleration beyond gravity (30 short, 50 middle, 60 long).
        float castStrength = 45.0f;
        /// Seconds without a fish coming before the lure is reeled in a little.
        float patience = 20.0f;
        /// Seconds of each reel-in.
        float reelFor = 1.5f;
        /// Reel-ins without a fish coming before the lure is lifted out with a jerk of the rod and cast again.
        int reelsBeforeRecast = 3;
        /// Seconds between reel presses in a fight (a press is down two frames; about seven a second, as a keen player).
        float pressInterval = 0.07f;
        /// The share of the ring's radius beyond which the fish is pulled back towards the hook.
        float pullAt = 0.7f;
        /// Seconds after the result window opens before confirm is pressed, and after the count opens.
        float resultFor = 3.5f;
        float countFor = 1.5f;
        /// Snap turns (30 degrees each; negative to the left) made before the first cast, to face the fish.
        int turns = 0;
    };

    explicit ScriptedAngler(Engine::World& world) : ScriptedAngler(world, Options{}) {}
    ScriptedAngler(Engine::World& world, Options options) : world(world), options(options) {}

    /// Reads this frame's picture and gives the controller's answer.
    void Update() {
        world.MakeCurrent();
        const double now = world.time.time;
        ReleaseDueButton(now);
        ZUNT::VR::Morv::FishingPlayer* self = Self();
        if (!self && phase == Phase::Leaving && leaveClicks > 0) phase = Phase::Left;  // the match has let the player go
        if (!self || phase == Phase::Left) return;
        const std::optional<PlayerState> state = self->StateMachine().CurrentStateValue();
        if (!state) return;
        if (phase == Phase::Done && !leaveWanted) return;
        if (state != lastState) {
            lastState = state;
            stateSince = now;
            trail.push_back(*state);
        }
        const double inState = now - stateSince;
        const size_t caught = self->CaughtFishInfoList() ? self->CaughtFishInfoList()->size() : 0;
        if (caught > landedCount) {
            landedCount = caught;
            ++catches;
        }

        if (phase == Phase::Done || phase == Phase::Leaving) {
            OnLeaving(*state, now, inState);
            return;
        }
        switch (*state) {
        case PlayerState::Idle: OnIdle(*self, now, inState); break;
        case PlayerState::WaitHit: OnWaitHit(*self, now, inState); break;
        case PlayerState::Battle: OnBattle(*self, now); break;
        case PlayerState::HookedFish: OnHookedFish(*self, now); break;
        default: break;
        }
    }

    /// Once done fishing: asks to leave the match and answers yes.
    void Leave() { leaveWanted = true; }

    Phase GetPhase() const { return phase; }
    bool Done() const { return phase == Phase::Done; }
    /// Fish landed, swings made, bites seen, strikes made, pull-backs tried and fights lost so far.
    int Catches() const { return catches; }
    int Casts() const { return casts; }
    int Bites() const { return bites; }
    int Strikes() const { return strikes; }
    int PullBacks() const { return pulls; }
    int Escapes() const { return escapes; }
    /// Every player state the angler has seen, in order, without repeats.
    const std::vector<PlayerState>& Trail() const { return trail; }
    /// The trail as text, for failure messages.
    std::string TrailText() const {
        std::string text;
        for (PlayerState s : trail) text += std::string(text.empty() ? "" : " > ") + ZUNT::VR::Morv::FishingPlayerStateMachine::ToString(s);
        return text;
    }

    static const char* ToString(Phase p) {
        switch (p) {
        case Phase::Starting: return "Starting";
        case Phase::Casting: return "Casting";
        case Phase::Waiting: return "Waiting";
        case Phase::Reeling: return "Reeling";
        case Phase::Striking: return "Striking";
        case Phase::Fighting: return "Fighting";
        case Phase::Lifting: return "Lifting";
        case Phase::Landing: return "Landing";
        case Phase::Done: return "Done";
        case Phase::Leaving: return "Leaving";
        case Phase::Left: return "Left";
        }
        return "?";
    }

private:
    ZUNT::VR::Morv::FishingPlayer* Self() const {
        ZUNT::VR::Morv::FishingManager* manager = ZUNT::VR::Morv::FishingManager::Find();
        return manager ? manager->Self() : nullptr;
    }
    Platform::VrService& Vr() { return Platform::VrService::Of(world); }

    void Tap(double now) {
        if (clickDown) return;
        Vr().Press(Platform::ControllerButton::Click);
        clickDown = true;
        clickUpAt = now + 1.5 * world.time.deltaTime;  // down for two frames, so every reader sees the press
        lastPress = now;
    }
    void Hold(double now, double seconds) {
        if (!clickDown) Vr().Press(Platform::ControllerButton::Click);
        clickDown = true;
        clickUpAt = now + seconds;
    }
    void ReleaseDueButton(double now) {
        if (appDown && now >= appUpAt) {
            Vr().Release(Platform::ControllerButton::App);
            appDown = false;
        }
        if (clickDown && now >= clickUpAt) {
            Vr().Release(Platform::ControllerButton::Click);
            clickDown = false;
        }
    }

    void OnLeaving(PlayerState state, double now, double inState) {
        phase = Phase::Leaving;
        if (state == PlayerState::Idle) {
            // Cancel held past a long press opens the leave dialog.
            if (!appDown && inState > 0.5) {
                Vr().Press(Platform::ControllerButton::App);
                appDown = true;
                appUpAt = now + 0.5;
            }
            return;
        }
        if (state != PlayerState::Leave) return;
        auto* ui = ZUNT::VR::Morv::FishingUIManager::HasInstance() ? ZUNT::VR::Morv::FishingUIManager::Instance() : nullptr;
        auto* dialog = ui ? ui->fishingMoveConfirmWindow.Get() : nullptr;
        if (!dialog || !dialog->Owner().ActiveInHierarchy() || inState < 1.0 || appDown) return;
        Engine::SceneObject* yes = dialog->Owner().Find("SubmitButton");
        Engine::SceneObject* point = yes ? yes->Find(ZUNT::VR::UI3DSelectable::POINT_COLLIDER_NAME) : nullptr;
        if (!point) return;
        PointAt(point->GetTransform().Position());
        // Pointed for a few frames, then one click.
        if (!pointingSince) pointingSince = now;
        if (now - *pointingSince > 0.2 && now - lastPress > 1.0) {
            Tap(now);
            ++leaveClicks;
        }
    }

    /// The frame the controller's pose is given in (the player's tracking space in the world).
    const Engine::Transform* ControllerFrame() {
        auto* container = ZUNT::VR::InputManager::HasInstance() ? ZUNT::VR::InputManager::Instance()->MotionControl() : nullptr;
        if (!container) return nullptr;
        const bool left = Vr().GetHandedness() == Platform::Handedness::Left;
        ZUNT::VR::MotionController* hand = left ? container->left.Get() : container->right.Get();
        return hand ? hand->GetTransform().Parent() : nullptr;
    }

    /// Turns the controller so that its pointer ray, as the arm model places it, passes through target.
    void PointAt(const Engine::Vector3& target) {
        Platform::VrService& vr = Vr();
        const Engine::Transform* frame = ControllerFrame();
        if (!frame) return;
        Engine::Quaternion orientation = vr.PendingOrientation();
        // The ray's origin moves with the orientation: a few rounds settle it.
        for (int round = 0; round < 6; ++round) {
            const Platform::ArmModel::Pose pose = vr.GetArmModel().PointerPose(orientation, vr.GetHandedness());
            const Engine::Vector3 origin = frame->TransformPoint(pose.position);
            const Engine::Vector3 toTarget = target - origin;
            if (Engine::Math::SqrMagnitude(toTarget) < 1e-8f) break;
            const Engine::Vector3 local = Engine::Math::Inverse(frame->Rotation()) * glm::normalize(toTarget);
            orientation = Engine::Math::LookRotation(local);
        }
        vr.SetOrientation(orientation);
    }

    void OnIdle(ZUNT::VR::Morv::FishingPlayer& self, double now, double inState) {
        if (phase == Phase::Landing) {
            // The catch is handed over; the angler is done once the drone has stowed the last fish.
            auto* drone = dynamic_cast<ZUNT::VR::Morv::FishingDrone*>(self.Drone());
            if (catches >= options.catches) {
                if (!drone || drone->IsIdleState()) phase = Phase::Done;
                return;
            }
        }
        if (phase == Phase::Fighting || phase == Phase::Lifting) ++escapes;  // the fish got away
        if (phase != Phase::Casting && phase != Phase::Starting) phase = Phase::Starting;
        if (catches >= options.catches) return;
        if (casts == 0 && inState >= 0.5 && Turn(now)) return;
        // A moment with the rod in hand, then one swing; the next only once this one has come to nothing.
        auto* idle = self.StateMachine().idleState;
        const bool flying = idle && idle->casted;
        if (flying || Vr().IsMotionPlaying() || clickDown) return;
        if (inState < 0.5 || now - lastSwing < 1.0) return;
        // Each new swing a little shorter or longer than the last, to try another spot.
        constexpr float VARIATION[] = {0.0f, -8.0f, 8.0f};
        Vr().PlayMotion(Platform::ControllerMotion::CastSwing(options.castStrength + VARIATION[casts % 3]));
        lastSwing = now;
        reels = 0;
        ++casts;
        phase = Phase::Casting;
    }

    /// Edge clicks on the touchpad until the player faces `turns` snap turns from where it started.
    /// False once it does (a click the teleporter does not take is simply made again).
    bool Turn(double now) {
        const Engine::Transform* frame = ControllerFrame();
        if (!frame || options.turns == 0) return false;
        const float heading = frame->EulerAngles().y;
        if (!startHeading) startHeading = heading;
        const float turned = std::fmod(heading - *startHeading + 540.0f, 360.0f) - 180.0f;
        const int made = static_cast<int>(std::lround(turned / 30.0f));
        if (made == options.turns) {
            if (touching) {
                // The thumb slides back to the middle before it lifts: the next click is no turn.
                Vr().Touch(Engine::Vector2(0.5f, 0.5f));
                Vr().Untouch();
                touching = false;
            }
            return false;
        }
        if (clickDown || now - lastPress < 0.5) return true;
        if (!touching) {
            Vr().Touch(Engine::Vector2(options.turns < 0 ? 0.05f : 0.95f, 0.5f));
            touching = true;
            return true;
        }
        Tap(now);
        return true;
    }

    void OnWaitHit(ZUNT::VR::Morv::FishingPlayer& self, double now, double inState) {
        auto* wait = self.StateMachine().waitHitState;
        const bool biting = wait && wait->TargetFish();
        if (biting) {
            // The float goes under: strike once while it is down.
            if (phase != Phase::Striking) {
                ++bites;
                if (clickDown) {
                    Vr().Release(Platform::ControllerButton::Click);
                    clickDown = false;
                }
                if (!Vr().IsMotionPlaying()) {
                    Vr().PlayMotion(Platform::ControllerMotion::StrikePull());
                    ++strikes;
                    phase = Phase::Striking;
                }
            }
            return;
        }
        if (phase == Phase::Striking && !Vr().IsMotionPlaying()) phase = Phase::Waiting;  // the bite ended first
        if (phase == Phase::Casting) {
            phase = Phase::Waiting;
            waitingSince = now;
        }
        if (phase == Phase::Reeling) {
            if (!clickDown) {
                phase = Phase::Waiting;
                waitingSince = now;
            }
            return;
        }
        if (phase != Phase::Waiting) {
            phase = Phase::Waiting;
            waitingSince = now;
        }
        // A fish on its way is left to come; otherwise, after a while, the lure is drawn in a little.
        ZUNT::VR::Morv::FishingManager* manager = ZUNT::VR::Morv::FishingManager::Find();
        const bool approached = manager && ZUNT::VR::Morv::FishingBaitTargeting::IsTargeted(*manager, self.Id());
        if (approached) {
            waitingSince = now;
            return;
        }
        if (inState > 0.5 && now - waitingSince > options.patience && !Vr().IsMotionPlaying()) {
            if (reels >= options.reelsBeforeRecast) {
                // Nothing comes here: lift the lure out and try another spot.
                Vr().PlayMotion(Platform::ControllerMotion::StrikePull());
                phase = Phase::Striking;
                reels = 0;
                return;
            }
            Hold(now, options.reelFor);
            ++reels;
            phase = Phase::Reeling;
        }
    }

    void OnBattle(ZUNT::VR::Morv::FishingPlayer& self, double now) {
        auto* battle = self.StateMachine().battleState;
        if (!battle) return;
        if (battle->BattleProcessor().IsLiftWaiting()) {
            // Worn out: lift it, again when a lift came too early or too weak.
            if (!Vr().IsMotionPlaying()) {
                Vr().PlayMotion(Platform::ControllerMotion::LiftGesture());
                ++lifts;
            }
            phase = Phase::Lifting;
            return;
        }
        phase = Phase::Fighting;
        // Reel only while the fish's shadow is inside the ring: a press with the fish outside lets it pull away.
        // A fish heading for the ring's edge, or beyond it, gets a jerk of the hand to pull it back.
        const auto& fight = battle->BattleProcessor();
        const float distance = std::sqrt(fight.GetFishAndHookSqrMagnitude());
        if (fight.IsFishInCircle() && now - lastPress >= options.pressInterval) Tap(now);
        if (distance > options.pullAt * fight.GetCircleRadius() && !Vr().IsMotionPlaying()) PullBack(self);
    }

    /// Jerks the hand away from a fish heading out of the ring, to pull it back in. The rod reads
    /// the hand's sideways and vertical motion against the fish's pull on the water: its sideways
    /// part counts against the pull across, its vertical part against the pull away from the player.
    void PullBack(ZUNT::VR::Morv::FishingPlayer& self) {
        const ZUNT::VR::Morv::FishingFish* fish = self.TargetFish();
        const ZUNT::VR::Morv::FishingPlayerPart* rig = self.GetPart(ZUNT::VR::Morv::FishingPlayerPart::Kind::HookRig);
        const Engine::Transform* frame = ControllerFrame();
        if (!fish || !rig || !frame) return;
        const Engine::Vector3 hook = rig->GetTransform().Position();
        const Engine::Vector3 shadow = fish->GetTransform().Position();
        const Engine::Vector3 pull(hook.x - shadow.x, 0.0f, hook.z - shadow.z);
        if (Engine::Math::SqrMagnitude(pull) < 1e-8f) return;
        const Engine::Vector3 away = glm::normalize(Engine::Vector3(-pull.x, -pull.z, 0.0f));
        Vr().PlayMotion(Platform::ControllerMotion::Jerk(Engine::Math::Inverse(frame->Rotation()) * away));
        ++pulls;
    }

    void OnHookedFish(ZUNT::VR::Morv::FishingPlayer& self, double now) {
        phase = Phase::Landing;
        using SubState = ZUNT::VR::Morv::FishingPlayerHookedFishState::SubState;
        auto* hooked = self.StateMachine().hookedFishState;
        if (!hooked) return;
        const SubState sub = hooked->GetSubState();
        if (sub != lastSubState) {
            lastSubState = sub;
            subStateSince = now;
        }
        const double wait = sub == SubState::Result ? options.resultFor : sub == SubState::CoolerBox ? options.countFor : -1.0;
        if (wait >= 0.0 && now - subStateSince > wait && now - lastPress > 0.5) Tap(now);
    }

    Engine::World& world;
    Options options;
    Phase phase = Phase::Starting;
    std::optional<PlayerState> lastState;
    std::vector<PlayerState> trail;
    double stateSince = 0.0;
    double waitingSince = 0.0;
    double lastSwing = -10.0;
    double lastPress = -10.0;
    bool clickDown = false;
    double clickUpAt = 0.0;
    std::optional<ZUNT::VR::Morv::FishingPlayerHookedFishState::SubState> lastSubState;
    double subStateSince = 0.0;
    bool leaveWanted = false;
    bool appDown = false;
    double appUpAt = 0.0;
    std::optional<double> pointingSince;
    std::optional<float> startHeading;
    bool touching = false;
    int leaveClicks = 0;
    size_t landedCount = 0;
    int catches = 0;
    int casts = 0;
    int bites = 0;
    int strikes = 0;
    int lifts = 0;
    int reels = 0;
    int pulls = 0;
    int escapes = 0;
};

} // namespace FishingMatchTest
