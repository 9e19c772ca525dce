/*
 * Builds one fish in a shared room and keeps its copies in step. Creation data becomes a FishInfo,
 * from which Initialize makes the body, the shadow and the path agent. After that, behaviour
 * changes mostly travel as fish events: the owner's timers in Tick pick an activity and send it,
 * RejectSender checks who sent it, and OnFishEventReceived applies it and hands it on to the state
 * machine. OnCreate must run before Initialize, which needs the state machine. targetPlayerId
 * links the parts: it decides whose anchor the fish follows, whose rod alters its speed and who
 * besides the owner may send certain commands.
 */
#include "game/fishing/fish/FishingFish.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "framework/core/Debug.h"
#include "framework/core/Utils.h"
#include "framework/core/effect/EffectComponent.h"
#include "framework/core/effect/EffectContainer.h"
#include "framework/core/effect/EffectParticleComponent.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "game/fishing/fish/FishingFishGraphAgent.h"
#include "game/fishing/fish/FishingFishIdleState.h"
#include "game/fishing/fish/FishingFishLandedState.h"
#include "game/fishing/fish/FishingFishStateMachine.h"
#include "game/fishing/fish/FishingFishTargeting.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/foundation/masterdata/MasterFishActivityCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterRodAbilityCollection.h"
#include "game/foundation/room/NetworkedEffectContainer.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Format.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/rooms/NetworkTransformSync.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

using Platform::RoomValue;
using Platform::RoomValueType;

namespace {

// These names are lookup keys as well as template names: RegisterTemplate fills the containers
// with them and the play and stop methods search by them. A new effect needs an entry in
// RegisterTemplate's lists too, or there is nothing for a lookup to find.
constexpr std::string_view EFFECT_SPLASH_JUMP = "SplashJump";
constexpr std::string_view EFFECT_HOOKED_SPLASH = "HookedSplash";
constexpr std::string_view EFFECT_HOOKED_SPLASH_BIG = "HookedSplashBig";
constexpr std::string_view EFFECT_INTERRUPT_SUCCESS = "InterruptSuccess";
constexpr std::string_view EFFECT_INTERRUPT_FAILED = "InterruptFailed";
constexpr std::string_view EFFECT_PULL_SPLASH = "PullSplash";
constexpr std::string_view EFFECT_TARGETABLE_NOTICE = "TargetableNotice";
constexpr std::string_view SOUND_PLAY_PICHIPICHI = "PlayPichipichi";
constexpr std::string_view SOUND_STOP_PICHIPICHI = "StopPichipichi";
constexpr std::string_view EFFECT_TEMPLATE_ROOT = "Effects/Fish/";

// Gives null when no manager exists, so callers must test the result. A fish can still tick or
// change state at such a time, and it then skips the part that needs the manager.
FishingManager* Manager() { return FishingManager::HasInstance() ? FishingManager::Instance() : nullptr; }

} // namespace

const char* FishingFish::ToString(ActivityState activity) {
    switch (activity) {
        case ActivityState::Stay: return "Stay";
        case ActivityState::Move: return "Move";
        case ActivityState::Escape: return "Escape";
        case ActivityState::Battle: return "Battle";
        case ActivityState::Target: return "Target";
    }
    return "Unknown";
}

const char* FishingFish::ToString(Command command) {
    switch (command) {
        case Command::Wait: return "Wait";
        case Command::Interrupt: return "Interrupt";
        case Command::ChangeActivity: return "ChangeActivity";
        case Command::TurnRight: return "TurnRight";
        case Command::TurnLeft: return "TurnLeft";
        case Command::TargetBaitRequest: return "TargetBaitRequest";
        case Command::TargetBaitSuccess: return "TargetBaitSuccess";
        case Command::TargetBaitFailed: return "TargetBaitFailed";
        case Command::Hit: return "Hit";
        case Command::Escape: return "Escape";
        case Command::ResetTarget: return "ResetTarget";
    }
    // Reached by a number outside the enum. RPC_FishEvent checks the range before it casts, so its
    // log lines name a real command.
    return "Unknown";
}

// Hashes the animator parameter names once, so the play methods pass ready ids. The strings must
// match the animator's parameters letter for letter, including the spelling "TriggerScape".
FishingFish::FishingFish()
    : HASH_PARAM_PICHIPICHI_BOOL(Engine::Animator::StringToHash("pichipichi")),
      HASH_PARAM_TURN_LEFT_TRIGGER(Engine::Animator::StringToHash("TriggerTurnLeft")),
      HASH_PARAM_TURN_RIGHT_TRIGGER(Engine::Animator::StringToHash("TriggerTurnRight")),
      HASH_PARAM_SCAPE_TRIGGER(Engine::Animator::StringToHash("TriggerScape")),
      HASH_PARAM_SWIM_BOOL(Engine::Animator::StringToHash("BoolSwim")) {}

// Defined here, where FishingFishStateMachine.h is included, because destroying the unique_ptr to
// the state machine needs the complete type.
FishingFish::~FishingFish() = default;

// --- creation data -------------------------------------------------------------------------

RoomValue FishingFish::CreationData(const FishInfo& info) {
    // The array has no keys: a value's meaning is its position, and ReadCreationData relies on the
    // same order.
    RoomValue data = RoomValue::array();
    for (const FishInfo::NetworkValue& value : info.ToObjectArray()) {
        std::visit(
            [&data](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // An absent value is written as null rather than skipped. Skipping it would move
                // the later values down, so a scale at index 2 would be read as the id at index 1.
                if constexpr (std::is_same_v<V, std::monostate>)
                    data.push_back(nullptr);
                else
                    data.push_back(v);
            },
            value);
    }
    return data;
}

