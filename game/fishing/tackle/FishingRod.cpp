/*
 * Runs a fishing rod: it swaps the model for a row of the rod table, recognises three gestures and
 * bends the rod. Each gesture is a coroutine that wakes every frame, calls its callback once and
 * then ends. A cast passes two checks in order, run-up and then release, which share the tip
 * history and the peak acceleration held in members. Tick works out the idle bend from the motion
 * of headTransform, while the battle bend is computed when a caller supplies a target.
 */
#include "game/fishing/tackle/FishingRod.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/Debug.h"
#include "framework/core/Utils.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "game/fishing/tackle/BendVectorially.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/MathUtils.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Format.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rooms/NetworkObjectView.h"

namespace ZUNT::VR::Morv {

namespace M = Engine::Math;
using Engine::Vector3;

// --- creation and model ------------------------------------------------------------------------

void FishingRod::OnCreate() {
    FishingPlayerPart::OnCreate();
    kind = Kind::Rod;
    // A default row until Change is given the real id. Change also asks for a live view before it
    // returns early, so asking for rod 1 still loads its model.
    masterRod = MasterRodCollection::Get(1);
    cacheRigidBody = GetSceneObject()->GetComponent<Engine::Rigidbody>();
    if (BendVectorially* battle = bendVectoricallyForBattle.Get()) battle->SetEnabled(false);
}

void FishingRod::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    // The base reads the rod id of the creation data and registers the rod with its player.
    FishingPlayerPart::OnNetworkInstantiate(info);
    Change(rodId);
}

void FishingRod::Change(int id) {
    // The same rod is rebuilt only if its model is gone, so a load that failed is tried again on
    // the next call.
    if (masterRod && masterRod->id == id && view) return;
    if (Engine::SceneObject* old = view.Get()) GetWorld().Destroy(old);
    // The references into the old model are cleared before the lookups below, which can return
    // early; otherwise a failed change would leave them pointing at a destroyed object.
    view = nullptr;
    tip = nullptr;
    lureAnchor = nullptr;
    animator = nullptr;
    masterRod = MasterRodCollection::Get(id);
    if (!masterRod) {
        DEBUG_LOG_ERROR("Rod {0} is not in the rod table; the rod shows no model", id);
        return;
    }
    FishingResourceLoader* loader = FishingResourceLoader::HasInstance() ? FishingResourceLoader::Instance() : nullptr;
    Engine::SceneObject* model = loader ? loader->InstantiateRodTemplate(masterRod->id) : nullptr;
    if (!model) {
        DEBUG_LOG_ERROR("Rod {0} has no loaded model", masterRod->id);
        return;
    }
    view = model;
    animator = model->GetComponentInChildren<Engine::Animator>(true);
    if (BendVectorially* battle = bendVectoricallyForBattle.Get()) battle->SetAnimator(animator.Get());
    if (BendVectorially* idle = bendVectoricallyForIdle.Get()) idle->SetAnimator(animator.Get());
    tip = Utils::FindChild(model->GetTransform(), TIP_ANCHOR_NAME);
    // The lure hangs from the tip anchor. When the model has none both stay null, and TipPosition
    // falls back to the rod's root.
    lureAnchor = tip;
    if (!tip) DEBUG_LOG_ERROR("Rod {0}'s model has no {1}; the lure hangs from the rod's root", masterRod->id, TIP_ANCHOR_NAME);
    // The table holds thousandths: 500 becomes 0.5. UpdateRodBendIdle scales its bend by this.
    softness = static_cast<float>(masterRod->softness) * 0.001f;
    Engine::Transform& t = model->GetTransform();
    t.SetParent(&GetTransform(), false);
    // The local pose is zeroed after parenting, so the model sits on the rod's origin whatever
    // pose its template had.
    t.SetLocalPosition(Vector3(0.0f));
    t.SetLocalRotation(Engine::IdentityRotation());
}

void FishingRod::Show() { GetSceneObject()->SetActive(true); }
void FishingRod::Hide() { GetSceneObject()->SetActive(false); }

