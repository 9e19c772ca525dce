/*
 * Runs the float, hook and bait on the end of the line, from hanging at the rod through the throw
 * to drifting on the water. Only the owner's copy simulates: in Idle the parts hang as jointed
 * bodies, in Casted the whole rig flies as one body, and in Drift it leans against its movement.
 * Cast starts a flight, and the water test in PhysicsTick or a prohibited area in OnTriggerEnter
 * ends it through Finish, which reports the result. Other copies keep their physics off and take
 * the hanging poses from the stream.
 */
#include "game/fishing/tackle/FishingHookRig.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/Debug.h"
#include "framework/core/Layers.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "game/fishing/tackle/FishingBait.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/tackle/FishingFloat.h"
#include "game/fishing/tackle/FishingHook.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/foundation/room/NetworkedEffectContainer.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/tween/Tween.h"

namespace ZUNT::VR::Morv {

namespace M = Engine::Math;
using Engine::Vector3;

namespace {

// Without an environment the surface is taken to be at height 0, so a flight still has a level at
// which it ends.
float WaterSurfaceY() {
    return FishingEnvironment::HasInstance() ? FishingEnvironment::Instance()->WarterSurfaceY() : 0.0f;
}

} // namespace

// --- creation ----------------------------------------------------------------------------------

void FishingHookRig::OnCreate() {
    FishingPlayerPart::OnCreate();
    kind = Kind::HookRig;
    waterSurfaceLayerMask = Layers::GenerateLayerMask({Layers::WaterSurface});
    // The splashes stay where the lure was caught or lost, not on the lure.
    if (Engine::Transform* anchor = waterSurfaceAnchor.Get()) anchor->SetParent(GetTransform().Parent(), true);
    // Until another target is set, the rig follows itself, so hormingTransform stays at the rig's
    // own position.
    targetTransform = &GetTransform();
    if (Engine::Rigidbody* body = flightBody.Get()) {
        // The flight body rests until Cast releases it. Its own gravity is off because PhysicsTick
        // applies FLIGHT_GRAVITY, and its rotation is frozen because Tick turns the rig.
        body->SetKinematic(true);
        body->SetUseGravity(false);
        body->SetFreezeRotation(true);
    }
    // Starts the movement measurement here, so the first difference is not taken from the origin.
    prePosition = GetTransform().Position();
}

void FishingHookRig::OnTeardown() {
    // The splash anchor left the rig at creation; it goes with it.
    if (Engine::Transform* anchor = waterSurfaceAnchor.Get(); anchor && !anchor->IsChildOf(GetTransform()))
        GetWorld().Destroy(&anchor->Owner());
    FishingPlayerPart::OnTeardown();
}

void FishingHookRig::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    // The base reads [bait id, rod id] and registers the rig with its player.
    FishingPlayerPart::OnNetworkInstantiate(info);
    // Each change ends in UpdateRigAnchor, which returns early until there is a bait record, so
    // the bait is placed once both parts are known.
    ChangeHook(rodId);
    ChangeBait(baitId);
    SimulateHere(IsMine());
}

void FishingHookRig::OnNetworkSerializeView(Platform::ViewStream& stream, const Platform::RoomMessageInfo& info) {
    FishingPlayerPart::OnNetworkSerializeView(stream, info);
    // Thrown, drifting or hidden, the lure sits still in the rig and the commands place it on every copy.
    const FishingFloat* bobber = fishingFloat.Get();
    // When sending, this value goes out; when receiving, Serialize replaces it with the sender's.
    // The sender alone therefore decides whether two poses follow, and both ends stay in step.
    bool hanging = state == LureState::Idle && bobber && bobber->GetSceneObject()->ActiveInHierarchy();
    const bool wasBad = stream.IsBad();
    stream.Serialize(hanging);
    if (!hanging || stream.IsBad() != wasBad) return;
    Engine::Transform* parts[] = {floatRigidbody ? &floatRigidbody->GetTransform() : nullptr,
                                  hookRigidbody ? &hookRigidbody->GetTransform() : nullptr};
    Vector3 positions[2];
    Engine::Quaternion rotations[2];
    for (int i = 0; i < 2; ++i) {
        // A missing part still takes its slot with a zero position and identity rotation, so the
        // layout is the same whatever parts a copy has.
        positions[i] = parts[i] ? parts[i]->Position() : Vector3(0.0f);
        rotations[i] = parts[i] ? parts[i]->Rotation() : Engine::IdentityRotation();
        stream.Serialize(positions[i]);
        stream.Serialize(rotations[i]);
    }
    // A bad update moves nothing rather than half the lure.
    if (stream.IsWriting() || stream.IsBad() != wasBad || simulatedHere) return;
    for (int i = 0; i < 2; ++i)
        if (parts[i]) parts[i]->SetPositionAndRotation(positions[i], rotations[i]);
}