// The reverse of CreationData. Data that is not an array gives an empty result and an error in the
// log; an odd element inside an array does not stop the reading.
std::optional<FishInfo> FishingFish::ReadCreationData(const RoomValue& data) {
    if (!data.is_array()) {
        DEBUG_LOG_ERROR("Malformed fish data: {0}", data.dump());
        return std::nullopt;
    }
    // Ids are integers and scales numbers (a whole scale may arrive as an integer), by position.
    FishInfo::ObjectArray array;
    // The position decides which type is accepted. For example [12, 7, 1, 0.8, "north"] gives the
    // integers 12 and 7, the floats 1.0 and 0.8, and the string. A number from index 4 on, or a
    // fractional id, becomes an empty value, which keeps the later positions in place.
    for (size_t i = 0; i < data.size(); ++i) {
        const RoomValue& e = data[i];
        if (i < 2 && Platform::Matches(e, RoomValueType::Int))
            array.emplace_back(e.get<std::int32_t>());
        else if ((i == 2 || i == 3) && Platform::Matches(e, RoomValueType::Float))
            array.emplace_back(e.get<float>());
        else if (e.is_string())
            array.emplace_back(e.get<std::string>());
        else
            array.emplace_back(std::monostate{});
    }
    return FishInfo::Load(array);
}

// --- life cycle ----------------------------------------------------------------------------

void FishingFish::OnCreate() {
    NetworkedObject::OnCreate();
    // Made before the remote call is registered, because the handler ends in stateMachine, and the
    // state queries use the pointer without a null test.
    stateMachine = std::make_unique<FishingFishStateMachine>(*this);
    // The handler keeps a Ref and resolves it on each call, so an event that arrives once the fish
    // is gone is dropped instead of running on a dead object.
    Engine::Ref<FishingFish> self(this);
    RegisterRpc(std::string(RPC_FISH_EVENT), FishEventSignature(),
                [self](const RoomValue& parameters, const Platform::RoomMessageInfo& info) {
                    if (FishingFish* fish = self.Get()) fish->RPC_FishEvent(parameters, info);
                });
}

void FishingFish::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    NetworkedObject::OnNetworkInstantiate(info);
    const Platform::NetworkObjectView* view = View();
    std::optional<FishInfo> record = ReadCreationData(view ? view->InstantiationData() : RoomValue());
    // With no readable record the fish stays uninitialised: Tick and OnFishEventReceived both
    // return early for it, and it is not added to the manager.
    if (!record) return;
    Initialize(*record);
}

void FishingFish::Initialize(const FishInfo& info) {
    // Setting up twice would attach a second body and shadow and add the fish to the manager
    // again.
    if (initialized) {
        DEBUG_LOG_WARNING("Fish {0} is already initialised", Id());
        return;
    }
    fishInfo = info;
    masterData = info.masterData;
    // Leaves initialized false, so a fish without a species record does not tick or react to
    // events, although fishInfo is already stored.
    if (!masterData) {
        DEBUG_LOG_ERROR("Fish {0} has no species record (fish id {1})", Id(), info.fishId);
        return;
    }
    initialized = true;
    activityData = MasterFishActivityCollection::Get(masterData->fishActivityId);
    // Without an activity record the fish never chooses an activity of its own.
    if (!activityData)
        DEBUG_LOG_WARNING("Fish {0} has no activity record {1}", masterData->id, masterData->fishActivityId);
    speed = masterData->speed;

    Engine::World& world = GetWorld();
    // Instance is called once a loader is known to exist, either as the running instance or as an
    // object in the world. Without one the fish still works, with no body or shadow; the animation
    // and display methods test for that.
    FishingResourceLoader* loader = FishingResourceLoader::HasInstance() || world.FindObjectOfType<FishingResourceLoader>(true)
                                        ? FishingResourceLoader::Instance()
                                        : nullptr;
    Engine::Transform& root = GetTransform();

    if (Engine::SceneObject* model = loader ? loader->InstantiateFishTemplate(masterData->id) : nullptr) {
        // The body starts hidden and the fish is seen as a shadow; HideShadow makes the swap.
        model->SetActive(false);
        surface = model;
        mouth = Utils::FindChild(model->GetTransform(), "AnchorHook");
        // The true argument includes inactive objects, which is needed because the model has just
        // been switched off.
        anim = model->GetComponentInChildren<Engine::Animator>(true);
        Utils::AttachChild(model->GetTransform(), bodyAnchor ? *bodyAnchor.Get() : root, false);
    }
    if (Engine::SceneObject* s = loader ? loader->InstantiateFishShadowTemplate(masterData->fishModelType) : nullptr) {
        shadow = s;
        shadowBody = Utils::FindChild(s->GetTransform(), "Mesh");
        shadowAnim = s->GetComponentInChildren<Engine::Animator>(true);
        shadowMouth = Utils::FindChild(s->GetTransform(), "AnchorFishShadowMouth");
        Utils::AttachChild(s->GetTransform(), root, false);
    }
    // The tests of the bait need a mouth; a model without its anchor uses its own centre.
    if (!mouth && surface) mouth = &surface->GetTransform();
    // The targetable notice is placed at shadowMouth, so it must point somewhere: the shadow's own
    // transform, or the fish's root when there is no shadow at all.
    if (!shadowMouth) {
        DEBUG_LOG_WARNING("Fish {0}'s shadow has no AnchorFishShadowMouth; its centre stands in", Id());
        shadowMouth = shadow ? &shadow->GetTransform() : &root;
    }

    // The copy stays in the match's scene: under the run-long matching object it would outlive the
    // match on every client that leaves the room before the master's destruction reaches it.

    surfaceScale = info.GetModelScale();
    if (surface) surface->GetTransform().SetLocalScale(Engine::Vector3(surfaceScale));
    if (shadow) shadow->GetTransform().SetLocalScale(Engine::Vector3(info.GetShadowScale()));

    // Comes after the models, anchors and scales are set, so code that reaches the fish through
    // the manager finds them in place.
    if (FishingManager* manager = Manager()) manager->AddFish(*this);

    if (FishingFishGraphAgent* agent = graphAgent.Get()) {
        Engine::Ref<FishingFish> self(this);
        // The agent reports a turn on the client that steers the fish. Sending it as an event lets
        // the other copies play the same turn on their shadows.
        agent->SetTurnHandler([self](FishingFishGraphAgent::Turn turn) {
            if (FishingFish* fish = self.Get())
                fish->SendFishEvent(turn == FishingFishGraphAgent::Turn::Left ? Command::TurnLeft : Command::TurnRight);
        });
        // The owner's agent alone is given an area to swim in; a record without an area name
        // passes an empty string.
        if (IsMine()) agent->Initialize(info.areaName.value_or(std::string()));
    }
    // Entering the first state comes last, so the state starts with the models, the manager entry
    // and the agent already set up.
    stateMachine->ChangeState(FishingFishStateMachine::State::Idle);
}

