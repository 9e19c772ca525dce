/*
 * Moves a player's drone on every client, lets it carry an object, and relays its commands. A
 * state machine, which enters Idle on network instantiation, receives the commands: SendDroneEvent
 * sends them to the room, and RPC_DroneEvent accepts them only from the drone's owner before
 * passing them to the current state. Move and Rotate run as separate routines that report their
 * end through a callback, while Tick keeps a held object at the hand. RegisterTemplate describes
 * the whole object in code, so it has to run before a drone is created from its path.
 */
#include "game/fishing/drone/FishingDrone.h"

#include <string>

#include "framework/core/Debug.h"
#include "framework/core/effect/EffectParticleComponent.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "game/fishing/drone/FishingCoolerBox.h"
#include "game/fishing/drone/FishingDroneStateMachine.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/foundation/room/NetworkedEffectContainer.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Format.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/rooms/NetworkObjectView.h"
#include "platform/rooms/NetworkTransformSync.h"
#include "platform/sound/SoundEventComponent.h"
#include "platform/sound/SoundObject.h"

namespace ZUNT::VR::Morv {

namespace M = Engine::Math;
using Platform::RoomValue;

namespace {

// Each light's name is both its key in the effect container and the last part of its template
// path.
constexpr std::string_view SCAN_LIGHT = "ScanLight";
constexpr std::string_view UI_LIGHT = "UILight";
constexpr std::string_view SPOT_LIGHT = "SpotLight";
// Sound names are the keys PostSound looks up, and the template names its sound objects after
// them.
constexpr std::string_view PLAY_MOVE_DRONE = "PlayMoveDrone";
constexpr std::string_view STOP_MOVE_DRONE = "StopMoveDrone";
constexpr std::string_view STOP_SCAN_FISH = "StopScanFish";
constexpr std::string_view EFFECT_ROOT = "Prefabs/Effects/Drone/";

} // namespace

// --- the drone -------------------------------------------------------------------------------

FishingDrone::FishingDrone() : stateMachine(std::make_unique<FishingDroneStateMachine>(*this)) { kind = Kind::Drone; }

// Defined here, where the full type of the state machine is included; the owning pointer needs it
// to delete the machine.
FishingDrone::~FishingDrone() = default;

void FishingDrone::OnCreate() {
    FishingPlayerPart::OnCreate();
    // The pose at creation is the one the return motions lead back to, until SetDefaultPosition
    // replaces it.
    defaultPosition = GetTransform().Position();
    defaultRotation = GetTransform().Rotation();
    // StashFish is the only command declared here, so a new one needs an entry in this signature
    // as well as handling in the states.
    RegisterRpc(std::string(RPC_DRONE_EVENT), Platform::RpcSignature::Commands({{static_cast<int>(Command::StashFish), {}}}),
                [this](const RoomValue& parameters, const Platform::RoomMessageInfo& info) { RPC_DroneEvent(parameters, info); });
}

void FishingDrone::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    FishingPlayerPart::OnNetworkInstantiate(info);
    // The first state is entered on every copy, before the owner test, because commands are
    // handled on every client.
    stateMachine->ChangeState(FishingDroneStateMachine::State::Idle);
    if (!IsMine()) return;
    // The catch windows ride on the local player's drone.
    FishingUIManager* ui = FishingUIManager::Instance();
    Engine::Transform* anchor = uiAnchor.Get();
    if (!anchor) return;
    for (Engine::Transform* window : {ui->GetResultWindowTransform(), ui->GetResultCoolerBoxWindowTransform()}) {
        if (!window) continue;
        // Attaching without keeping the world pose and then clearing the local one puts each
        // window exactly on the anchor, from where it travels with the drone.
        window->SetParent(anchor, false);
        window->SetLocalPosition(Engine::Vector3(0.0f));
        window->SetLocalRotation(Engine::IdentityRotation());
    }
}

// The machine owns one object for each of these states and reuses it, so comparing addresses is
// enough to tell which is current.
bool FishingDrone::IsIdleState() const { return stateMachine->CurrentState() == &stateMachine->idleState; }
bool FishingDrone::IsCatchFishState() const { return stateMachine->CurrentState() == &stateMachine->catchFishState; }

void FishingDrone::ChangeCatchFishState() { stateMachine->ChangeState(FishingDroneStateMachine::State::CatchFish); }
void FishingDrone::ChangeIdleState() { stateMachine->ChangeState(FishingDroneStateMachine::State::Idle); }