void FishingHookRig::SimulateHere(bool here) {
    // The owner's copy swings and flies the tackle; another copy that simulated
    // its own would only fight the poses the owner streams to it.
    simulatedHere = here;
    Engine::Component* parts[] = {flightBody.Get(), floatRigidbody.Get(), hookRigidbody.Get(),
                                  floatJoint.Get(),  hookJoint.Get(),      castTrigger.Get()};
    for (Engine::Component* part : parts)
        if (part) part->SetEnabled(here);
}

// Looked up anew on each call; null while the rig has no player or the player has no rod, so
// callers must test it.
FishingRod* FishingHookRig::Rod() const {
    const FishingPlayer* owner = Player();
    return owner ? FishingRod::Of(*owner) : nullptr;
}

// --- tackle ------------------------------------------------------------------------------------

void FishingHookRig::ChangeHook(int id) {
    FishingHook* hook = fishingHook.Get();
    // FishingHook::Change rebuilds even for the same rod, so the repeat is caught here.
    if (!hook || hook->Id() == id) return;
    hook->Change(id);
    UpdateRigAnchor();
}

void FishingHookRig::ChangeBait(int baitId) {
    FishingBait* bait = fishingBait.Get();
    if (!bait) return;
    if (bait->MasterData() && bait->MasterData()->id == baitId) return;
    bait->Change(baitId);
    UpdateRigAnchor();
}

// Must run after either model is rebuilt, because the line's end and the bait's place come from
// anchors inside those models.
void FishingHookRig::UpdateRigAnchor() {
    FishingBait* bait = fishingBait.Get();
    FishingHook* hook = fishingHook.Get();
    if (!bait || !bait->MasterData()) return;
    if (bait->MasterData()->baitType == BaitType::Artificial) {
        // A lure carries its own hook.
        bait->GetTransform().SetLocalPosition(Vector3(0.0f));
        if (hook) hook->Hide();
        hookLineConnectAnchor = bait->TopAnchor();
    } else {
        // Set in world space, which gives the bait a local height that SetCastedRigPosition reads
        // later.
        if (hook && hook->BottomAnchor()) bait->GetTransform().SetPosition(hook->BottomAnchor()->Position());
        if (hook) hook->Show();
        hookLineConnectAnchor = hook ? hook->TopAnchor() : nullptr;
    }
}

std::shared_ptr<const MasterBait> FishingHookRig::BaitMasterData() const {
    const FishingBait* bait = fishingBait.Get();
    return bait ? bait->MasterData() : nullptr;
}

// --- visibility --------------------------------------------------------------------------------

void FishingHookRig::Show() { GetSceneObject()->SetActive(true); }
// Switches off the whole rig object, whereas HideLure leaves the rig active and hides only its
// parts.
void FishingHookRig::Hide() { GetSceneObject()->SetActive(false); }

void FishingHookRig::ShowLure() {
    if (FishingFloat* f = fishingFloat.Get()) f->Show();
    ShowHook();
}

// Hiding the float also makes the stream report the tackle as not hanging, so no poses are sent
// meanwhile.
void FishingHookRig::HideLure() {
    if (FishingFloat* f = fishingFloat.Get()) f->Hide();
    HideHook();
}