void FishingFish::Tick() {
    if (!initialized) return;
    // A copy the room has let go of (the room left, or the fish destroyed for all and gone at the end
    // of the frame) no longer swims or decides: it could tell no one.
    Platform::RoomService& service = Platform::RoomService::Of(GetWorld());
    if (!service.InRoom() || !View() || service.FindView(View()->ViewId()) != View()) {
        DisableAgent();
        return;
    }
    const float dt = GetWorld().time.deltaTime;

    // Every copy counts the wait down, but the owner announces its end. With 0.01 s left and a
    // frame of 0.02 s, the owner sends -1, ApplyWait runs inside that call and sets waitTime to
    // -1, and the next line lifts it to 0. Other copies stop at 0 until the event reaches them.
    if (waitTime > 0.0f) {
        if (waitTime - dt <= 0.0f && IsMine()) SendFishEvent(Command::Wait, RoomValue::array({-1.0f}));
        waitTime = std::max(waitTime - dt, 0.0f);  // read again: the send has run here already
    }
    // The activity's clock stands still during a wait. When NextActivity picks an activity it has
    // already set a new activityTime by the next line, so a fresh 5 s becomes 4.98 s after a frame
    // of 0.02 s. When it picks none, the time falls to 0 and this block rests until something sets
    // it again.
    if (waitTime <= 0.0f && activityTime > 0.0f) {
        if (activityTime - dt <= 0.0f && IsMine()) NextActivity();
        activityTime = std::max(activityTime - dt, 0.0f);
    }
    if (activityState == ActivityState::Target) {
        FishingManager* manager = Manager();
        FishingPlayer* player = manager && targetPlayerId != 0 ? manager->GetPlayer(targetPlayerId) : nullptr;
        Engine::Transform* anchor = player ? FishingBaitTargeting::FishTargetAnchor(*player) : nullptr;
        if (anchor) {
            const float d = FishingBaitTargeting::HorizontalDistance(GetTransform().Position(), anchor->Position());
            // The pace follows the distance to the bait, capped at a ratio of 1. With the
            // template's curve, half of TARGETING_CURVE_DISTANCE gives 0.2 + 0.8 * 0.5 = 0.6 of
            // the speed. It is worked out each frame, since ApplyActivity sets no factor for
            // Target.
            SetSpeedFactor(targetingSpeedCurve.Evaluate(std::min(d / TARGETING_CURVE_DISTANCE, 1.0f)));
        } else if (IsMine()) {
            // The player or the anchor is gone, so there is nothing to swim to. The owner sends
            // Move for all copies; the others keep their last pace until that event arrives.
            ChangeMoveActivity();
        }
    }
    // The state runs after the timers, so it sees this frame's wait, activity and speed.
    stateMachine->Tick();
}

void FishingFish::OnNetworkSerializeView(Platform::ViewStream& stream, const Platform::RoomMessageInfo& info) {
    NetworkedObject::OnNetworkSerializeView(stream, info);
    // The stream has no names for its values, so the order of these calls is the format: a new
    // value must be added at the same place for sender and receiver. The activity itself is not
    // streamed here; it changes through events.
    stream.Serialize(waitTime);
    stream.Serialize(activityTime);
}

void FishingFish::OnTeardown() {
    StopTargetableNoticeEffectImmediately();
    // The manager may be torn down before the fish, so its existence is tested first.
    if (FishingManager::HasInstance()) FishingManager::Instance()->RemoveFish(*this);
    // The pointer is null if the fish is torn down without OnCreate having run.
    if (stateMachine) stateMachine->OnTeardown();
    NetworkedObject::OnTeardown();
}

// --- states --------------------------------------------------------------------------------

void FishingFish::ChangeIdleState() {
    targetPlayerId = 0;
    // Must be asked before ChangeState below, which ends the battle state. The fighting player's
    // client may own the fish at this point, so the master client asks for it back, and the
    // present owner's agent returns to normal swimming.
    if (stateMachine->IsBattleState()) {
        if (IsMine())
            if (FishingFishGraphAgent* agent = graphAgent.Get()) agent->SwitchNormalMode();
        if (IsMasterClient())
            if (FishingManager* manager = Manager())
                if (FishingPlayer* master = manager->GetPlayer(Platform::RoomService::Of(GetWorld()).LocalActorId()))
                    RequestOwnerShip(*master);
    }
    stateMachine->ChangeState(FishingFishStateMachine::State::Idle);
}

void FishingFish::ChangeBattleState(int playerId) {
    // Set before the state changes, because SwitchBattleMode, BattleSpeedFactor and RejectSender
    // all read targetPlayerId to find the fighting player.
    targetPlayerId = playerId;
    stateMachine->ChangeState(FishingFishStateMachine::State::Battle);
}

void FishingFish::ChangeTargetBaitState(int playerId) {
    targetPlayerId = playerId;
    stateMachine->ChangeState(FishingFishStateMachine::State::TargetBait);
}

void FishingFish::ChangeLandedState() { stateMachine->ChangeState(FishingFishStateMachine::State::Landed); }

bool FishingFish::IsIdleState() const { return stateMachine->IsIdleSate(); }
bool FishingFish::IsBattleState() const { return stateMachine->IsBattleState(); }
bool FishingFish::IsLandedState() const { return stateMachine->IsLandedState(); }