// The message is a flat array with the command first. A command without arguments gives one
// element; one with two arguments gives three, with the arguments at indexes 1 and 2.
void FishingDrone::SendDroneEvent(Command cmd, const RoomValue& args) {
    RoomValue parameters = RoomValue::array({static_cast<int>(cmd)});
    for (const RoomValue& a : args) parameters.push_back(a);
    RPC(RPC_DRONE_EVENT, Platform::RpcRecipients::All, std::move(parameters));
}

void FishingDrone::RPC_DroneEvent(const RoomValue& parameters, const Platform::RoomMessageInfo& info) {
    // Element 0 is the command. The whole array goes on to the state, which therefore finds the
    // arguments from index 1.
    const int command = parameters[0].get<int>();
    // The landing player's own client stows its fish.
    if (info.sender.actorId != OwnerId()) {
        DEBUG_LOG_WARNING("Dropped drone command {0} from member {1}: only the drone's owner {2} sends it", command,
                          info.sender.actorId, OwnerId());
        return;
    }
    DEBUG_LOG_INFO("[DroneEvent] Receive cmd:{0} playerId:{1}", command, OwnerId());
    // What a command does depends on the current state; one that arrives before the first state is
    // entered has no effect.
    if (FishingDroneState* state = stateMachine->CurrentState()) state->OnDroneEventReceived(command, parameters);
}

void FishingDrone::Tick() {
    FishingPlayerPart::Tick();
    // Scaled by the frame time, so the turning speed does not depend on the frame rate.
    const float turn = ARM_ROTATION_SPEED * GetWorld().time.deltaTime;
    if (Engine::Transform* held = holdingTransform.Get()) {
        const Engine::Transform* hand = handAnchor.Get();
        // The position is set anew each frame instead of parenting the object, so it follows the
        // hand without drifting. The offset is added in world axes and does not turn with the
        // drone. Without a hand the drone's own position is used.
        held->SetPosition((hand ? hand->Position() : GetTransform().Position()) + holdingOffset);
        if (rotatingHand) held->Rotate(Engine::Vector3(0.0f, turn, 0.0f), true);
    }
    // The hand turns by the same angle as the held object, so the two stay together; it also turns
    // when it holds nothing.
    if (rotatingHand)
        if (Engine::Transform* hand = handAnchor.Get()) hand->Rotate(Engine::Vector3(0.0f, turn, 0.0f), false);
}

void FishingDrone::OnTeardown() {
    // The state is told first, while the base part has not yet been torn down.
    if (FishingDroneState* state = stateMachine->CurrentState()) state->OnTeardown();
    FishingPlayerPart::OnTeardown();
}

// --- motion ------------------------------------------------------------------------------------

void FishingDrone::Move(const Engine::Vector3& targetPosition, float duration, Callback onFinished) {
    // Only one move runs at a time. A move that is replaced never reaches its end, so its callback
    // is not called and the drone does not jump to the old target.
    StopRoutine(moveRoutine);
    PlayMoveDroneSound();
    moveRoutine = StartRoutine(MoveRoutine(targetPosition, duration, std::move(onFinished)));
}

// The target and the callback are taken by value because the routine outlives the call that
// started it; references to the caller's values would dangle.
Engine::Routine FishingDrone::MoveRoutine(Engine::Vector3 target, float duration, Callback onFinished) {
    const Engine::Vector3 from = GetTransform().Position();
    float elapsed = 0.0f;
    // Each step is measured from the fixed starting point. With a duration of 2 seconds and frames
    // of 0.5, elapsed runs through 0.5, 1.0, 1.5 and 2.0, which gives a quarter, a half, three
    // quarters and the whole way. With a duration of zero the loop is skipped and the drone lands
    // at once.
    while (elapsed < duration) {
        elapsed += GetWorld().time.deltaTime;
        // The others follow the owner's stream; every copy lands on the target.
        if (IsMine()) GetTransform().SetPosition(M::Lerp(from, target, duration > 0.0f ? elapsed / duration : 1.0f));
        co_await Engine::NextFrame();
    }
    StopMoveDroneSound();
    // The last frame can carry elapsed past the duration, so the exact target is set once more. On
    // copies that follow the stream this also closes any gap that is left.
    GetTransform().SetPosition(target);
    // Cleared before the callback, which may itself start the next move. Clearing afterwards would
    // lose the new handle, and leaving it set would make Move stop the very routine that is
    // running the callback.
    moveRoutine = {};
    if (onFinished) onFinished();
}

// Has its own handle, so a turn can run alongside a move and replacing one does not disturb the
// other. A turn that is replaced loses its callback in the same way.
void FishingDrone::Rotate(const Engine::Quaternion& targetRotation, float duration, Callback onFinished) {
    StopRoutine(rotateRoutine);
    rotateRoutine = StartRoutine(RotateRoutine(targetRotation, duration, std::move(onFinished)));
}