void FishingHookRig::ShowHook() {
    const auto bait = BaitMasterData();
    // Not a plain reversal of HideHook: the separate hook returns only for a natural bait, and
    // stays hidden when there is no bait record.
    if (FishingHook* hook = fishingHook.Get(); hook && bait && bait->baitType == BaitType::Natural) hook->Show();
    if (FishingBait* b = fishingBait.Get()) b->Show();
    if (Engine::LineRenderer* line = floatToHookLineRenderer.Get()) line->SetEnabled(true);
}

void FishingHookRig::HideHook() {
    if (FishingHook* hook = fishingHook.Get()) hook->Hide();
    if (FishingBait* b = fishingBait.Get()) b->Hide();
    if (Engine::LineRenderer* line = floatToHookLineRenderer.Get()) line->SetEnabled(false);
}

// --- hanging from the rod and letting go -------------------------------------------------------

void FishingHookRig::SetLocked(Engine::ConfigurableJoint& joint, bool locked) {
    // Only the three linear axes change. Locked, they tie the body to its connected anchor; free,
    // they let it be placed anywhere. Angular motion is left as configured.
    const auto motion = locked ? Engine::ConfigurableJointMotion::Locked : Engine::ConfigurableJointMotion::Free;
    joint.SetXMotion(motion);
    joint.SetYMotion(motion);
    joint.SetZMotion(motion);
}

// Hangs the float from the rod and then the hook from the float. Each part is moved into place
// before its joint locks and its body is released, because a locked joint would otherwise yank it
// across the gap. Does nothing without a rod or either joint.
void FishingHookRig::JointRod() {
    FishingRod* rod = Rod();
    Engine::ConfigurableJoint* fj = floatJoint.Get();
    Engine::ConfigurableJoint* hj = hookJoint.Get();
    if (!rod || !fj || !hj) return;
    const Engine::Transform* tip = rod->Tip();
    const Engine::Transform* lure = rod->LureAnchor();
    const Vector3 tipWorld = tip ? tip->Position() : rod->GetTransform().Position();
    // A joint's connected anchor is given in the connected body's own space, so the tip is
    // converted to the rod's.
    const Vector3 a = rod->GetTransform().InverseTransformPoint(tipWorld);
    Engine::Transform& floatObject = fj->GetTransform();
    // Puts the joint's anchor on the lure point: with the lure at (0, 2, 0) and an anchor of (0,
    // 0.1, 0), an unrotated, unscaled float goes to (0, 1.9, 0).
    floatObject.SetPosition((lure ? lure->Position() : tipWorld) - fj->Anchor());
    fj->SetConnectedBody(rod->CacheRigidBody());
    fj->SetConnectedAnchor(a);
    SetLocked(*fj, true);
    if (Engine::Rigidbody* body = floatRigidbody.Get()) body->SetKinematic(false);
    Engine::Transform& hookObject = hj->GetTransform();
    // Uses the position the float has just been given, so the float has to be placed first.
    hookObject.SetPosition(floatObject.Position() - hj->Anchor());
    hj->SetConnectedBody(floatRigidbody.Get());
    SetLocked(*hj, true);
    if (Engine::Rigidbody* body = hookRigidbody.Get()) body->SetKinematic(false);
}

// Kinematic bodies stop swinging and ride along with the rig's transform, and the freed joints no
// longer hold them to the rod. JointRod undoes both.
void FishingHookRig::UnjointRod() {
    if (Engine::Rigidbody* body = floatRigidbody.Get()) body->SetKinematic(true);
    if (Engine::ConfigurableJoint* joint = floatJoint.Get()) SetLocked(*joint, false);
    if (Engine::Rigidbody* body = hookRigidbody.Get()) body->SetKinematic(true);
    if (Engine::ConfigurableJoint* joint = hookJoint.Get()) SetLocked(*joint, false);
}