// --- activity and motion -------------------------------------------------------------------

void FishingFish::NextActivity() {
    std::vector<ActivityState> candidates;
    // The current activity limits the next one: a staying fish has to move before it can escape,
    // and an escaping fish has to move before it can stay. Target draws no successor, so it lasts
    // until an event or the loss of its anchor ends it.
    switch (activityState) {
        case ActivityState::Stay: candidates = {ActivityState::Stay, ActivityState::Move}; break;
        case ActivityState::Move: candidates = {ActivityState::Stay, ActivityState::Move, ActivityState::Escape}; break;
        case ActivityState::Escape: candidates = {ActivityState::Move, ActivityState::Escape}; break;
        case ActivityState::Battle: ChangeMoveActivity(); return;
        case ActivityState::Target: return;
    }
    // Negative weights count as 0. A negative one would lower the running total and upset the draw
    // below.
    auto weightOf = [this](ActivityState a) {
        if (!activityData) return 0;
        switch (a) {
            case ActivityState::Stay: return std::max(activityData->stayWeight, 0);
            case ActivityState::Move: return std::max(activityData->moveWeight, 0);
            case ActivityState::Escape: return std::max(activityData->escapeWeight, 0);
            default: return 0;
        }
    };
    int sum = 0;
    for (ActivityState a : candidates) sum += weightOf(a);
    // With no activity record, or with weights that are all 0, nothing is sent and the fish keeps
    // doing what it did.
    if (sum <= 0) return;
    const int r = GetWorld().random.Range(0, sum);
    int running = 0;
    // Each candidate takes a share of the range equal to its weight. With Stay 1 and Move 3 the
    // sum is 4: a draw of 0 picks Stay, since 1 > 0, and a draw of 1, 2 or 3 picks Move, since the
    // total is then 4. A candidate of weight 0 leaves the total unchanged and cannot be picked.
    for (ActivityState a : candidates) {
        running += weightOf(a);
        if (running > r) {
            SendFishEvent(Command::ChangeActivity, RoomValue::array({static_cast<int>(a)}));
            return;
        }
    }
}

// Like the four methods after it, this sends the activity rather than setting it. The change
// happens when the event is received, and RejectSender accepts ChangeActivity from the owner
// alone, so a call on another client's copy has no effect.
void FishingFish::ChangeStayActivity() {
    SendFishEvent(Command::ChangeActivity, RoomValue::array({static_cast<int>(ActivityState::Stay)}));
}
void FishingFish::ChangeMoveActivity() {
    SendFishEvent(Command::ChangeActivity, RoomValue::array({static_cast<int>(ActivityState::Move)}));
}
void FishingFish::ChangeEscapeActivity() {
    SendFishEvent(Command::ChangeActivity, RoomValue::array({static_cast<int>(ActivityState::Escape)}));
}
void FishingFish::ChangeBattleActivity() {
    SendFishEvent(Command::ChangeActivity, RoomValue::array({static_cast<int>(ActivityState::Battle)}));
}
void FishingFish::ChangeTargetActivity() {
    SendFishEvent(Command::ChangeActivity, RoomValue::array({static_cast<int>(ActivityState::Target)}));
}

void FishingFish::ApplyActivity(ActivityState activity) {
    if (!masterData) return;
    activityState = activity;
    // Starts again from the species speed, because Target may have replaced it with
    // UNKNOWN_TARGET_SPEED for the activity before.
    speed = masterData->speed;
    auto seconds = [](int value) { return static_cast<float>(value); };
    switch (activity) {
        case ActivityState::Stay:
            SetSpeedFactor(STAY_SPEED_FACTOR);
            // Must follow SetSpeedFactor, which also sets the shadow animator's speed; in the
            // other order the idle animation would run at the swimming rate for STAY_SPEED_FACTOR.
            SetShadowAnimationSpeed(1.0f);
            PlayShadowIdleAnimation();
            activityTime = activityData ? seconds(activityData->stayTime) : 0.0f;
            break;
        case ActivityState::Move:
            SetSpeedFactor(MOVE_SPEED_FACTOR);
            PlayShadowSwimAnimation();
            activityTime = activityData ? seconds(activityData->moveTime) : 0.0f;
            break;
        case ActivityState::Escape:
            SetSpeedFactor(ESCAPE_SPEED_FACTOR);
            PlayShadowScapeAnimation();
            activityTime = activityData ? seconds(activityData->escapeTime) : 0.0f;
            break;
        case ActivityState::Battle:
            SetSpeedFactor(BattleSpeedFactor());
            PlayShadowScapeAnimation();
            PlayShadowSwimAnimation();
            // A time of 0 keeps Tick from calling NextActivity, so a battle does not run out by
            // itself.
            activityTime = 0.0f;
            break;
        case ActivityState::Target:
            if (masterData->fishModelType == FishModelType::Unknown) speed = UNKNOWN_TARGET_SPEED;
            PlayShadowSwimAnimation();
            // When this time is up NextActivity does nothing for Target, so the fish goes on
            // following the bait.
            activityTime = TARGET_ACTIVITY_TIME;
            break;
    }
}

float FishingFish::BattleSpeedFactor() const {
    // The species factor is multiplied by the rod ability's param1: 1.5 with a param1 of 0.8 gives
    // 1.2. Without a fighter or a matching ability the species factor stands alone. It is read
    // when Battle is applied, so targetPlayerId must be set by then.
    float factor = masterData ? masterData->battleSpeedFactor : 1.0f;
    FishingManager* manager = Manager();
    FishingPlayer* fighter = manager && targetPlayerId != 0 ? manager->GetPlayer(targetPlayerId) : nullptr;
    if (fighter && fishInfo)
        if (auto ability = FishingBaitTargeting::RodAbility(*fighter, AbilityType::FishSpeed, *fishInfo))
            factor *= ability->param1;
    return factor;
}