void FishingRod::ChangeState(State newState) {
    state = newState;
    BendVectorially* idle = bendVectoricallyForIdle.Get();
    BendVectorially* battle = bendVectoricallyForBattle.Get();
    // At most one of the two bend components is enabled at a time, so they do not both drive the
    // same animator. Every state but Battle uses the idle one and starts it with no leftover
    // force.
    if (newState == State::Battle) {
        if (idle) idle->SetEnabled(false);
        if (battle) battle->SetEnabled(true);
    } else {
        if (idle) idle->SetEnabled(true);
        if (battle) battle->SetEnabled(false);
        bendForce = Vector3(0.0f);
    }
}

// --- reading the controller and the rod -------------------------------------------------------

bool FishingRod::ControllerSupportsAcceleration() const {
    InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    MotionControllerContainer* controllers = input ? input->MotionControl() : nullptr;
    MotionController* right = controllers ? controllers->right.Get() : nullptr;
    return right && right->IsSupportAcceleration();
}

Vector3 FishingRod::ControllerAcceleration() const {
    InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    MotionControllerContainer* controllers = input ? input->MotionControl() : nullptr;
    MotionController* right = controllers ? controllers->right.Get() : nullptr;
    // No accelerometer reads as zero: with GRAVITY added it stays below every threshold.
    return right && right->IsSupportAcceleration() ? right->GetGlobalAcceleration() : Vector3(0.0f);
}

Vector3 FishingRod::RootPosition() const { return GetTransform().Position(); }

Vector3 FishingRod::TipPosition() const {
    const Engine::Transform* t = tip.Get();
    // Without a tip anchor the tip and root coincide, so tip minus root is a zero vector and the
    // gestures lose their angle measure.
    return t ? t->Position() : RootPosition();
}