void FishingHookRig::SetCastedRigPosition() {
    if (Engine::Rigidbody* body = floatRigidbody.Get()) {
        body->GetTransform().SetLocalPosition(Vector3(0.0f));
        body->GetTransform().SetLocalRotation(Engine::IdentityRotation());
    }
    if (Engine::Rigidbody* body = hookRigidbody.Get()) {
        const FishingBait* bait = fishingBait.Get();
        const float baitHeight = bait ? bait->GetTransform().LocalPosition().y : 0.0f;
        // The hook sits 0.1 to 0.3 below the rig, higher the lower the bait hangs. A bait height
        // of 0 gives -0.417, clamped to -0.3; -0.2 gives -0.217; -0.4 gives -0.017, clamped to
        // -0.1.
        const float h = M::Clamp(-0.117f - baitHeight - 0.3f, -0.3f, -0.1f);
        body->GetTransform().SetLocalPosition(Vector3(0.0f, h, 0.0f));
        body->GetTransform().SetLocalRotation(Engine::IdentityRotation());
    }
}

void FishingHookRig::ChangeState(LureState newState) {
    // Leaving a throw by any state change halts the body, which would otherwise keep its speed.
    if (state == LureState::Casted && newState != LureState::Casted) StopFlight();
    state = newState;
    // This happens even when the state was already Idle, so asking for Idle again puts the tackle
    // back at the rod.
    if (newState == LureState::Idle) JointRod();
}

void FishingHookRig::ChangeIdleState() {
    ShowLure();
    ChangeState(LureState::Idle);
}

// --- the throw ---------------------------------------------------------------------------------

void FishingHookRig::Cast(const Vector3& position, const Vector3& castForce, CastFinished onFinished) {
    if (!IsMine()) {
        // The other copies follow the owner's flight; one of their own would fight it.
        DEBUG_LOG_WARNING("Hook rig of member {0}: only the owner's copy throws it", OwnerId());
        return;
    }
    state = LureState::Casted;
    // The parts must come off the rod before the rig moves, or the locked joint would hold the
    // float back at the tip.
    UnjointRod();
    Engine::Transform& t = GetTransform();
    // A zero force has no direction to face, so the rig then starts unrotated.
    const Engine::Quaternion facing = M::SqrMagnitude(castForce) > 0.0f ? M::LookRotation(castForce) : Engine::IdentityRotation();
    t.SetPositionAndRotation(position, facing);
    SetCastedRigPosition();
    // Replaces a callback still pending from an earlier throw, which is then not called.
    onCastFinished = std::move(onFinished);
    velocity = castForce / CAST_FORCE_TO_VELOCITY;
    if (Engine::Rigidbody* body = flightBody.Get()) {
        // Released before the velocity is set, since a kinematic body is not driven by velocity.
        body->SetKinematic(false);
        body->SetVelocity(velocity);
    }
    // The jump to the throwing point must not count as movement in the next frame.
    prePosition = position;
    PlayCastEffect();
}

void FishingHookRig::StopFlight() {
    if (Engine::Rigidbody* body = flightBody.Get()) {
        // Cleared while the body is still dynamic, so no speed is left over for the next throw.
        body->SetVelocity(Vector3(0.0f));
        body->SetKinematic(true);
    }
}

void FishingHookRig::PhysicsTick() {
    if (state != LureState::Casted || !IsMine()) return;
    Engine::Rigidbody* body = flightBody.Get();
    if (!body) return;
    // The test reads where the last step left the rig; gravity then bends the next step.
    CheckCollisionWaterSurface();
    // The water test may have failed the throw, or its callback may have changed the state, and a
    // stopped flight gets no more pull.
    if (state != LureState::Casted) return;
    body->AddForce(Vector3(0.0f, FLIGHT_GRAVITY, 0.0f), Engine::ForceMode::Acceleration);
}