Engine::Routine FishingDrone::RotateRoutine(Engine::Quaternion target, float duration, Callback onFinished) {
    const Engine::Quaternion from = GetTransform().Rotation();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += GetWorld().time.deltaTime;
        if (IsMine()) GetTransform().SetRotation(M::Lerp(from, target, duration > 0.0f ? elapsed / duration : 1.0f));
        co_await Engine::NextFrame();
    }
    GetTransform().SetRotation(target);
    // Cleared before the callback for the same reason as in MoveRoutine: the callback may start
    // the next turn.
    rotateRoutine = {};
    if (onFinished) onFinished();
}

// Both motions get the same duration, but the callback belongs to the move alone; nothing waits
// for the rotation.
void FishingDrone::ReturnToDefaultTransform(float duration, Callback onFinished) {
    Move(defaultPosition, duration, std::move(onFinished));
    Rotate(defaultRotation, duration);
}

void FishingDrone::MoveToDefaultPosition(float duration, Callback onFinished) {
    Move(defaultPosition, duration, std::move(onFinished));
}

void FishingDrone::RotateToDefaultRotation(float duration, Callback onFinished) {
    Rotate(defaultRotation, duration, std::move(onFinished));
}

// Only stores the pose and does not move the drone. A return already under way keeps the target it
// copied when it started.
void FishingDrone::SetDefaultPosition(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    defaultPosition = position;
    defaultRotation = rotation;
}

// Takes effect at the next Tick, which moves the object to the hand. An object held before is
// simply replaced and stays where it was.
void FishingDrone::HoldObject(Engine::Transform& transform, const Engine::Vector3& offset) {
    holdingTransform = &transform;
    holdingOffset = offset;
}

// The object is left at its last position; clearing the offset keeps it from carrying over into a
// later hold.
void FishingDrone::ReleaseObject() {
    holdingTransform = nullptr;
    holdingOffset = Engine::Vector3(0.0f);
}

void FishingDrone::ShowHand() {
    if (Engine::Animator* a = animator.Get()) a->SetBool(HASH_PARAM_DRONE_HAND_BOOL, true);
}

void FishingDrone::HideHand() {
    if (Engine::Animator* a = animator.Get()) a->SetBool(HASH_PARAM_DRONE_HAND_BOOL, false);
}

void FishingDrone::Grab() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(HASH_PARAM_DRONE_HAND_CLOSE_TRIGGER);
}

// --- effects and sounds --------------------------------------------------------------------------

namespace {
// Copies that do not belong to the local player do nothing, so the same state code can run on
// every client without starting an effect more than once.
void Play(const Engine::Ref<NetworkedEffectContainer>& effects, std::string_view name, bool mine) {
    // The owner plays; the container carries it to the others.
    if (NetworkedEffectContainer* c = effects.Get(); c && mine) c->PlayEffect(name);
}
void Stop(const Engine::Ref<NetworkedEffectContainer>& effects, std::string_view name, bool mine) {
    if (NetworkedEffectContainer* c = effects.Get(); c && mine) c->StopEffectImmediately(name);
}
} // namespace

void FishingDrone::PlayScanLightEffect() { Play(effectContainer, SCAN_LIGHT, IsMine()); }
void FishingDrone::StopScanLightEffect() { Stop(effectContainer, SCAN_LIGHT, IsMine()); }
void FishingDrone::PlayUILightEffect() { Play(effectContainer, UI_LIGHT, IsMine()); }
void FishingDrone::StopUILightEffect() { Stop(effectContainer, UI_LIGHT, IsMine()); }
void FishingDrone::PlaySpotLightEffect() { Play(effectContainer, SPOT_LIGHT, IsMine()); }
void FishingDrone::StopSpotLightEffect() { Stop(effectContainer, SPOT_LIGHT, IsMine()); }

// A missing container or an unknown name is passed over silently.
void FishingDrone::PostSound(std::string_view name) {
    if (SoundEventContainer* sounds = soundEventContainer.Get())
        if (SoundEvent* event = (*sounds)[name]) event->PostEvent();
}

void FishingDrone::PlayMoveDroneSound() { PostSound(PLAY_MOVE_DRONE); }
void FishingDrone::StopMoveDroneSound() { PostSound(STOP_MOVE_DRONE); }
void FishingDrone::StopScanFishSound() { PostSound(STOP_SCAN_FISH); }

// --- template --------------------------------------------------------------------------------------