void FishingFish::SetSpeedFactor(float factor) {
    if (Engine::Animator* a = shadowAnim.Get()) {
        const float xScale = shadow ? shadow->GetTransform().LocalScale().x : 1.0f;
        // Larger shadows beat more slowly, down to half speed: a scale of 1.6 gives 0.625, and a
        // scale of 4 gives 0.25, raised to 0.5. A scale below 1 stays at 1. The test for a
        // positive scale avoids dividing by zero.
        const float slow = xScale > 0.0f ? std::clamp(1.0f / xScale, 0.5f, 1.0f) : 1.0f;
        a->speed = speed * factor * slow;
    }
    // The path speed leaves out the size correction, which concerns the animation alone. It is set
    // for the owner, whose agent steers the fish.
    if (IsMine())
        if (FishingFishGraphAgent* agent = graphAgent.Get()) agent->ChangeSpeed(speed * factor);
}

void FishingFish::ResetWaitTime() {
    // Without a running wait there is nothing to end, and sending the event anyway would push the
    // fish into Move or Battle. The local agent resumes at once; waitTime itself is cleared when
    // the owner's event is applied.
    if (waitTime <= 0.0f) return;
    if (FishingFishGraphAgent* agent = graphAgent.Get()) agent->Resume();
    if (IsMine()) SendFishEvent(Command::Wait, RoomValue::array({-1.0f}));
}

void FishingFish::ApplyWait(float seconds) {
    waitTime = seconds;
    FishingFishGraphAgent* agent = graphAgent.Get();
    // A positive value holds the fish for that many seconds; 0 or less ends the hold, and the
    // senders in this class use -1. Storing -1 does no harm, as the timers test for values above
    // 0.
    if (seconds > 0.0f) {
        if (agent) agent->Pause();
        ApplyActivity(ActivityState::Stay);
    } else {
        if (agent) agent->Resume();
        // A wait can fall inside a fight, and the fish must then go back to its battle pace
        // instead of wandering off.
        ApplyActivity(stateMachine->IsBattleState() ? ActivityState::Battle : ActivityState::Move);
    }
}

void FishingFish::SwitchBattleMode(const Engine::Vector3& position, float battleOuterRadius, float battleInnerRadius) {
    FishingFishGraphAgent* agent = graphAgent.Get();
    FishingManager* manager = Manager();
    if (!agent || !manager) return;
    // The player's index is looked up from targetPlayerId, so ChangeBattleState or another setter
    // of that id has to come first. Without an agent or a manager nothing changes.
    agent->SwitchBattleMode(position, manager->GetPlayerIndex(targetPlayerId), battleOuterRadius, battleInnerRadius);
}

void FishingFish::UpdateWaterSurfacePosition() {
    Engine::Transform* marker = waterSurfaceTransform.Get();
    if (!marker) return;
    const Engine::Vector3 p = GetTransform().Position();
    // The marker is a child of the fish and would sink with it, so its height is set in world
    // space each time. With no environment the surface is taken to be at 0.
    const float y = FishingEnvironment::HasInstance() ? FishingEnvironment::Instance()->waterSurfaceY : 0.0f;
    marker->SetPosition(Engine::Vector3(p.x, y, p.z));
}

void FishingFish::DisableAgent() {
    if (FishingFishGraphAgent* agent = graphAgent.Get()) agent->SetEnabled(false);
}

Engine::Vector3 FishingFish::GetLandedJumpTargetPosition() const {
    // The zero vector here means "not landed" and looks like any other position, so callers should
    // ask IsLandedState first.
    if (!stateMachine->IsLandedState()) return Engine::Vector3(0.0f);
    return stateMachine->Landed().JumpTargetPosition();
}

bool FishingFish::IsMasterClient() const { return Platform::RoomService::Of(GetWorld()).IsMasterClient(); }

// --- remote call ---------------------------------------------------------------------------

namespace {
RoomValue WithCommand(FishingFish::Command cmd, const RoomValue& args) {
    // Puts the command in front of its arguments: ChangeActivity with [1] becomes [command, 1].
    // That is why the receiving code reads its first argument at index 1. Arguments that are not
    // an array are left out.
    RoomValue parameters = RoomValue::array({static_cast<int>(cmd)});
    if (args.is_array())
        for (const RoomValue& a : args) parameters.push_back(a);
    return parameters;
}
} // namespace

void FishingFish::SendFishEvent(Command cmd, const RoomValue& args) {
    // The recipients include the sender, whose own copy is changed during this call. Code after a
    // send, such as the timers in Tick, must therefore expect the fish's fields to have changed.
    RPC(RPC_FISH_EVENT, Platform::RpcRecipients::All, WithCommand(cmd, args));
}

void FishingFish::SendFishEventOnlyMaster(Command cmd, const RoomValue& args) {
    RPC(RPC_FISH_EVENT, Platform::RpcRecipients::MasterClient, WithCommand(cmd, args));
}

void FishingFish::SendFishEventToOwner(Command cmd, const RoomValue& args) {
    // The room has no call to one member by id; every copy hears it and only the owner's acts.
    RPC(RPC_FISH_EVENT, Platform::RpcRecipients::All, WithCommand(cmd, args));
}

Platform::RpcSignature FishingFish::FishEventSignature() {
    const std::vector<RoomValueType> none;
    const std::vector<RoomValueType> oneInt{RoomValueType::Int};
    // Fixes the number and types of the arguments for each command, which is what lets the
    // handlers read parameters[1] without testing it. A new command needs a row here, a name in
    // ToString and a place below COMMAND_COUNT.
    return Platform::RpcSignature::Commands({
        {static_cast<int>(Command::Wait), {RoomValueType::Float}},
        {static_cast<int>(Command::Interrupt), none},
        {static_cast<int>(Command::ChangeActivity), oneInt},
        {static_cast<int>(Command::TurnRight), none},
        {static_cast<int>(Command::TurnLeft), none},
        {static_cast<int>(Command::TargetBaitRequest), oneInt},
        {static_cast<int>(Command::TargetBaitSuccess), oneInt},
        {static_cast<int>(Command::TargetBaitFailed), oneInt},
        {static_cast<int>(Command::Hit), none},
        {static_cast<int>(Command::Escape), none},
        {static_cast<int>(Command::ResetTarget), none},
    });
}