void FishingHookRig::CheckCollisionWaterSurface() {
    const float waterY = WaterSurfaceY();
    const Vector3 p = GetTransform().Position();
    // At exactly the surface height the rig still counts as above water; only a step that ends
    // below it goes on to the ray.
    if (p.y >= waterY) return;
    StopCastEffect();
    Engine::RaycastHit hit;
    // The height alone cannot tell water from land. With the surface at 0 and the rig at (4, -0.3,
    // 9), the ray drops from (4, 1, 9); a hit on the water layer makes it a landing, and the rig
    // is then lifted to (4, 0, 9).
    const bool onWater = Engine::Physics::Raycast(Vector3(p.x, waterY + 1.0f, p.z), Vector3(0.0f, -1.0f, 0.0f), hit,
                                                  WATER_RAY_LENGTH, waterSurfaceLayerMask);
    if (!onWater) {
        CastFailed();
        return;
    }
    StopFlight();
    PlaySplashDownEffect();
    PlayFloatingEffect();
    CorrectPositionOnWater();
    Sink();
    Float();
    // Comes last because the callback may change the state or throw again, and the steps above
    // would then disturb the new state.
    Finish(true);
}

void FishingHookRig::OnTriggerEnter(Engine::Collider& other) {
    // Prohibited areas matter only in flight; the tackle may touch them while hanging or drifting.
    if (state != LureState::Casted || !IsMine()) return;
    if (other.GetSceneObject()->Layer() == Layers::CastProhibitedArea) CastFailed();
}

void FishingHookRig::CastFailed() {
    StopFlight();
    if (Engine::Rigidbody* body = floatRigidbody.Get()) body->SetKinematic(true);
    PlayCastMissSound();
    // Set before Finish, so the callback already finds the rig idle and hanging, and a second
    // contact in the same step cannot report another failure.
    state = LureState::Idle;
    JointRod();
    Finish(false);
}

void FishingHookRig::Finish(bool success) {
    // The callback may throw again; it gets a fresh slot.
    CastFinished callback = std::move(onCastFinished);
    onCastFinished = nullptr;
    // With the slot already emptied, a further Finish without a new throw calls nothing.
    if (callback) callback(success);
}

void FishingHookRig::Catch() {
    PlayCatchEffect();
    ChangeState(LureState::Idle);
}

void FishingHookRig::CorrectPositionOnWater() {
    Engine::Transform& t = GetTransform();
    const Vector3 p = t.Position();
    t.SetPosition(Vector3(p.x, WaterSurfaceY(), p.z));
}

// --- each frame --------------------------------------------------------------------------------