void FishingDrone::RegisterTemplate(Engine::World& world) {
    // Each light is registered under EFFECT_ROOT plus its name, for example
    // Prefabs/Effects/Drone/ScanLight, which is the path the drone's template loads it from below.
    for (std::string_view name : {SCAN_LIGHT, UI_LIGHT, SPOT_LIGHT})
        world.resources.RegisterTemplate(std::string(EFFECT_ROOT) + std::string(name), [name = std::string(name)](Engine::World& w) {
            Engine::SceneObject* root = w.CreateObject(name);
            root->SetActive(false);
            auto* particles = root->AddComponent<Engine::ParticleSystem>();
            particles->loop = true;
            particles->duration = 1.0f;
            root->AddComponent<EffectParticleComponent>();
            root->SetActive(true);
            return root;
        });
    // The path is the pattern with the player root filled in; if formatting fails, the unformatted
    // pattern itself becomes the path.
    const std::string path = Engine::TryFormat(FishingManager::DRONE_TEMPLATE, FishingManager::TEMPLATE_PATH_PLAYER_ROOT)
                                 .value_or(std::string(FishingManager::DRONE_TEMPLATE));
    world.resources.RegisterTemplate(path, [](Engine::World& w) {
        Engine::SceneObject* object = w.CreateObject(FishingPlayerPart::ToString(FishingPlayerPart::Kind::Drone));
        // Built asleep: the parts read their template data when they wake.
        object->SetActive(false);
        object->AddComponent<Platform::NetworkObjectView>();
        // Carries the owner's pose to the other copies, which is why the motion routines step only
        // the owner's drone.
        Platform::NetworkTransformSync::AddTo(*object);
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddBool("DroneHand").AddTrigger("TriggerDroneHandClose");
        controller->AddLayer("Base Layer").AddState("Idle");
        auto* anim = object->AddComponent<Engine::Animator>(controller);
        auto* drone = object->AddComponent<FishingDrone>();
        drone->animator = anim;
        Engine::SceneObject* hand = w.CreateObject("Hand", object);
        // The hand hangs 0.2 below the drone's origin. With an upright, unscaled drone at height
        // 2.0, an object held with no offset is therefore kept at 1.8.
        hand->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, -0.2f, 0.0f));
        drone->handAnchor = &hand->GetTransform();
        Engine::SceneObject* ui = w.CreateObject("UIAnchor", object);
        ui->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.4f, 0.0f));
        drone->uiAnchor = &ui->GetTransform();

        Engine::SceneObject* sounds = w.CreateObject("Sounds", object);
        // The first name is the key used by PostSound, the second the event name handed to the
        // sound middleware.
        const std::pair<std::string_view, const char*> soundList[] = {
            {PLAY_MOVE_DRONE, "PLAY_MV_SE_DRONE"}, {STOP_MOVE_DRONE, "STOP_MV_SE_DRONE"}, {STOP_SCAN_FISH, "STOP_MV_SE_DRONESCAN"}};
        for (const auto& [name, middleware] : soundList) {
            Engine::SceneObject* event = w.CreateObject(std::string(name), sounds);
            event->AddComponent<Platform::SoundObject>();
            event->AddComponent<Platform::SoundEventComponent>(std::string_view(middleware));
            event->AddComponent<SoundEvent>()->eventName = std::string(name);
        }
        drone->soundEventContainer = sounds->AddComponent<SoundEventContainer>();

        auto* effects = object->AddComponent<NetworkedEffectContainer>();
        effects->rootObject = object;
        // One entry for each light, under the same name that the play and stop helpers pass. A
        // light added to only one of these places would either not be found or never be played.
        for (std::string_view name : {SCAN_LIGHT, UI_LIGHT, SPOT_LIGHT}) {
            NetworkedEffectParams params;
            params.name = std::string(name);
            params.template_ = w.resources.Load<Engine::TemplateAsset>(std::string(EFFECT_ROOT) + std::string(name));
            // The scan light is tied to the hand and so follows its turning; the other two are
            // tied to the drone itself.
            params.playAtTransform = name == SCAN_LIGHT ? Engine::Ref<Engine::Transform>(&hand->GetTransform())
                                                        : Engine::Ref<Engine::Transform>(&object->GetTransform());
            // The owner sees the window's light; everyone sees the scan and the spotlight.
            params.synchronousTargets = name == UI_LIGHT ? NetworkedEffectParams::SynchronousTargets::Self
                                                         : NetworkedEffectParams::SynchronousTargets::All;
            effects->effectList.push_back(std::move(params));
        }
        drone->effectContainer = effects;
        object->SetActive(true);
        return object;
    });
}

} // namespace ZUNT::VR::Morv