// Gives a reason to drop the event, or nothing when the sender may send it. Each receiving copy
// decides for itself, from the owner, master and target it knows at the moment the event arrives.
std::optional<std::string> FishingFish::RejectSender(Command command, const RoomValue& parameters,
                                                     const Platform::RoomMessageInfo& info) const {
    const int sender = info.sender.actorId;
    const Platform::Room* room = Platform::RoomService::Of(GetWorld()).CurrentRoom();
    // Outside a room there is no master client, and -1 stands in for its id.
    const int master = room ? room->masterClientId : -1;
    switch (command) {
        case Command::TargetBaitRequest:
            // A client asks for its own player only.
            if (parameters[1].get<int>() == sender) return std::nullopt;
            return "member " + std::to_string(sender) + " asked for player " + std::to_string(parameters[1].get<int>());
        case Command::TargetBaitSuccess:
        case Command::TargetBaitFailed:
            if (sender == master) return std::nullopt;
            return "only the master client answers a request";
        case Command::Wait:
        case Command::Interrupt:
            // The fight's client may hold the fish or ask for the lift before it owns it.
            if (sender == OwnerId() || (targetPlayerId != 0 && sender == targetPlayerId)) return std::nullopt;
            return "the fish belongs to member " + std::to_string(OwnerId());
        // Activities, turns, Hit, Escape and ResetTarget are the owner's to send. A new command
        // lands here too unless it gets a case of its own.
        default:
            if (sender == OwnerId()) return std::nullopt;
            return "the fish belongs to member " + std::to_string(OwnerId());
    }
}

void FishingFish::RPC_FishEvent(const RoomValue& parameters, const Platform::RoomMessageInfo& info) {
    // The signature has checked the array; this guards calls made around it.
    if (!parameters.is_array() || parameters.empty() || !Platform::Matches(parameters[0], RoomValueType::Int) ||
        parameters[0].get<int>() < 0 || parameters[0].get<int>() >= COMMAND_COUNT) {
        DEBUG_LOG_WARNING("[FishEvent] Dropped a call without a command from member {0}", info.sender.actorId);
        return;
    }
    // The cast relies on the range test above; a number outside the enum has already been dropped.
    const auto command = static_cast<Command>(parameters[0].get<int>());
    if (auto reason = RejectSender(command, parameters, info)) {
        DEBUG_LOG_WARNING("[FishEvent] Dropped cmd:{0} for fish {1} from member {2}: {3}", ToString(command), Id(),
                          info.sender.actorId, *reason);
        return;
    }
    DEBUG_LOG_INFO("[FishEvent] Receive cmd:{0} playerId:{1}", ToString(command), OwnerId());
    OnFishEventReceived(command, parameters);
}

void FishingFish::OnFishEventReceived(Command command, const RoomValue& parameters) {
    // The steps below use the species record and the models, which exist once Initialize has
    // succeeded.
    if (!initialized) return;
    switch (command) {
        case Command::Wait: ApplyWait(parameters[1].get<float>()); break;
        case Command::ChangeActivity: {
            // The signature proves that this is an integer but not that it names an activity. An
            // unknown number would otherwise be stored in activityState with no speed or time to
            // go with it.
            const int value = parameters[1].get<int>();
            if (value >= 0 && value <= static_cast<int>(ActivityState::Target))
                ApplyActivity(static_cast<ActivityState>(value));
            else
                DEBUG_LOG_WARNING("[FishEvent] Fish {0} has no activity {1}", Id(), value);
            break;
        }
        // The shadow's turn clips are named from the viewer's side.
        case Command::TurnRight: PlayTurnLeftShadowAnimation(); break;
        case Command::TurnLeft: PlayTurnRightShadowAnimation(); break;
        case Command::Hit: stateMachine->ChangeState(FishingFishStateMachine::State::Hit); break;
        // This command moves the state machine to EscapeFromBait. It is separate from the Escape
        // activity, which arrives as ChangeActivity and sets pace and animation.
        case Command::Escape: stateMachine->ChangeState(FishingFishStateMachine::State::EscapeFromBait); break;
        case Command::ResetTarget:
            // Id 0 means no player. Clearing it also ends the former target's right to send Wait
            // and Interrupt. The master client then asks for the fish, which the player's client
            // may have owned.
            targetPlayerId = 0;
            if (IsMasterClient())
                if (FishingManager* manager = Manager())
                    if (FishingPlayer* self = manager->Self()) RequestOwnerShip(*self);
            break;
        // Interrupt and the three TargetBait commands change nothing in the fish itself; they are
        // left to the state machine below.
        default: break;
    }
    // Runs after the switch, so for Hit and Escape the state change has already been asked for
    // when the machine receives the event.
    stateMachine->OnFishEventReceived(command, parameters);
}

// --- display -------------------------------------------------------------------------------

void FishingFish::EnableShadow() {
    if (Engine::Animator* a = shadowAnim.Get()) a->SetEnabled(true);
    if (shadowBody) shadowBody->Owner().SetActive(true);
}

// Stops the animator as well as hiding the mesh, so EnableShadow is needed to get both back.
void FishingFish::DisableShadow() {
    if (shadowBody) shadowBody->Owner().SetActive(false);
    if (Engine::Animator* a = shadowAnim.Get()) a->SetEnabled(false);
}

// Leaves the animator enabled, unlike DisableShadow, so the shadow's animation state carries on
// while the mesh is hidden.
void FishingFish::HideOnlyShadow() {
    if (shadowBody) shadowBody->Owner().SetActive(false);
}