void FishingHookRig::Tick() {
    FishingPlayerPart::Tick();
    Engine::Transform& t = GetTransform();
    const float dt = GetWorld().time.deltaTime;
    const bool mine = IsMine();
    // Ownership can pass to another member at any time, so the physics switches are brought in
    // line here each frame.
    if (mine != simulatedHere) SimulateHere(mine);
    // Starting upright each frame keeps the drift lean below from adding to the lean of the frame
    // before.
    if (mine && state != LureState::Idle) t.SetRotation(Engine::IdentityRotation());
    // The squared speed is compared with 4, so the mass switches at a speed of 2: 1.5 gives 2.25
    // and the heavy value, 3 gives 9 and the light one.
    if (Engine::Rigidbody* hook = hookRigidbody.Get(); hook && mine)
        hook->SetMass(M::SqrMagnitude(hook->Velocity()) < 4.0f ? 50.0f : 0.0f);
    if (FishingRod* rod = Rod(); rod && floatJoint && mine) {
        const Engine::Transform* tip = rod->Tip();
        const Vector3 tipWorld = tip ? tip->Position() : rod->GetTransform().Position();
        // The tip can move relative to the rod's body, so the anchor is refreshed each frame;
        // otherwise the float would hang from where the tip was when it was jointed.
        floatJoint->SetConnectedAnchor(rod->GetTransform().InverseTransformPoint(tipWorld));
    }
    if (const Engine::Transform* target = targetTransform.Get(); target && hormingTransform) {
        // Takes x and z from the target but the height from the rig, and runs on every copy, not
        // just the owner's.
        const Vector3 at = target->Position();
        hormingTransform->SetPosition(Vector3(at.x, t.Position().y, at.z));
    }
    if (mine && state == LureState::Drift && dt > 0.0f) {
        // Old minus new position, so this velocity points opposite to the movement. The dt test
        // above keeps the division valid.
        const Vector3 d = (prePosition - t.Position()) / dt;
        // Moves a fraction dt of the way to the new value: at 0.02 s, a change from 0 to 1 gives
        // 0.02. The cap at 1 keeps a very long frame from overshooting.
        force = force + (d - force) * std::min(dt, 1.0f);
        const float speed = M::Magnitude(force);
        // At a standstill LookAt would have no direction to turn to.
        if (!M::Approximately(speed * speed, 0.0f)) {
            // Lean back from the pull of the reel: up to 30 degrees, 30 per metre per second.
            const Engine::Quaternion saved = t.Rotation();
            // Turned only to obtain the sideways axis; the rotation itself is replaced just below.
            t.LookAt(t.Position() + force);
            const Vector3 right = t.Right();
            // A speed of 0.5 leans 15 degrees; a speed of 2 would give 60 and is held at 30.
            t.SetRotation(M::AngleAxis(std::max(speed * -MAX_DRIFT_LEAN, -MAX_DRIFT_LEAN), right) * saved);
        }
    }
    if (mine && state == LureState::Casted) {
        const Engine::Rigidbody* body = flightBody.Get();
        // Without a flight body the launch velocity gives the direction.
        const Vector3 v = body ? body->Velocity() : velocity;
        if (M::SqrMagnitude(v) > 0.0f) {
            t.SetRotation(M::LookRotation(v));
            // LookRotation points local z along the flight. The quarter turn brings local down
            // there instead, so the hook, which sits below the float, leads.
            t.Rotate(Vector3(-90.0f, 0.0f, 0.0f));
        }
    }
    // Drawn after all turning, so the ends match this frame's pose. An end without an anchor keeps
    // its last point.
    if (Engine::LineRenderer* line = floatToHookLineRenderer.Get()) {
        line->SetPositionCount(2);
        if (floatLineConnectAnchor) line->SetPosition(0, floatLineConnectAnchor->Position());
        if (hookLineConnectAnchor) line->SetPosition(1, hookLineConnectAnchor->Position());
    }
    // Must stay last: stored any earlier, it would equal the current position and the drift would
    // measure no movement.
    prePosition = t.Position();
}

// --- bobbing -----------------------------------------------------------------------------------

void FishingHookRig::Sink() {
    if (!view) return;
    Engine::TweenOptions options;
    options.time = 0.2f;
    options.easeType = "easeOutQuint";
    // Aims at an offset from the stored rest position, not from where the model is now, so
    // repeated dips do not creep downwards.
    Engine::Tween::MoveLocal(&view->Owner(), modelRigLocalPosition + Vector3(0.0f, -0.2f, 0.0f), options);
}

void FishingHookRig::Float() {
    if (!view) return;
    Engine::TweenOptions options;
    // Equals the duration of Sink, so the rise starts as the dip ends; change the two together.
    options.delay = 0.2f;
    options.easeType = "easeOutElastic";
    Engine::Tween::MoveLocal(&view->Owner(), modelRigLocalPosition, options);
}

void FishingHookRig::ResetModelPosition() {
    if (!view) return;
    // The running tween has to go first, or it would move the model away from the rest position
    // again.
    Engine::Tween::Kill(&view->Owner());
    view->SetLocalPosition(modelRigLocalPosition);
}

// --- effects -----------------------------------------------------------------------------------

void FishingHookRig::PlayEffect(const char* name) {
    // Asks the container only on the owner's copy, so a call that several copies make requests the
    // effect once.
    if (NetworkedEffectContainer* effects = effectContainer.Get(); effects && IsMine()) effects->PlayEffect(name);
}
void FishingHookRig::StopEffect(const char* name) {
    if (NetworkedEffectContainer* effects = effectContainer.Get(); effects && IsMine()) effects->StopEffect(name);
}
void FishingHookRig::StopEffectImmediately(const char* name) {
    if (NetworkedEffectContainer* effects = effectContainer.Get(); effects && IsMine()) effects->StopEffectImmediately(name);
}

