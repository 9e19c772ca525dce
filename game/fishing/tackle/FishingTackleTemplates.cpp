/*
 * Builds in code the templates for a player's rod and hook rig, and for the particle effects the
 * rig plays. Register stores builder functions in the world's resources under path strings; a
 * builder creates an object tree in the world it is given and returns the root. Each root is
 * switched off while its parts are added and on again just before it is returned, so components
 * wake with their references set. The sound and effect tables feed the builders, and the effect
 * table is read twice: once to register the templates and once to load them into the rig's effect
 * list.
 */
#include "game/fishing/tackle/FishingTackleTemplates.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/effect/EffectParticleComponent.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "game/fishing/tackle/BendVectorially.h"
#include "game/fishing/tackle/FishingBait.h"
#include "game/fishing/tackle/FishingFloat.h"
#include "game/fishing/tackle/FishingHook.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/foundation/room/NetworkedEffectContainer.h"
#include "platform/engine/Format.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/rooms/NetworkObjectView.h"
#include "platform/rooms/NetworkTransformSync.h"
#include "platform/sound/SoundEventComponent.h"
#include "platform/sound/SoundObject.h"

namespace ZUNT::VR::Morv {

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;
using Targets = NetworkedEffectParams::SynchronousTargets;

// Joined directly to an effect name, so the trailing slash is needed: "Cast" becomes
// "Prefabs/Effects/Tackle/Cast". Registration and loading both build the path this way and must
// stay in step.
constexpr std::string_view EFFECT_ROOT = "Prefabs/Effects/Tackle/";

// Pairs the name the game code uses with the event sent to the sound middleware, so several names
// can share one event.
struct SoundSpec {
    const char* name;
    const char* middlewareEvent;
};

// The three cast lengths have separate names but post the same event. The reel loop needs its own
// stop entry, because a loop is ended by posting a second event.
const SoundSpec ROD_SOUNDS[] = {
    {"CastShort", "PLAY_MV_SE_RODWHOOSH"},         {"CastMiddle", "PLAY_MV_SE_RODWHOOSH"},
    {"CastLong", "PLAY_MV_SE_RODWHOOSH"},          {"InterruptSuccess", "PLAY_MV_SE_PULLSUCCESS"},
    {"InterruptFailed", "PLAY_MV_SE_PULLMISS"},    {"PlayReeling", "PLAY_MV_SE_REEL_LOOP"},
    {"StopReeling", "STOP_MV_SE_REEL_LOOP"},
};

const SoundSpec RIG_SOUNDS[] = {
    {"PlayCastMiss", "PLAY_MV_SE_CASTMISS"}, {"PlayFishReady", "PLAY_MV_SE_FISHREADY"},
    {"PlaySplash", "PLAY_MV_SE_SPLASH_LOOP"}, {"StopSplash", "STOP_MV_SE_SPLASH_LOOP"},
    {"PlayPullOK", "PLAY_MV_SE_FISHMOVE"},    {"StopPullOK", "STOP_MV_SE_FISHMOVE"},
};

// One row gives an effect's name, which is also the last part of its template path, the players it
// is shown to, and whether its particles loop.
struct EffectSpec {
    const char* name;
    Targets targets;
    bool loop;
};

// What the other players see: the splashes and the fight; the rest is the thrower's own.
const EffectSpec RIG_EFFECTS[] = {
    {"Cast", Targets::Self, true},          {"SplashDown", Targets::All, false},   {"LureFloating", Targets::Self, true},
    {"Hit", Targets::Self, false},          {"FishHit", Targets::All, true},       {"FishBigHit", Targets::All, true},
    {"LureCatch", Targets::All, false},     {"BattleLose", Targets::All, false},   {"BattlePerfect", Targets::Self, false},
    {"BattleGreat", Targets::Self, false},  {"BattleGood", Targets::Self, false},  {"BattleBad", Targets::Self, false},
    {"BattleCritical", Targets::Self, false}, {"BattleGet", Targets::All, false}, {"BattleGetSplash", Targets::All, false},
    {"Pull", Targets::Self, true},          {"BattleTarget", Targets::Self, true}, {"BattleSplash", Targets::All, true},
};

// Fills the player root into a path format. If formatting fails, the unformatted string becomes
// the path, so registration still goes ahead, but under that literal text.
std::string PlayerPath(std::string_view format) {
    return Engine::TryFormat(format, FishingManager::TEMPLATE_PATH_PLAYER_ROOT).value_or(std::string(format));
}

// Makes a "Sounds" child with one object per table row, then puts the container on that child once
// the rows exist. The range is half open: end points past the last row and is never read.
SoundEventContainer* AddSounds(World& w, SceneObject* parent, const SoundSpec* begin, const SoundSpec* end) {
    SceneObject* root = w.CreateObject("Sounds", parent);
    for (const SoundSpec* s = begin; s != end; ++s) {
        SceneObject* event = w.CreateObject(s->name, root);
        event->AddComponent<Platform::SoundObject>();
        event->AddComponent<Platform::SoundEventComponent>(std::string_view(s->middlewareEvent));
        // The event is known to the game by the table name, while the component above holds the
        // middleware event.
        event->AddComponent<SoundEvent>()->eventName = s->name;
    }
    return root->AddComponent<SoundEventContainer>();
}

// The position is relative to the parent, so the anchor follows the parent as it moves or turns.
Engine::Transform* AddAnchor(World& w, SceneObject* parent, const char* name, const Vector3& localPosition) {
    SceneObject* anchor = w.CreateObject(name, parent);
    anchor->GetTransform().SetLocalPosition(localPosition);
    return &anchor->GetTransform();
}

void RegisterEffects(World& world) {
    for (const EffectSpec& spec : RIG_EFFECTS) {
        const bool loop = spec.loop;
        // The name and the loop flag are captured by value, so the stored builder does not depend
        // on this loop's variables. It uses the world passed to it, not the one it was registered
        // with.
        world.resources.RegisterTemplate(std::string(EFFECT_ROOT) + spec.name, [name = std::string(spec.name), loop](World& w) {
            SceneObject* root = w.CreateObject(name);
            root->SetActive(false);
            auto* particles = root->AddComponent<Engine::ParticleSystem>();
            particles->loop = loop;
            particles->duration = 1.0f;
            particles->startLifetime = 0.5f;
            root->AddComponent<EffectParticleComponent>();
            root->SetActive(true);
            return root;
        });
    }
}

SceneObject* BuildRod(World& w) {
    SceneObject* object = w.CreateObject(FishingPlayerPart::ToString(FishingPlayerPart::Kind::Rod));
    // Built asleep: the rod reads its template data when it wakes.
    object->SetActive(false);
    object->AddComponent<Platform::NetworkObjectView>();
    // Carried by the hand: the float's joint hangs from this body.
    auto* body = object->AddComponent<Engine::Rigidbody>();
    // Kinematic and without gravity, the body goes where its transform is put; joint forces from
    // the float cannot drag the rod out of the hand.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* rod = object->AddComponent<FishingRod>();
    rod->kind = FishingPlayerPart::Kind::Rod;
    // Idle and battle each get a bend component on a child of their own, so the settings of one do
    // not disturb the other.
    rod->bendVectoricallyForIdle = w.CreateObject("BendIdle", object)->AddComponent<BendVectorially>();
    rod->bendVectoricallyForBattle = w.CreateObject("BendBattle", object)->AddComponent<BendVectorially>();
    // The sway follows the rod two thirds of the way to its tip.
    rod->headTransform = AddAnchor(w, object, "RodHead", Vector3(0.0f, 0.0f, FishingTackleTemplates::ROD_LENGTH * 0.66f));
    rod->soundEventContainer = AddSounds(w, object, std::begin(ROD_SOUNDS), std::end(ROD_SOUNDS));
    object->SetActive(true);
    return object;
}

SceneObject* BuildHookRig(World& w) {
    SceneObject* object = w.CreateObject(FishingPlayerPart::ToString(FishingPlayerPart::Kind::HookRig));
    object->SetActive(false);
    object->AddComponent<Platform::NetworkObjectView>();
    // The others follow the owner's flight and drift.
    Platform::NetworkTransformSync::AddTo(*object);
    auto* flight = object->AddComponent<Engine::Rigidbody>();
    // The rig starts out held still: kinematic and free of gravity until something switches its
    // body over to flight.
    flight->SetKinematic(true);
    flight->SetUseGravity(false);
    flight->SetFreezeRotation(true);
    auto* trigger = object->AddComponent<Engine::SphereCollider>();
    trigger->SetRadius(0.05f);
    // As a trigger the sphere reports overlaps without pushing anything or being pushed.
    trigger->SetTrigger(true);

    // The float hangs under the rod tip; the hook hangs under the float.
    SceneObject* floatObject = w.CreateObject("Float", object);
    auto* floatBody = floatObject->AddComponent<Engine::Rigidbody>();
    floatBody->SetMass(0.02f);
    floatBody->SetDrag(2.0f);
    auto* floatJoint = floatObject->AddComponent<Engine::ConfigurableJoint>();
    // The pivot sits at the float's top, at the same 0.03 offset as FloatTopAnchor below; change
    // both together or the line will no longer meet the point the float swings from.
    floatJoint->SetAnchor(Vector3(0.0f, 0.03f, 0.0f));
    floatJoint->SetAngularXMotion(Engine::ConfigurableJointMotion::Limited);
    floatJoint->SetAngularZMotion(Engine::ConfigurableJointMotion::Limited);
    floatJoint->SetLowAngularXLimit(-60.0f);
    floatJoint->SetHighAngularXLimit(60.0f);
    floatJoint->SetAngularZLimit(60.0f);
    auto* floatHolder = floatObject->AddComponent<FishingFloat>();
    SceneObject* floatModel = w.CreateObject("FloatModel", floatObject);
    Engine::Transform* floatTop = AddAnchor(w, floatModel, "FloatTopAnchor", Vector3(0.0f, 0.03f, 0.0f));
    // The two anchors lie 0.03 above and below the model's origin, 0.06 apart, and as children of
    // the model they move with it.
    Engine::Transform* floatBottom = AddAnchor(w, floatModel, "FloatLineConnectAnchor", Vector3(0.0f, -0.03f, 0.0f));

    SceneObject* hookObject = w.CreateObject("Hook", object);
    hookObject->GetTransform().SetLocalPosition(Vector3(0.0f, -0.3f, 0.0f));
    auto* hookBody = hookObject->AddComponent<Engine::Rigidbody>();
    hookBody->SetDrag(2.0f);
    auto* hookJoint = hookObject->AddComponent<Engine::ConfigurableJoint>();
    // Cancels the hook's own offset: the hook sits at -0.3 and its pivot 0.3 above it, which puts
    // the pivot at the rig's origin. The two values must change together.
    hookJoint->SetAnchor(Vector3(0.0f, 0.3f, 0.0f));
    hookJoint->SetAngularXMotion(Engine::ConfigurableJointMotion::Limited);
    hookJoint->SetAngularZMotion(Engine::ConfigurableJointMotion::Limited);
    // The hook may tilt 45 degrees about X and Z, less than the 60 allowed to the float.
    hookJoint->SetLowAngularXLimit(-45.0f);
    hookJoint->SetHighAngularXLimit(45.0f);
    hookJoint->SetAngularZLimit(45.0f);
    auto* hookHolder = w.CreateObject("HookHolder", hookObject)->AddComponent<FishingHook>();
    auto* baitHolder = w.CreateObject("Bait", hookObject)->AddComponent<FishingBait>();
    Engine::Transform* fishTarget = AddAnchor(w, hookObject, "FishTargetAnchor", Vector3(0.0f, -0.05f, 0.0f));

    SceneObject* shortLine = w.CreateObject("FloatToHookLine", object);
    auto* line = shortLine->AddComponent<Engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.002f;
    // Two points make one straight segment, one end for the float and one for the hook.
    line->SetPositionCount(2);

    // Added after the child objects, since the assignments below hand it pointers to them.
    auto* rig = object->AddComponent<FishingHookRig>();
    rig->kind = FishingPlayerPart::Kind::HookRig;
    rig->flightBody = flight;
    rig->castTrigger = trigger;
    rig->fishingFloat = floatHolder;
    rig->fishingHook = hookHolder;
    rig->fishingBait = baitHolder;
    rig->floatRigidbody = floatBody;
    rig->hookRigidbody = hookBody;
    rig->floatJoint = floatJoint;
    rig->hookJoint = hookJoint;
    rig->floatToHookLineRenderer = line;
    rig->floatLineConnectAnchor = floatBottom;
    rig->floatTopAnchor = floatTop;
    rig->fishTargetAnchor = fishTarget;
    rig->hormingTransform = AddAnchor(w, object, "Horming", Vector3(0.0f));
    rig->waterSurfaceAnchor = AddAnchor(w, object, "WaterSurfaceAnchor", Vector3(0.0f));
    rig->view = &floatModel->GetTransform();
    rig->soundEventContainer = AddSounds(w, object, std::begin(RIG_SOUNDS), std::end(RIG_SOUNDS));

    // After the rig's pose: the float's and the hook's while they swing under the owner's rod.
    object->GetComponent<Platform::NetworkObjectView>()->observedComponents.emplace_back(rig);

    auto* effects = object->AddComponent<NetworkedEffectContainer>();
    effects->rootObject = object;
    for (const EffectSpec& spec : RIG_EFFECTS) {
        NetworkedEffectParams params;
        params.name = spec.name;
        // The template must already be registered under this exact path, which is why Register
        // puts the effects in first.
        params.template_ = w.resources.Load<Engine::TemplateAsset>(std::string(EFFECT_ROOT) + spec.name);
        // The splashes of a catch or a loss play where the lure was, the rest on the float.
        const bool onWater = std::string_view(spec.name) == "LureCatch" || std::string_view(spec.name) == "BattleLose";
        // The names are compared as string views because comparing the raw pointers would compare
        // addresses. "LureCatch" gets the water anchor, while "SplashDown" and even
        // "BattleGetSplash" get the float.
        params.playAtTransform = onWater ? rig->waterSurfaceAnchor : Engine::Ref<Engine::Transform>(&floatObject->GetTransform());
        params.synchronousTargets = spec.targets;
        effects->effectList.push_back(std::move(params));
    }
    rig->effectContainer = effects;
    // Comes last, after the effect list is filled and handed to the rig, so that waking components
    // find it complete.
    object->SetActive(true);
    return object;
}

} // namespace

// Call this before anything loads the rod or rig template. The paths are built from the same
// FishingManager constants a loader has to use.
void FishingTackleTemplates::Register(World& world) {
    RegisterEffects(world);
    world.resources.RegisterTemplate(PlayerPath(FishingManager::ROD_TEMPLATE), [](World& w) { return BuildRod(w); });
    world.resources.RegisterTemplate(PlayerPath(FishingManager::HOOK_RIG_TEMPLATE), [](World& w) { return BuildHookRig(w); });
}

} // namespace ZUNT::VR::Morv