// Swaps the shadow for the body that Initialize left inactive. EnableShadow does not undo this
// fully: it shows the shadow again but leaves the body visible.
void FishingFish::HideShadow() {
    if (shadowBody) shadowBody->Owner().SetActive(false);
    if (surface) surface->SetActive(true);
}

void FishingFish::PlayShadowIdleAnimation() {
    if (Engine::Animator* a = shadowAnim.Get()) a->SetBool(HASH_PARAM_SWIM_BOOL, false);
}
void FishingFish::PlayShadowSwimAnimation() {
    if (Engine::Animator* a = shadowAnim.Get()) a->SetBool(HASH_PARAM_SWIM_BOOL, true);
}
// A trigger plays once, while swimming is a bool that holds until it is cleared. Battle therefore
// sets both: the burst first, then steady swimming.
void FishingFish::PlayShadowScapeAnimation() {
    if (Engine::Animator* a = shadowAnim.Get()) a->SetTrigger(HASH_PARAM_SCAPE_TRIGGER);
}
void FishingFish::PlayTurnLeftShadowAnimation() {
    if (Engine::Animator* a = shadowAnim.Get()) a->SetTrigger(HASH_PARAM_TURN_LEFT_TRIGGER);
}
void FishingFish::PlayTurnRightShadowAnimation() {
    if (Engine::Animator* a = shadowAnim.Get()) a->SetTrigger(HASH_PARAM_TURN_RIGHT_TRIGGER);
}
// Holds until the next SetSpeedFactor, which writes the same animator speed.
void FishingFish::SetShadowAnimationSpeed(float value) {
    if (Engine::Animator* a = shadowAnim.Get()) a->speed = value;
}

void FishingFish::PlayPichipichiAnimation() {
    if (SoundEventContainer* sounds = soundEventContainer.Get())
        if (SoundEvent* e = (*sounds)[SOUND_PLAY_PICHIPICHI]) e->PostEvent();
    if (Engine::Animator* a = anim.Get()) a->SetBool(HASH_PARAM_PICHIPICHI_BOOL, true);
}

// The sound needs its own stop event; clearing the animator's bool ends the movement but not the
// sound.
void FishingFish::StopPichipichiAnimation() {
    if (SoundEventContainer* sounds = soundEventContainer.Get())
        if (SoundEvent* e = (*sounds)[SOUND_STOP_PICHIPICHI]) e->PostEvent();
    if (Engine::Animator* a = anim.Get()) a->SetBool(HASH_PARAM_PICHIPICHI_BOOL, false);
}

// --- effects -------------------------------------------------------------------------------

void FishingFish::PlayNetworkedEffect(std::string_view name) {
    if (NetworkedEffectContainer* c = networkedEffectContainer.Get()) c->PlayEffect(name);
}
void FishingFish::StopNetworkedEffect(std::string_view name) {
    if (NetworkedEffectContainer* c = networkedEffectContainer.Get()) c->StopEffect(name);
}
void FishingFish::StopNetworkedEffectImmediately(std::string_view name) {
    if (NetworkedEffectContainer* c = networkedEffectContainer.Get()) c->StopEffectImmediately(name);
}

void FishingFish::PlayJumpEffect() { PlayNetworkedEffect(EFFECT_SPLASH_JUMP); }
void FishingFish::StopJumpEffect() { StopNetworkedEffectImmediately(EFFECT_SPLASH_JUMP); }
void FishingFish::PlayHookedSplashEffect() { PlayNetworkedEffect(EFFECT_HOOKED_SPLASH); }
void FishingFish::StopHookedSplashEffect() { StopNetworkedEffectImmediately(EFFECT_HOOKED_SPLASH); }
void FishingFish::PlayHookedSplashBigEffect() { PlayNetworkedEffect(EFFECT_HOOKED_SPLASH_BIG); }
void FishingFish::StopHookedSplashBigEffect() { StopNetworkedEffectImmediately(EFFECT_HOOKED_SPLASH_BIG); }
void FishingFish::PlayInterruptSuccessEffect() { PlayNetworkedEffect(EFFECT_INTERRUPT_SUCCESS); }
void FishingFish::PlayInterruptFailedEffect() { PlayNetworkedEffect(EFFECT_INTERRUPT_FAILED); }
void FishingFish::PlayPullSplashEffect() { PlayNetworkedEffect(EFFECT_PULL_SPLASH); }
// Uses StopEffect, where the jump and hooked splashes are cut off with StopEffectImmediately.
void FishingFish::StopPullSplashEffect() { StopNetworkedEffect(EFFECT_PULL_SPLASH); }

// Keeps the effect after the first successful lookup. While the result is null the container is
// asked again on the next call.
EffectComponent* FishingFish::TargetableNotice() {
    if (EffectComponent* effect = targetableNotice.Get()) return effect;
    EffectContainer* c = effectContainer.Get();
    targetableNotice = c ? (*c)[EFFECT_TARGETABLE_NOTICE] : nullptr;
    return targetableNotice.Get();
}

void FishingFish::PlayTargetableNoticeEffect() {
    EffectComponent* effect = TargetableNotice();
    // A notice that is already playing is left alone, so calling this repeatedly does not restart
    // it.
    if (!effect || effect->IsPlaying()) return;
    // Set at each start, because shadowMouth is not known until Initialize has built the shadow.
    effect->playAtTr = shadowMouth;
    effect->PlayEffect();
    noticeStarted = true;
}

void FishingFish::StopTargetableNoticeEffect() {
    // Asked of every fish out of reach each waiting frame: only a notice once started has anything to stop.
    if (!noticeStarted) return;
    noticeStarted = false;
    if (EffectComponent* effect = TargetableNotice()) effect->StopEffect();
}

void FishingFish::StopTargetableNoticeEffectImmediately() {
    EffectContainer* c = effectContainer.Get();
    // Asks whether the effect exists before looking it up, and does not depend on noticeStarted.
    // OnTeardown can therefore call it on a fish that has shown no notice.
    if (!c || !c->HasEffect(EFFECT_TARGETABLE_NOTICE)) return;
    noticeStarted = false;
    if (EffectComponent* effect = (*c)[EFFECT_TARGETABLE_NOTICE]) effect->StopEffectImmediately(false);
}