void FishingHookRig::PlayCastEffect() { PlayEffect("Cast"); }
void FishingHookRig::StopCastEffect() { StopEffect("Cast"); }
void FishingHookRig::PlaySplashDownEffect() { PlayEffect("SplashDown"); }
void FishingHookRig::StopSplashDownEffect() { StopEffect("SplashDown"); }
void FishingHookRig::PlayFloatingEffect() { PlayEffect("LureFloating"); }
void FishingHookRig::StopFloatingEffect() { StopEffectImmediately("LureFloating"); }
void FishingHookRig::PlayHitEffect() { PlayEffect("Hit"); }
void FishingHookRig::PlayFishHitEffect() { PlayEffect("FishHit"); }
void FishingHookRig::StopFishHitEffectImmediately() { StopEffectImmediately("FishHit"); }
void FishingHookRig::PlayFishBigHitEffect() { PlayEffect("FishBigHit"); }
void FishingHookRig::StopFishBigHitEffectImmediately() { StopEffectImmediately("FishBigHit"); }

void FishingHookRig::PlayCatchEffect() {
    if (!IsMine()) return;
    // The splash anchor is not a child of the rig any more, so it has to be brought to the lure
    // before the effect plays. The owner test above keeps other copies from moving it.
    if (Engine::Transform* anchor = waterSurfaceAnchor.Get()) anchor->SetPosition(GetTransform().Position());
    PlayEffect("LureCatch");
}

void FishingHookRig::PlayLoseEffect() {
    if (!IsMine()) return;
    if (Engine::Transform* anchor = waterSurfaceAnchor.Get()) anchor->SetPosition(GetTransform().Position());
    PlayEffect("BattleLose");
}

void FishingHookRig::PlayPerfectEffect() { PlayEffect("BattlePerfect"); }
void FishingHookRig::PlayGreatEffect() { PlayEffect("BattleGreat"); }
void FishingHookRig::PlayGoodEffect() { PlayEffect("BattleGood"); }
void FishingHookRig::PlayBadEffect() { PlayEffect("BattleBad"); }
void FishingHookRig::PlayCriticalEffect() { PlayEffect("BattleCritical"); }

void FishingHookRig::PlayGetEffect() {
    PlayEffect("BattleGet");
    PlayEffect("BattleGetSplash");
}

void FishingHookRig::PlayPullEffect() {
    // Tested here because the pull sound has no owner test of its own, unlike PlayEffect.
    if (!IsMine()) return;
    PlayPullOkSound();
    PlayEffect("Pull");
}

void FishingHookRig::StopPullEffect() {
    if (!IsMine()) return;
    StopPullOkSound();
    StopEffectImmediately("Pull");
}

void FishingHookRig::PlayBattleTargetEffect() { PlayEffect("BattleTarget"); }
void FishingHookRig::StopBattleTargetEffect() { StopEffectImmediately("BattleTarget"); }
void FishingHookRig::PlayBattleSplashEffect() { PlayEffect("BattleSplash"); }
void FishingHookRig::StopBattleSplashEffect() { StopEffectImmediately("BattleSplash"); }

// --- sounds ------------------------------------------------------------------------------------

void FishingHookRig::PostSound(const char* name) {
    SoundEventContainer* sounds = soundEventContainer.Get();
    if (!sounds) return;
    // A name the container does not know is skipped without a sound.
    if (SoundEvent* event = (*sounds)[name]) event->PostEvent();
}

void FishingHookRig::PlayCastMissSound() {
    if (IsMine()) PostSound("PlayCastMiss");
}
void FishingHookRig::PlayFishReadySound() {
    if (IsMine()) PostSound("PlayFishReady");
}
// No owner test, so this and the three sounds below play on whichever copy calls them.
void FishingHookRig::PlaySplashSound() { PostSound("PlaySplash"); }
void FishingHookRig::StopSplashSound() { PostSound("StopSplash"); }
void FishingHookRig::PlayPullOkSound() { PostSound("PlayPullOK"); }
void FishingHookRig::StopPullOkSound() { PostSound("StopPullOK"); }

} // namespace ZUNT::VR::Morv