namespace {

struct CameraView {
    Vector3 position{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
};

// Until the camera manager is ready the view is the origin looking along +z, so the cast checks
// always have a direction to compare with.
CameraView Camera() {
    CameraView view;
    if (CameraManager* camera = CameraManager::ReadyInstance()) {
        view.position = camera->CameraPosition();
        view.forward = camera->CameraForward();
    }
    return view;
}

} // namespace

// --- cast gesture ------------------------------------------------------------------------------

void FishingRod::UpdateTipHistory() {
    // Must run once per frame, since the speeds divide by one frame's deltaTime. Both cast checks
    // call it, so CastRoutine waits a frame between any two of them.
    const Engine::Time& time = GetWorld().time;
    // One sample leaves and one enters per call, so after a long frame the oldest may be older
    // than castHistoryTime.
    if (!timeHistory.empty() && time.time - timeHistory.front() > castHistoryTime) {
        timeHistory.pop_front();
        tipPositionHistory.pop_front();
    }
    const Vector3 p = TipPosition();
    tipPositionHistory.push_back(p);
    timeHistory.push_back(time.time);
    // The first sample after a reset has no predecessor: preTipPosition is then zero and would
    // give a false, huge speed. The deltaTime test avoids dividing by zero.
    if (timeHistory.size() > 1 && time.deltaTime > 0.0f) {
        const Vector3 r = RootPosition();
        const float inverse = 1.0f / time.deltaTime;
        // Degrees swept about the rod's root since the oldest sample kept; CheckCastStamp compares
        // this with castAngle.
        tipAngleDiff = M::Angle(p - r, tipPositionHistory.front() - r);
        tipVelocity = (p - preTipPosition) * inverse;
        tipAngularVelocity = M::Angle(p - r, preTipPosition - r) * inverse;
        // A running average that hides single-frame jitter. With a friction of 0.8, a steady
        // velocity v starting from rest gives 0.2v, then 0.36v, then 0.488v.
        tipForce = tipForce * castTipForceFriction + tipVelocity * (1.0f - castTipForceFriction);
    }
    preTipPosition = p;
}

bool FishingRod::CheckCastRunup() {
    UpdateTipHistory();
    const Vector3 d = M::Normalize(tipForce);
    const Vector3 f = Camera().forward;
    // The tip moves away from the player, within about 46 degrees of the view.
    if (M::Dot(d, f) <= 0.7f) return false;
    // A mainly vertical chop is never a cast, however hard.
    if (std::fabs(d.y) >= std::fabs(d.x) && std::fabs(d.y) >= std::fabs(d.z)) return false;
    const Vector3 a = ControllerAcceleration() + GRAVITY;
    // The threshold is compared with a squared length, so a value of 400 would ask for an
    // acceleration of 20.
    if (M::SqrMagnitude(a) < castRunupAccelerationThreshold) return false;
    // The turning speed at the run-up is the yardstick for the release, which CheckCastStamp sees
    // when the speed falls below half of it.
    baseAngularVelocity = tipAngularVelocity;
    castMaxAccelerometor = d * M::Magnitude(a);
    return true;
}

bool FishingRod::CheckCastStamp() {
    UpdateTipHistory();
    const Vector3 d = M::Normalize(tipForce);
    const CameraView camera = Camera();
    const Vector3 f = camera.forward;
    // The angle between swing and view, seen from above. If it is 40 degrees, the next step turns
    // the swing 20 degrees toward the view, which is about 0.349 radians.
    const float alpha = M::Angle(Vector3(d.x, 0.0f, d.z), Vector3(f.x, 0.0f, f.z));
    // Half of the way toward the view horizontally; the swing's own rise or fall is kept.
    const Vector3 r = M::RotateTowards(d, f, alpha / 180.0f * M::PI * 0.5f, 1.0f);
    const Vector3 s(r.x, d.y, r.z);
    if (M::Dot(s, f) < 0.2f) return false;
    const Vector3 t = M::Normalize(TipPosition() - camera.position);
    // Seen from the camera, the tip must lie within 60 degrees of the view direction, so a swing
    // that is still behind the player does not release.
    if (M::Dot(t, f) < 0.5f) return false;
    if (std::fabs(d.y) > std::fabs(s.x) && std::fabs(d.y) > std::fabs(s.z)) return false;
    // Release comes when the rod has swept more than castAngle or has slowed: a run-up at 300
    // degrees per second releases below 150. The strength is the stored peak, while the direction
    // is the one at this moment.
    if (tipAngleDiff > castAngle || tipAngularVelocity < baseAngularVelocity * 0.5f) {
        castMaxAccelerometor = s * M::Magnitude(castMaxAccelerometor);
        return true;
    }
    if (M::SqrMagnitude(tipForce) == 0.0f) return false;
    const Vector3 a = ControllerAcceleration() + GRAVITY;
    // A stronger reading replaces the stored peak and takes the current direction; a weaker one
    // changes neither.
    if (M::SqrMagnitude(a) > M::SqrMagnitude(castMaxAccelerometor)) castMaxAccelerometor = s * M::Magnitude(a);
    return false;
}

void FishingRod::ResetCast() {
    // baseAngularVelocity is left alone, because a successful run-up sets it before the release
    // check reads it.
    castMaxAccelerometor = tipForce = tipVelocity = preTipPosition = Vector3(0.0f);
    tipAngularVelocity = tipAngleDiff = 0.0f;
    tipPositionHistory.clear();
    timeHistory.clear();
}

// A static-style coroutine taking its arguments by value, so they live in its frame after the
// starting call returns. The rod may be destroyed during a wait, hence self is tested after each
// one.
Engine::Routine FishingRod::CastRoutine(Engine::Ref<FishingRod> self, CastCallback callback) {
    self->ResetCast();
    // Motion during this wait is not sampled, so the movement the player was making when detection
    // began cannot throw the line.
    co_await Engine::WaitForSeconds{CAST_GRACE_TIME};
    while (self) {
        while (!self->CheckCastRunup()) {
            co_await Engine::NextFrame();
            if (!self) co_return;
        }
        co_await Engine::NextFrame();
        float elapsed = 0.0f;
        while (self) {
            if (self->CheckCastStamp()) {
                const Vector3 force = self->castMaxAccelerometor * self->castPowerFactor;
                if (callback) callback(force);
                co_return;
            }
            elapsed += self->GetWorld().time.deltaTime;
            // The loop goes back to the run-up with the tip history intact; the next run-up sets a
            // new base speed and peak.
            if (elapsed >= CAST_RELEASE_TIME) break;  // no release in time: a new run-up is needed
            co_await Engine::NextFrame();
        }
        co_await Engine::NextFrame();
    }
}

void FishingRod::StartCastDetection(CastCallback callback) {
    // Stopping first keeps a single cast routine alive, so one swing cannot report twice.
    StopCastDetection();
    castRoutine = StartRoutine(CastRoutine(Engine::Ref<FishingRod>(this), std::move(callback)));
}

void FishingRod::StopCastDetection() {
    if (castRoutine.IsRunning()) StopRoutine(castRoutine);
    castRoutine = {};
}

// --- strike gesture ----------------------------------------------------------------------------

Engine::Routine FishingRod::HookRoutine(Engine::Ref<FishingRod> self, GestureCallback callback) {
    float clock = 0.0f;
    Vector3 previousRod{0.0f};
    Vector3 previousTip{0.0f};
    std::deque<float> accelerations;
    float sum = 0.0f;
    co_await Engine::NextFrame();
    while (self) {
        clock += self->GetWorld().time.deltaTime;
        // Readings are taken once per HOOKING_TIME_LIMIT, not every frame, so the distances and
        // angles below span that interval.
        if (clock >= HOOKING_TIME_LIMIT) {
            if (self->ControllerSupportsAcceleration()) {
                const float y = self->ControllerAcceleration().y - 9.8f;
                if (static_cast<int>(accelerations.size()) >= HOOKING_ACCELERATION_SAMPLES) {
                    sum -= accelerations.front();
                    accelerations.pop_front();
                }
                accelerations.push_back(y);
                sum += y;
                // The newest reading must be a spike and the mean of the window must be upward.
                // After -6 and -4, a reading of 5 gives a mean of about -1.67, so a rebound from a
                // downward move does not strike.
                if (y > HOOKING_ACCELERATION && sum / static_cast<float>(accelerations.size()) > 0.0f) {
                    if (callback) callback();
                    co_return;
                }
            }
            clock = 0.0f;
            const Vector3 p = self->RootPosition();
            const Vector3 q = self->TipPosition();
            const Vector3 now = q - p;
            const Vector3 old = previousTip - previousRod;
            const Vector3 prev = previousRod;
            previousRod = p;
            previousTip = q;
            // The first sample has no previous height, so it never fires by the rise.
            if (prev.y > 0.0f && p.y - prev.y >= HOOKING_MINIMUM_DISTANCE) {
                // Controllers without acceleration can still strike by this path: the rod's root
                // has risen enough, and now it must also have travelled far or the rod must have
                // turned far since the last reading.
                const float distance = M::Distance(p, prev);
                if (distance > HOOKING_DISTANCE) {
                    DEBUG_LOG_INFO("Hooking trigger with distance. result:{0}", distance);
                    if (callback) callback();
                    co_return;
                }
                const float angle = M::Angle(now, old);
                if (angle >= HOOKING_ANGLE) {
                    DEBUG_LOG_INFO("Hooking trigger with angle. result:{0}", angle);
                    if (callback) callback();
                    co_return;
                }
            }
        }
        co_await Engine::NextFrame();
    }
}

void FishingRod::StartHookDetection(GestureCallback callback) {
    hookingRoutine = StartRoutine(HookRoutine(Engine::Ref<FishingRod>(this), std::move(callback)));
}

void FishingRod::StopHookDetection() {
    if (hookingRoutine.IsRunning()) StopRoutine(hookingRoutine);
}

// --- interrupt gesture -------------------------------------------------------------------------

Engine::Routine FishingRod::InterruptRoutine(Engine::Ref<FishingRod> self, Engine::Ref<Engine::Transform> target,
                                             Engine::Ref<Engine::Transform> center, GestureCallback callback) {
    std::deque<Vector3> positions;
    co_await Engine::NextFrame();
    while (self) {
        const Vector3 acceleration = self->ControllerAcceleration() + GRAVITY;
        const Engine::Transform* head = self->headTransform.Get();
        const Vector3 headPosition = head ? head->Position() : self->RootPosition();
        positions.push_back(headPosition);
        // No check is made until the history is full. With a setting of 10, the tenth push is
        // followed by a pop, so nine positions remain and the front is eight frames older than the
        // newest.
        if (static_cast<int>(positions.size()) >= INTERRUPT_HISTORY_FRAMES) {
            positions.pop_front();
            const float power = M::SqrMagnitude(acceleration);
            // If either transform is gone the test is skipped, but the history keeps filling. The
            // power is a squared length, and so is its threshold.
            if (target && center && power > INTERRUPT_POWER_THRESHOLD) {
                const Vector3 c = center->Position();
                const Vector3 t = target->Position();
                const Engine::Vector2 targetToCenter(c.x - t.x, c.z - t.z);
                const Vector3 m = M::Normalize(headPosition - positions.front());
                // The hand's sideways and vertical motion, against the fish's pull on the water's plane.
                const Engine::Vector2 m2(m.x, m.y);
                const float length = std::sqrt(targetToCenter.x * targetToCenter.x + targetToCenter.y * targetToCenter.y);
                // A target exactly over the center gives no direction; the zero pull makes the
                // product 0, which never passes the test.
                const Engine::Vector2 pull = length > 0.0f ? targetToCenter / length : Engine::Vector2(0.0f);
                // With the target at x 0, the center at x 3 and equal z, the pull is (1, 0). A
                // hand direction of (-0.8, 0.6) gives -0.8 and succeeds; straight up gives 0 and
                // does not.
                if (m2.x * pull.x + m2.y * pull.y < -0.5f) {
                    if (callback) callback();
                    co_return;
                }
            }
        }
        co_await Engine::NextFrame();
    }
}

void FishingRod::StartInterruptDetection(Engine::Transform* target, Engine::Transform* center, GestureCallback callback) {
    interruptRoutine = StartRoutine(InterruptRoutine(Engine::Ref<FishingRod>(this), Engine::Ref<Engine::Transform>(target),
                                                     Engine::Ref<Engine::Transform>(center), std::move(callback)));
}

void FishingRod::StopInterruptDetection() {
    if (interruptRoutine.IsRunning()) StopRoutine(interruptRoutine);
}

// --- bend --------------------------------------------------------------------------------------

void FishingRod::Tick() {
    FishingPlayerPart::Tick();
    // The body is the owner's float joint's anchor; another client's copy simulates no tackle.
    if (Engine::Rigidbody* body = cacheRigidBody.Get(); body && body->IsEnabled() != IsMine()) body->SetEnabled(IsMine());
    if (state == State::Idle) UpdateRodBendIdle();
}

void FishingRod::UpdateRodBendIdle() {
    BendVectorially* bend = bendVectoricallyForIdle.Get();
    const Engine::Transform* head = headTransform.Get();
    const float dt = GetWorld().time.deltaTime;
    // Leaving before headPrePosition is updated means the next valid frame measures from the last
    // position used. A zero deltaTime would divide by zero.
    if (!bend || !head || dt <= 0.0f) return;
    const Vector3 position = head->Position();
    const Vector3 v = (position - headPrePosition) * (1.0f / dt);
    headPrePosition = position;
    // The force trails the motion and points against it. At a steady 2 m/s from rest it goes -0.2,
    // -0.38 and on toward -2.
    bendForce = bendForce * 0.9f - v * 0.1f;
    // The offset gathers the force and is scaled once per frame, so a factor below 1 brings it
    // back to zero when the hand rests.
    bendTargetPosition = (bendTargetPosition + bendForce * dt) * bendFrictionFactor;
    // Softness sets how quickly full bend is reached: at 0.5 a force of 1 gives half and a force
    // of 2 or more gives all of it.
    const float k = std::min(M::Magnitude(bendForce) * softness, 1.0f);
    // The cap stops a long frame from overshooting: with a factor of 5, 0.02 s moves a tenth of
    // the way, while 0.5 s goes exactly to the goal.
    const float step = std::min(bendSmoothingFactor * dt, 1.0f);
    const Engine::Transform& axes = bend->GetTransform();
    const float h = MathUtils::AngleBetweenPlaneAndVector(axes.Up(), axes.Forward(), bendTargetPosition);
    currentHAngle += (h * k - currentHAngle) * step;
    // Ninety degrees is full bend, with the sign reversed: an angle of -45 becomes 0.5, and
    // anything past 90 either way is held at 1 or -1.
    bend->SetHorizontalBend(M::Clamp(currentHAngle / -90.0f, -1.0f, 1.0f));
    const float vAngle = MathUtils::AngleBetweenPlaneAndVector(axes.Right(), axes.Up(), bendTargetPosition);
    currentVAngle += (vAngle * k - currentVAngle) * step;
    bend->SetVerticalBend(M::Clamp(currentVAngle / -90.0f, -1.0f, 1.0f));
}

void FishingRod::UpdateRodBendBattle(const Vector3& target) {
    BendVectorially* bend = bendVectoricallyForBattle.Get();
    if (!bend) return;
    // The bend follows the direction from tip to target at once, without the smoothing or softness
    // of the idle bend.
    const Vector3 c = target - TipPosition();
    const Engine::Transform& axes = bend->GetTransform();
    bend->SetHorizontalBend(M::Clamp(MathUtils::AngleBetweenPlaneAndVector(axes.Up(), axes.Forward(), c) / -90.0f, -1.0f, 1.0f));
    bend->SetVerticalBend(M::Clamp(MathUtils::AngleBetweenPlaneAndVector(axes.Right(), axes.Up(), c) / -90.0f, -1.0f, 1.0f));
}

void FishingRod::ResetRodBend() {
    currentHAngle = currentVAngle = 0.0f;
    // Restarting from the present position keeps the next idle update from reading the distance
    // moved since the last one as a sudden jerk.
    if (const Engine::Transform* head = headTransform.Get()) headPrePosition = head->Position();
    for (BendVectorially* bend : {bendVectoricallyForBattle.Get(), bendVectoricallyForIdle.Get()}) {
        if (!bend) continue;
        bend->SetHorizontalBend(0.0f);
        bend->SetVerticalBend(0.0f);
    }
    if (BendVectorially* battle = bendVectoricallyForBattle.Get()) battle->ForceUpdate();
    if (BendVectorially* idle = bendVectoricallyForIdle.Get()) idle->ForceUpdate();
}

// --- abilities ---------------------------------------------------------------------------------

std::vector<std::shared_ptr<const MasterRodAbility>> FishingRod::GetAbilityList() const {
    // Ids of 0 or less, and ids with no row, are skipped, so the list may be shorter than the
    // rod's id list but keeps its order.
    std::vector<std::shared_ptr<const MasterRodAbility>> list;
    if (!masterRod) return list;
    for (int id : masterRod->AbilityIds())
        if (id > 0)
            if (auto ability = MasterRodAbilityCollection::Get(id)) list.push_back(std::move(ability));
    return list;
}

std::shared_ptr<const MasterRodAbility> FishingRod::GetAbility(AbilityType type) const {
    // The first match in the rod's id order wins. The list is built anew on each call, and the
    // returned pointer shares ownership, so it outlives that list.
    for (auto& ability : GetAbilityList())
        if (ability->abilityType == type) return ability;
    return nullptr;
}

// --- sounds ------------------------------------------------------------------------------------

void FishingRod::PostSound(const char* name) {
    SoundEventContainer* sounds = soundEventContainer.Get();
    // A rod without a sound container, or a name the container does not know, stays silent.
    if (!sounds) return;
    if (SoundEvent* event = (*sounds)[name]) event->PostEvent();
}

void FishingRod::PlayCastShortSound() { PostSound("CastShort"); }
void FishingRod::PlayCastMiddleSound() { PostSound("CastMiddle"); }
void FishingRod::PlayCastLongSound() { PostSound("CastLong"); }
void FishingRod::PlayInterruptSuccessSound() { PostSound("InterruptSuccess"); }
void FishingRod::PlayInterruptFailedSound() { PostSound("InterruptFailed"); }
void FishingRod::PlayReelingSound() { PostSound("PlayReeling"); }
// Stopping is an event of its own, posted like the others; no handle to the playing sound is kept.
void FishingRod::StopReelingSound() { PostSound("StopReeling"); }

} // namespace ZUNT::VR::Morv