bool FishingFish::IsPlayingTargetableNoticeEffect() const {
    // Looks in the container directly, because TargetableNotice stores what it finds and cannot be
    // called from a const method.
    EffectContainer* c = effectContainer.Get();
    if (!c || !c->HasEffect(EFFECT_TARGETABLE_NOTICE)) return false;
    EffectComponent* effect = (*c)[EFFECT_TARGETABLE_NOTICE];
    return effect && effect->IsPlaying();
}

// --- the template --------------------------------------------------------------------------

namespace {

// "SplashJump" becomes "Effects/Fish/SplashJump". Registering and loading both build the path
// here, so they cannot drift apart.
std::string EffectTemplatePath(std::string_view name) { return std::string(EFFECT_TEMPLATE_ROOT) + std::string(name); }

/// A splash or mark: a particle burst played through the effect system.
void RegisterEffectTemplate(Engine::World& world, std::string_view name) {
    // A string of its own, copied into the lambda, since the lambda runs later, when the object is
    // made. "SplashJump" gives an object named "SplashJumpFx".
    const std::string objectName = std::string(name) + "Fx";
    world.resources.RegisterTemplate(EffectTemplatePath(name), [objectName](Engine::World& w) {
        Engine::SceneObject* root = w.CreateObject(objectName);
        auto* particles = root->AddComponent<Engine::ParticleSystem>();
        root->AddComponent<EffectParticleComponent>()->ps = particles;
        return root;
    });
}

// Serves both the networked and the local parameter types, which share the members name and
// template_. The template is loaded by path, so RegisterEffectTemplate must have run for that
// name.
template <class Params>
Params Describe(Engine::World& w, std::string_view name) {
    Params params;
    params.name = std::string(name);
    params.template_ = w.resources.Load<Engine::TemplateAsset>(EffectTemplatePath(name));
    return params;
}

} // namespace

void FishingFish::RegisterTemplate(Engine::World& world) {
    // Covers the networked effects and the local notice alike; the fish template below loads them
    // all when an object is built.
    for (std::string_view name : {EFFECT_SPLASH_JUMP, EFFECT_HOOKED_SPLASH, EFFECT_HOOKED_SPLASH_BIG, EFFECT_INTERRUPT_SUCCESS,
                                  EFFECT_INTERRUPT_FAILED, EFFECT_PULL_SPLASH, EFFECT_TARGETABLE_NOTICE})
        RegisterEffectTemplate(world, name);

    // The path is the manager's pattern filled in with the game's root. If formatting fails, the
    // unformatted pattern is used as the path.
    const std::string path = Engine::TryFormat(FishingManager::FISH_TEMPLATE, FishingManager::TEMPLATE_PATH_GAME_ROOT)
                                 .value_or(std::string(FishingManager::FISH_TEMPLATE));
    world.resources.RegisterTemplate(path, [](Engine::World& w) {
        Engine::SceneObject* object = w.CreateObject("Fish");
        // Kept inactive while it is put together, so the object does not go live with references
        // still unset; the last step switches it on.
        object->SetActive(false);
        auto* view = object->AddComponent<Platform::NetworkObjectView>();
        Platform::NetworkTransformSync::AddTo(*object);
        auto* fish = object->AddComponent<FishingFish>();
        auto* agent = object->AddComponent<FishingFishGraphAgent>();
        // Being observed is what gives the fish and its agent a part in the view's stream. Both
        // ends build the list here, so the order of the two is the same for sender and receiver.
        view->observedComponents.emplace_back(fish);
        view->observedComponents.emplace_back(agent);
        fish->graphAgent = agent;

        fish->bodyAnchor = &w.CreateObject("BodyAnchor", object)->GetTransform();
        fish->waterSurfaceTransform = &w.CreateObject("WaterSurface", object)->GetTransform();

        auto* networked = object->AddComponent<NetworkedEffectContainer>();
        networked->rootObject = object;
        // The targetable notice is missing from this list on purpose: the effects here are played
        // for all members, while the notice belongs to the local container below.
        for (std::string_view name : {EFFECT_SPLASH_JUMP, EFFECT_HOOKED_SPLASH, EFFECT_HOOKED_SPLASH_BIG,
                                      EFFECT_INTERRUPT_SUCCESS, EFFECT_INTERRUPT_FAILED, EFFECT_PULL_SPLASH}) {
            auto params = Describe<NetworkedEffectParams>(w, name);
            params.synchronousTargets = NetworkedEffectParams::SynchronousTargets::All;
            networked->effectList.push_back(std::move(params));
        }
        fish->networkedEffectContainer = networked;

        Engine::SceneObject* local = w.CreateObject("Effects", object);
        auto* container = local->AddComponent<EffectContainer>();
        container->rootObject = object;
        container->effectList.push_back(Describe<EffectParams>(w, EFFECT_TARGETABLE_NOTICE));
        fish->effectContainer = container;

        Engine::SceneObject* soundRoot = w.CreateObject("Sounds", object);
        auto* sounds = soundRoot->AddComponent<SoundEventContainer>();
        sounds->rootObject = object;
        // The same constant serves as object name, event name and lookup key, and the Pichipichi
        // methods find their events by it.
        for (std::string_view name : {SOUND_PLAY_PICHIPICHI, SOUND_STOP_PICHIPICHI}) {
            auto* e = w.CreateObject(std::string(name), soundRoot)->AddComponent<SoundEvent>();
            e->eventName = std::string(name);
            sounds->eventList.emplace_back(e);
        }
        fish->soundEventContainer = sounds;

        // Slow on the bait, full speed from 1.5 away.
        fish->targetingSpeedCurve = Engine::AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 1.0f);
        object->SetActive(true);
        return object;
    });
}

} // namespace ZUNT::VR::Morv
