/*
 * Runs one fishing player on a client. It gathers the separately networked parts (head, hands,
 * rod, hook rig, drone) and, once all are there, registers with the UI, sets up the seat and
 * starts the state machine. Player and parts may arrive in either order, so a part looks for its
 * owner again on each Tick until it finds one. Commands travel as an RPC array, pass a sender
 * check and go to the current state. The rest keeps score, catch, tackle and seat position, and
 * registers the templates for the player, its head and its hands.
 */
#include "game/fishing/player/FishingPlayer.h"

#include <algorithm>

#include "framework/core/Debug.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/effect/EffectComponent.h"
#include "framework/core/effect/EffectContainer.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/interaction/input/InputManager.h"
#include "game/avatar/AvatarManager.h"
#include "game/fishing/drone/FishingCoolerBox.h"
#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/fishing/player/FishingPlayerEmptyHand.h"
#include "game/fishing/player/FishingPlayerHead.h"
#include "game/fishing/player/FishingPlayerRodHand.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/foundation/FishUtils.h"
#include "game/foundation/TransformFollower.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishingPlayerCollection.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/engine/Format.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/rooms/NetworkTransformSync.h"
#include "platform/rooms/RoomService.h"
#include "platform/sound/SoundEventComponent.h"
#include "platform/sound/SoundObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

using Platform::RoomValue;
using Platform::RoomValueType;
using State = FishingPlayerStateMachine::State;

namespace {

bool IsInt(const RoomValue& value) { return Platform::Matches(value, RoomValueType::Int); }

// The event id comes from the world's loader statics. The callers below treat a null result as an
// event that is no competition.
std::shared_ptr<const MasterEvent> CurrentEvent(Engine::World& world) {
    return MasterEventCollection::Get(FishingResourceLoader::Statics::Of(world).eventId);
}

} // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// command added without a name. A value outside the enum ends at Unknown.
const char* FishingPlayer::ToString(Command command) {
    switch (command) {
        case Command::Cast: return "Cast";
        case Command::CastSuccess: return "CastSuccess";
        case Command::CastFailed: return "CastFailed";
        case Command::CastCancel: return "CastCancel";
        case Command::Hit: return "Hit";
        case Command::HitCancel: return "HitCancel";
        case Command::HookRequestSuccess: return "HookRequestSuccess";
        case Command::HookRequestFailed: return "HookRequestFailed";
        case Command::BattleFailed: return "BattleFailed";
        case Command::BattleSuccess: return "BattleSuccess";
        case Command::StashFish: return "StashFish";
        case Command::PrepareAwardingCeremony: return "PrepareAwardingCeremony";
        case Command::EnterAwardingCeremony: return "EnterAwardingCeremony";
        case Command::FireCeremonyObject: return "FireCeremonyObject";
        case Command::ChangeRod: return "ChangeRod";
        case Command::ChangeBait: return "ChangeBait";
        case Command::UpdatePosition: return "UpdatePosition";
        case Command::UpdateHookRigPosition: return "UpdateHookRigPosition";
    }
    return "Unknown";
}

FishingPlayer::FishingPlayer() = default;
FishingPlayer::~FishingPlayer() = default;

// Lists for each command the types of the arguments that follow the command number. RejectSender
// relies on this: it reads the fish id of a Hit as an integer without testing it again. A new
// command needs an entry here as well as a name in ToString.
Platform::RpcSignature FishingPlayer::FishingEventSignature() {
    const std::vector<RoomValueType> none;
    const std::vector<RoomValueType> fish{RoomValueType::Int};
    const std::vector<RoomValueType> vector{RoomValueType::Vector3};
    Platform::RpcSignature signature = Platform::RpcSignature::Commands({
        {static_cast<int>(Command::Cast), vector},
        {static_cast<int>(Command::CastSuccess), none},
        {static_cast<int>(Command::CastFailed), none},
        {static_cast<int>(Command::CastCancel), none},
        {static_cast<int>(Command::Hit), fish},
        {static_cast<int>(Command::HitCancel), fish},
        {static_cast<int>(Command::HookRequestSuccess), fish},
        {static_cast<int>(Command::HookRequestFailed), fish},
        {static_cast<int>(Command::BattleFailed), none},
        {static_cast<int>(Command::BattleSuccess), none},
        {static_cast<int>(Command::StashFish), none},
        {static_cast<int>(Command::PrepareAwardingCeremony), none},
        {static_cast<int>(Command::EnterAwardingCeremony), none},
        {static_cast<int>(Command::FireCeremonyObject), none},
        {static_cast<int>(Command::ChangeRod), {RoomValueType::Int}},
        {static_cast<int>(Command::ChangeBait), {RoomValueType::Int}},
        {static_cast<int>(Command::UpdatePosition), vector},
        {static_cast<int>(Command::UpdateHookRigPosition), vector},
    });
    // The master client cancels a bite without naming the fish.
    signature.Also(static_cast<int>(Command::HitCancel), none);
    return signature;
}

// Element 0 is the command number, so the argument is element 1: [n, 42] gives 42, while [n] or
// [n, "a"] gives nothing.
std::optional<int> FishingPlayer::IntArgument(const RoomValue& parameters) {
    if (!parameters.is_array() || parameters.size() < 2 || !Platform::Matches(parameters[1], RoomValueType::Int))
        return std::nullopt;
    return parameters[1].get<int>();
}

// Only the array and its length are tested here; whether element 1 is a vector is left to
// ToVector3, and its result is the answer.
std::optional<Engine::Vector3> FishingPlayer::VectorArgument(const RoomValue& parameters) {
    if (!parameters.is_array() || parameters.size() < 2) return std::nullopt;
    return Platform::ToVector3(parameters[1]);
}

// --- parts -------------------------------------------------------------------------------------

const char* FishingPlayerPart::ToString(Kind kind) {
    // The templates below also name the head and hand objects with these texts, so a change here
    // renames those objects as well as the log entries.
    switch (kind) {
        case Kind::Head: return "PlayerHead";
        case Kind::RodHand: return "PlayerRodHand";
        case Kind::EmptyHand: return "PlayerEmptyHand";
        case Kind::Rod: return "PlayerRod";
        case Kind::HookRig: return "HookRig";
        case Kind::Drone: return "PlayerDrone";
    }
    return "PlayerPart";
}

void FishingPlayerPart::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    NetworkedObject::OnNetworkInstantiate(info);
    // Must come before TryAttach: attaching hands the part to the player at once, and for a head
    // that already starts the avatar generation.
    ReadCreationData(View() ? View()->InstantiationData() : RoomValue());
    // Set before the first attempt, so that Tick goes on trying if the player is not there yet.
    instantiated = true;
    TryAttach();
}

// Each kind has a fixed layout: a head carries [settings text], a rod [rodId], a hook rig [baitId,
// rodId]. Malformed data is logged and the ids keep the values they had; the part still goes on to
// attach, so one bad array does not keep the player from getting ready.
void FishingPlayerPart::ReadCreationData(const RoomValue& data) {
    auto malformed = [&] {
        DEBUG_LOG_ERROR("Malformed creation data of {0} from member {1}: {2}", ToString(kind), OwnerId(), data.dump());
    };
    switch (kind) {
        case Kind::Head:
            if (!data.is_array() || data.size() != 1 || !data[0].is_string()) {
                malformed();
                avatarSettings = AvatarManager::ReadPeerAvatarSettings("");
                return;
            }
            // A peer's text: whatever it holds, the head gets a wearable avatar.
            avatarSettings = AvatarManager::ReadPeerAvatarSettings(data[0].get<std::string>());
            return;
        case Kind::Rod:
            if (!data.is_array() || data.size() != 1 || !IsInt(data[0])) return malformed();
            rodId = data[0].get<int>();
            return;
        case Kind::HookRig:
            // Both elements are tested before either id is written, so bad data cannot leave a new
            // bait beside an old rod. The bait comes first here, so the rod id is element 1, not
            // element 0 as for a rod.
            if (!data.is_array() || data.size() != 2 || !IsInt(data[0]) || !IsInt(data[1])) return malformed();
            baitId = data[0].get<int>();
            rodId = data[1].get<int>();
            return;
        // These kinds take no creation data; whatever comes with them is ignored and not reported.
        case Kind::RodHand:
        case Kind::EmptyHand:
        case Kind::Drone: return;
    }
}

// Returns true once the part has its player, which makes repeated calls harmless: AttachPart runs
// at most once for as long as player stays set. False means the player was not found and the
// caller may try again.
bool FishingPlayerPart::TryAttach() {
    if (player) return true;
    FishingPlayer* owner = FindFishingPlayer(GetWorld(), OwnerId());
    if (!owner) return false;
    // Set before AttachPart, so a part that the player refuses is reported once and not offered
    // again on each Tick.
    player = owner;
    owner->AttachPart(*this);
    return true;
}

void FishingPlayerPart::Tick() {
    // A part whose player has not arrived yet keeps looking for it.
    if (instantiated && !player) TryAttach();
}

FishingPlayer* FindFishingPlayer(Engine::World& world, int ownerId) {
    // The match's own list is asked first because it is the direct lookup; the scan over the world
    // below is the fallback. That scan passes over players without a network view, and null tells
    // TryAttach to wait.
    if (FishingManager* manager = FishingManager::Find())
        if (FishingPlayer* player = manager->GetPlayer(ownerId)) return player;
    // Outside a match, or before the manager has listed it.
    for (FishingPlayer* player : world.FindObjectsOfType<FishingPlayer>(true))
        if (player->OwnerId() == ownerId && player->View()) return player;
    return nullptr;
}

// --- creation ------------------------------------------------------------------------------

void FishingPlayer::OnCreate() {
    NetworkedObject::OnCreate();
    // Made with the object, so that Tick and the command handler can use the machine without a
    // null check. It has no current state until Ready sets the first one.
    stateMachine = std::make_unique<FishingPlayerStateMachine>(*this);
    RegisterRpc(std::string(RPC_FISHING_EVENT), FishingEventSignature(),
                [this](const RoomValue& parameters, const Platform::RoomMessageInfo& info) { RPC_FishingEvent(parameters, info); });
}

void FishingPlayer::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    NetworkedObject::OnNetworkInstantiate(info);
    DEBUG_LOG_INFO("OnNetworkInstantiate playerId:{0}", OwnerId());
    FishingManager* manager = FishingManager::Find();
    // Without a match the player gets no seat index and is not listed. Its parts can still find
    // it, through the world scan in FindFishingPlayer.
    if (!manager) {
        DEBUG_LOG_ERROR("Player {0} arrived outside a match", OwnerId());
        return;
    }
    // This is the seat number. It has to be set before parts attach, since SetHead passes it to
    // the avatar generation; later Ready uses it for the UI, the fish box and the cooler box.
    playerIndex = manager->GetPlayerIndex(OwnerId());
    // The owner's copy is listed by the manager that created it.
    if (!IsMine()) manager->AddOtherPlayer(*this);
}

void FishingPlayer::OnTeardown() {
    // Runs before ForgetPlayer and the base teardown, so whatever the machine does on its way out
    // still finds the player listed in the match.
    if (stateMachine) stateMachine->Teardown();
    // The match never keeps a player whose object is gone.
    if (FishingManager::HasInstance()) FishingManager::Instance()->ForgetPlayer(*this);
    NetworkedObject::OnTeardown();
}

// --- parts ---------------------------------------------------------------------------------

void FishingPlayer::TakePart(FishingPlayerPart& part) {
    // There is one slot for each kind, indexed by the enum's value, so the order and number of the
    // kinds must fit the size of parts.
    Engine::Ref<FishingPlayerPart>& slot = parts[static_cast<size_t>(part.kind)];
    // The same part given again is no second one and passes silently. A different part is logged
    // and takes over the slot; the one it replaces is only let go here, not destroyed.
    if (slot && slot.Get() != &part)
        DEBUG_LOG_WARNING("Player {0} got a second {1}; the new one replaces the first", Id(), FishingPlayerPart::ToString(part.kind));
    slot = &part;
}

// Chooses the setter by the part's declared kind and then checks the real class with dynamic_cast.
// If the two disagree, the case breaks to the error at the end and no slot is filled, so the
// player does not become ready on a part it cannot use.
void FishingPlayer::AttachPart(FishingPlayerPart& part) {
    using Kind = FishingPlayerPart::Kind;
    switch (part.kind) {
        case Kind::Head:
            if (auto* p = dynamic_cast<FishingPlayerHead*>(&part)) return SetHead(*p);
            break;
        case Kind::RodHand:
            if (auto* p = dynamic_cast<FishingPlayerRodHand*>(&part)) return SetRodHand(*p);
            break;
        case Kind::EmptyHand:
            if (auto* p = dynamic_cast<FishingPlayerEmptyHand*>(&part)) return SetEmptyHand(*p);
            break;
        case Kind::Rod:
            if (auto* p = dynamic_cast<FishingRod*>(&part)) return SetRod(*p);
            break;
        case Kind::HookRig:
            if (auto* p = dynamic_cast<FishingHookRig*>(&part)) return SetHookRig(*p);
            break;
        case Kind::Drone:
            if (auto* p = dynamic_cast<FishingDrone*>(&part)) return SetDrone(*p);
            break;
    }
    DEBUG_LOG_ERROR("Player {0} refused a {1} that is no part of that kind", Id(), FishingPlayerPart::ToString(part.kind));
}

void FishingPlayer::SetHead(FishingPlayerHead& part) {
    TakePart(part);
    head = &part;
    if (const Platform::RoomMember* member = Platform::RoomService::Of(GetWorld()).FindMember(OwnerId())) {
        const RoomValue& properties = member->properties;
        // Level is optional. A member without it, or whose properties are no object, gets no level
        // title and no warning; only a Level of another type is logged.
        auto level = properties.is_object() ? properties.find("Level") : properties.end();
        if (properties.is_object() && level != properties.end()) {
            if (Platform::Matches(*level, RoomValueType::Int))
                part.SetLevel(level->get<int>());
            else
                DEBUG_LOG_WARNING("Player {0} has a Level that is no number; no level title", OwnerId());
        }
    }
    // Generation runs as a routine, so the head is attached well before it is usable. HasAllParts
    // and WaitToTintHandRoutine therefore test avatarGenerated and not just the head's presence.
    StartRoutine(part.GenerateAvatar(playerIndex, true));
}

// This is the only place that starts the tint routine, which colours both hands. As HasAllParts
// requires both to be tinted, the player cannot get ready before the empty hand has arrived,
// whatever the order of the other parts.
void FishingPlayer::SetEmptyHand(FishingPlayerEmptyHand& part) {
    TakePart(part);
    emptyHand = &part;
    // Ends a wait begun for an earlier empty hand, so that two routines do not tint the same
    // hands.
    StopRoutine(tintRoutine);
    tintRoutine = StartRoutine(WaitToTintHandRoutine());
}

void FishingPlayer::SetRodHand(FishingPlayerRodHand& part) {
    TakePart(part);
    rodHand = &part;
    HoldRod();
}

void FishingPlayer::SetRod(FishingRod& part) {
    TakePart(part);
    rod = &part;
    HoldRod();
}

void FishingPlayer::SetHookRig(FishingHookRig& part) {
    TakePart(part);
    hookRig = &part;
}

void FishingPlayer::SetDrone(FishingDrone& part) {
    TakePart(part);
    drone = &part;
}

// Called after either the rod or its hand arrives. The first of the two calls finds one of them
// missing and does nothing; the second joins them. A replaced rod or hand goes through here again,
// so the new one is joined as well.
void FishingPlayer::HoldRod() {
    if (rodHand && rod) rodHand->HoldObject(rod->GetTransform());
}

Engine::Routine FishingPlayer::WaitToTintHandRoutine() {
    while (!head || !head->avatarGenerated || !rodHand) co_await Engine::NextFrame();
    // Nothing suspends between the last test of the loop and the tints, so head and rodHand are
    // still valid here. The loop does not test emptyHand, which is why it is checked separately
    // below.
    const std::vector<Color32> colors = head->GetHandTintColors();
    if (emptyHand) emptyHand->Tint(colors);
    rodHand->Tint(colors);
    // Drops the handle of the finished routine, so that a later SetEmptyHand does not try to stop
    // it.
    tintRoutine = {};
}

Engine::Transform* FishingPlayer::HeadTransform() const {
    FishingPlayerPart* part = GetPart(FishingPlayerPart::Kind::Head);
    return part ? &part->GetTransform() : nullptr;
}

// For the drone, rod and hook rig it is enough to be there; the head must have its avatar and both
// hands their tint. While one condition fails, the player has no state and loses the commands sent
// to it.
bool FishingPlayer::HasAllParts() const {
    return rodHand && rodHand->tinted && emptyHand && emptyHand->tinted && head && head->avatarGenerated && drone && rod &&
           hookRig;
}

// --- frame ---------------------------------------------------------------------------------

void FishingPlayer::Tick() {
    // The state machine has no state before Ready, so it must not be stepped until then. The parts
    // are tested again each frame because their avatar and tint finish at their own pace.
    if (!ready) {
        if (HasAllParts()) Ready();
        // Tested again because Ready has just set the flag: the machine then takes its first step
        // in this same frame.
        if (!ready) return;
    }
    stateMachine->Step();
}

// Called by Tick once HasAllParts holds, which is why the rod and the rod hand's slot are used
// below without a check. Calling it earlier would dereference null parts.
void FishingPlayer::Ready() {
    ready = true;
    FishingUIManager::Instance()->RegisterPlayer(OwnerId(), playerIndex, IsMine(), HeadTransform());

    if (FishingEnvironment* environment = FishingEnvironment::Instance())
        if (Engine::Transform* fishBox = environment->GetFishBoxTransform(playerIndex))
            fishBoxEffectContainer = fishBox->Owner().GetComponentInChildren<EffectContainer>();
    FishingCoolerBox::SetUpSeat(*this);

    // Both follow targets are set before the idle state is entered, so that either follower has
    // something to follow from the first switch on.
    if (emptyHand) {
        emptyHand->SetIdleStateFollowTransform(HeadTransform());
        emptyHand->SetRodHoldStateFollowTransform(&GetPart(FishingPlayerPart::Kind::RodHand)->GetTransform());
        emptyHand->OnEnterIdleState();
    }
    // A player without a line is logged and still becomes ready; only the line's start is left
    // out.
    if (FishingLine* line = RequireLine("starting at the rod tip")) line->SetStartingTransform(rod->Tip());

    // Made before the first state is entered. Until this point UpdateScore, SetScore and SetRank
    // do nothing, so a score that arrives earlier is dropped.
    competitionData = std::make_shared<FishingCompetitionData>(MatchingManager::Instance()->GetPlayerCount(),
                                                               FishingResourceLoader::Statics::Of(GetWorld()).eventId);
    const FishingManager* manager = FishingManager::Find();
    // Last, because from here on received commands reach a state, and that state may use all that
    // was set up above. A tutorial match begins with TutorialListenMove; another match, or no
    // manager at all, begins with Lock.
    stateMachine->ChangeState(manager && manager->IsTutorial() ? State::TutorialListenMove : State::Lock);
}

// --- commands ------------------------------------------------------------------------------

void FishingPlayer::SendFishingEvent(Command command, const RoomValue& arguments) {
    // The command number goes first and each argument becomes an element of its own, the layout
    // that the signature and IntArgument expect: a command n with the arguments [42] is sent as
    // [n, 42].
    RoomValue parameters = RoomValue::array({static_cast<int>(command)});
    for (const RoomValue& a : arguments) parameters.push_back(a);
    RPC(RPC_FISHING_EVENT, Platform::RpcRecipients::All, std::move(parameters));
}

void FishingPlayer::SendFishingEventOnlyMaster(Command command, const RoomValue& arguments) {
    // Same layout as SendFishingEvent, but it goes to the master client alone, so the copies of
    // this player on the other clients do not learn of it.
    RoomValue parameters = RoomValue::array({static_cast<int>(command)});
    for (const RoomValue& a : arguments) parameters.push_back(a);
    RPC(RPC_FISHING_EVENT, Platform::RpcRecipients::MasterClient, std::move(parameters));
}

// Returns nothing when the sender may give the command, else the reason for the log. A HitCancel
// without a fish must come from the master client, a Hit or HitCancel with a fish from that fish's
// owner, and the rest from this player's owner. For a fish of member 2 biting at member 1's hook,
// a Hit from 2 passes and one from 1 is refused.
std::optional<std::string> FishingPlayer::RejectSender(Command command, const RoomValue& parameters,
                                                       const Platform::RoomMessageInfo& info) const {
    const int sender = info.sender.actorId;
    Platform::RoomService& service = Platform::RoomService::Of(GetWorld());
    // A size of 1 means the command number alone, the short form of HitCancel that the signature
    // also allows.
    const bool isMasterCommand = command == Command::HitCancel && parameters.size() == 1;
    if (isMasterCommand) {
        // Without a current room there is no master to compare with, so the cancel is refused.
        const Platform::Room* room = service.CurrentRoom();
        if (room && room->masterClientId == sender) return std::nullopt;
        return "only the master client cancels a bite";
    }
    if (command == Command::Hit || command == Command::HitCancel) {
        // A bite is reported by the client that owns the biting fish.
        const int fishViewId = parameters[1].get<int>();
        // A fish that has no view on this client has no owner to compare with, so its bite is
        // dropped, not taken on trust.
        const Platform::NetworkObjectView* fish = service.FindView(fishViewId);
        if (!fish) return "fish " + std::to_string(fishViewId) + " is not known here";
        if (fish->OwnerId() == sender) return std::nullopt;
        return "fish " + std::to_string(fishViewId) + " belongs to member " + std::to_string(fish->OwnerId());
    }
    if (sender == OwnerId()) return std::nullopt;
    return "the player belongs to member " + std::to_string(OwnerId());
}

// Takes a call through three steps: its form, its sender, then the current state. A call that
// fails is logged and dropped here, and the sender is not told.
void FishingPlayer::RPC_FishingEvent(const RoomValue& parameters, const Platform::RoomMessageInfo& info) {
    // The signature has checked the array; this guards calls made around it.
    if (!parameters.is_array() || parameters.empty() || !Platform::Matches(parameters[0], RoomValueType::Int) ||
        parameters[0].get<int>() < 0 || parameters[0].get<int>() >= COMMAND_COUNT) {
        DEBUG_LOG_WARNING("[FishingEvent] Dropped a call without a command from member {0}", info.sender.actorId);
        return;
    }
    // The cast depends on the range test above, which keeps negative numbers and those from
    // COMMAND_COUNT up away from the states.
    const auto command = static_cast<Command>(parameters[0].get<int>());
    if (auto reason = RejectSender(command, parameters, info)) {
        DEBUG_LOG_WARNING("[FishingEvent] Dropped cmd:{0} for player {1} from member {2}: {3}", ToString(command), OwnerId(),
                          info.sender.actorId, *reason);
        return;
    }
    DEBUG_LOG_INFO("[FishingEvent] Receive cmd:{0} playerId:{1}", ToString(command), OwnerId());
    OnFishingEventReceived(command, parameters);
}

// Makes no check of the sender or the arguments, so a caller that does not come through
// RPC_FishingEvent must have made them itself.
void FishingPlayer::OnFishingEventReceived(Command command, const RoomValue& parameters) {
    // Before the player is ready no state is current, and the command is lost.
    if (FishingPlayerState* state = stateMachine->CurrentState()) state->OnFishEventReceived(command, parameters);
}

// --- states --------------------------------------------------------------------------------

void FishingPlayer::ChangeIdleState() { stateMachine->ChangeState(State::Idle); }
bool FishingPlayer::IsWaitHitState() const { return stateMachine->IsWaitHitState(); }
bool FishingPlayer::IsAwardingCeremonyState() const { return stateMachine->IsAwardingCeremonyState(); }
bool FishingPlayer::IsPrepareAwardingCeremonyState() const { return stateMachine->IsPrepareAwardingCeremonyState(); }

// --- score ---------------------------------------------------------------------------------

void FishingPlayer::UpdateScore(const FishInfo& fish, float time) {
    if (competitionData) competitionData->UpdateScore(fish, time);
}

void FishingPlayer::SetScore(int score, float time) {
    // Ready both registers the player with the UI and makes this data, so before it there is no
    // board to write to either, and the two steps are skipped together.
    if (!competitionData) return;
    competitionData->SetScore(score, time);
    // The floating board over the player's head shows the raw score.
    FishingUIManager::Instance()->SetPlayerScoreBoardScore(OwnerId(), static_cast<float>(score));
}

void FishingPlayer::SetRank(int rank) {
    if (!competitionData) return;
    competitionData->SetRank(rank);
    FishingUIManager::Instance()->SetPlayerScoreBoardRank(OwnerId(), rank);
}

// This getter and those below answer 0 or false until Ready has made the competition data, so they
// can be called at any time; a 0 may therefore mean either no score or not ready.
int FishingPlayer::GetScore() const { return competitionData ? competitionData->Score() : 0; }
float FishingPlayer::GetScoreLastUpdateTime() const { return competitionData ? competitionData->ScoreLastUpdateTime() : 0.0f; }
int FishingPlayer::GetRank() const { return competitionData ? competitionData->Rank() : 0; }
int FishingPlayer::GetPointScore() const { return competitionData ? competitionData->GetPointScore() : 0; }
float FishingPlayer::GetLengthScore() const { return competitionData ? competitionData->GetLengthScore() : 0.0f; }
bool FishingPlayer::IsPointScore() const { return competitionData && competitionData->IsPointScore(); }
int FishingPlayer::GetRewordModelCount() const { return competitionData ? competitionData->GetRewordModelCount() : 0; }

// --- catch ---------------------------------------------------------------------------------

FishingFish* FishingPlayer::TargetFish() const { return targetFish.Get(); }

void FishingPlayer::SetTargetFish(FishingFish* fish) { targetFish = fish; }

void FishingPlayer::AddCatchedFishInfo(FishInfo info) {
    // A rod that pays more for this kind of fish marks the catch with its factor.
    if (FishingRod* rod = FishingRod::Of(*this))
        if (auto ability = rod->GetAbility(AbilityType::FishingPoint); ability && ability->IsSatisfiedCondition(info))
            info.SetFishingPointFactor(ability->param1);
    // The factor is written into the local copy first, so the list holds the final value. Each
    // entry takes one place in the cooler box, and IsUnknownFish searches the same list.
    caughtFishInfoList->push_back(std::move(info));
}

// A competition has a fixed capacity. Otherwise, also when no event is found, the number comes
// from this client's user data, which is not looked up by the player's owner.
int FishingPlayer::GetCoolerBoxCapacity() const {
    auto event = CurrentEvent(GetWorld());
    if (event && event->type == EventType::Competition) return COMPETITION_COOLER_BOX_CAPACITY;
    return UserDataManager::Instance()->Player().GetColdBoxCapacity();
}

bool FishingPlayer::IsCoolerBoxFull() const {
    auto event = CurrentEvent(GetWorld());
    // A competition box does not fill up, however many fish are caught; its capacity constant
    // serves only as the answer of GetCoolerBoxCapacity.
    if (event && event->type == EventType::Competition) return false;
    // The cast keeps the subtraction signed. With a capacity of 5, five fish give 0 and six give
    // -1, both full; unsigned arithmetic would wrap at six and report room.
    return GetCoolerBoxCapacity() - static_cast<int>(caughtFishInfoList->size()) <= 0;
}

// A kind counts as unknown only if it is neither in the user's record nor in the current catch, so
// the second fish of a new kind is no longer new. Ask before AddCatchedFishInfo, or the fish finds
// itself in the list.
bool FishingPlayer::IsUnknownFish(int fishId) const {
    if (UserDataManager::Instance()->Player().HasFishData(fishId)) return false;
    for (const FishInfo& fish : *caughtFishInfoList)
        if (fish.fishId == fishId) return false;
    return true;
}

int FishingPlayer::GetRecordedFishGradePoint(int fishId) {
    // The record is read from this client's user data, so it says nothing about another member's
    // player.
    if (!IsMine()) return 0;
    // One call both looks up the kind and reserves a 0 for it, and added is true on the first
    // request only. The value then stays: a kind without a record remains 0, and a record that
    // improves later does not change the points returned here.
    auto [it, added] = cachedRecordedFishGradePointHash.try_emplace(fishId, 0);
    if (added)
        if (const FishData* record = UserDataManager::Instance()->Player().GetFishData(fishId))
            it->second = FishUtils::GetFishGradePoint(*record);
    return it->second;
}

void FishingPlayer::PlayFishBoxFishGetEffect() {
    // Empty before Ready, and also when the seat has no fish box or the box no effects; the catch
    // then goes without the effect.
    if (!fishBoxEffectContainer) return;
    if (EffectComponent* effect = (*fishBoxEffectContainer)["FishGet"]) effect->PlayEffect();
}

// --- tackle and place ------------------------------------------------------------------------

void FishingPlayer::ChangeRod(int rodId) {
    // Kept even when neither rod nor rig is there, so the choice itself is not lost.
    activeRodId = rodId;
    FishingRod* rod = FishingRod::Of(*this);
    // The rod changes before its tip is read below, since the line needs the new rod's tip. The
    // hook goes by the rod's id as well, while the bait stays as it is.
    if (rod) rod->Change(rodId);
    if (FishingHookRig* rig = FishingHookRig::Of(*this)) rig->ChangeHook(rodId);
    // The line starts again at the new rod's tip.
    if (FishingLine* line = Line(); line && rod) line->SetStartingTransform(rod->Tip());
}

// Touches only the rig; unlike a change of rod, it leaves the line's start where it is.
void FishingPlayer::ChangeBait(int baitId) {
    activeBaitId = baitId;
    if (FishingHookRig* rig = FishingHookRig::Of(*this)) rig->ChangeBait(baitId);
}

FishingLine* FishingPlayer::Line() const { return GetSceneObject()->GetComponent<FishingLine>(); }

// For steps that are wrong without a line: the log names the step that was skipped. Code that can
// do without one calls Line instead and gets null silently. The caller must still test the result.
FishingLine* FishingPlayer::RequireLine(std::string_view step) const {
    FishingLine* line = Line();
    if (!line) DEBUG_LOG_ERROR("Player {0} has no line: {1} skipped", Id(), std::string(step));
    return line;
}

// Moves the seat's anchor, not this object. It needs a FishingEnvironment to exist, and
// playerIndex selects the seat; without an anchor for that seat nothing is moved.
void FishingPlayer::UpdatePositionOnlyPlayer(const Engine::Vector3& position) {
    Engine::Transform* anchor = FishingEnvironment::Instance()->GetPlayerPositionAnchor(playerIndex);
    if (!anchor) {
        DEBUG_LOG_WARNING("Seat {0} has no player anchor; player {1} not moved", playerIndex, OwnerId());
        return;
    }
    anchor->SetPosition(position);
    if (IsMine()) {
        // The anchor gets its position and angles before the snap, so that the snap works with the
        // new seat and not the one just left.
        anchor->SetEulerAngles(CameraManager::Instance()->CacheTransform().EulerAngles());
        InputManager::Instance()->SnapToAnchor(CameraManager::Instance()->CacheTransform(), true);
    } else if (head) {
        // Another client's camera says nothing about this player: face the way its streamed head does.
        const Engine::Vector3 euler = head->GetTransform().EulerAngles();
        // Only the turn about the up axis is taken: a head at (20, 90, 5) gives the anchor (0, 90,
        // 0). The seat thus stays level when the player happens to look down or tilt the head.
        anchor->SetEulerAngles(Engine::Vector3(0.0f, euler.y, 0.0f));
    }
}

// Moves the seat on each client that calls it, but the drone only on the owner's. The seat goes
// first, because the drone's place is read from the environment afterwards.
void FishingPlayer::UpdatePosition(const Engine::Vector3& position) {
    UpdatePositionOnlyPlayer(position);
    if (!IsMine()) return;
    // The drone's home is the seat's drone place, wherever the seat now stands.
    FishingDrone* d = Drone();
    const Engine::Transform* home = FishingEnvironment::Instance()->GetDronePositionAnchor(playerIndex);
    if (!d || !home) {
        DEBUG_LOG_WARNING("Player {0} moved without its drone or the seat's drone place; the drone stays", OwnerId());
        return;
    }
    // The home changes before the flight starts, so a return home during the flight already leads
    // to the new place. Move and Rotate get the same duration, so the drone arrives as it finishes
    // turning.
    d->SetDefaultPosition(home->Position(), home->Rotation());
    d->Move(home->Position(), DRONE_FOLLOW_SECS);
    d->Rotate(home->Rotation(), DRONE_FOLLOW_SECS);
}

// --- templates -----------------------------------------------------------------------------

namespace {

// Puts the player root into the path format. If the format cannot be applied, its text is used
// unchanged as the path, so registration still goes on.
std::string PlayerTemplatePath(std::string_view format) {
    return Engine::TryFormat(format, FishingManager::TEMPLATE_PATH_PLAYER_ROOT).value_or(std::string(format));
}

/// A named child transform under parent, for a template's anchors and views.
Engine::Transform& AddChild(Engine::World& world, Engine::SceneObject& parent, std::string_view name) {
    Engine::SceneObject* child = world.CreateObject(std::string(name));
    child->GetTransform().SetParent(&parent.GetTransform(), false);
    return child->GetTransform();
}

Engine::SceneObject* MakeHead(Engine::World& world) {
    Engine::SceneObject* object = world.CreateObject(FishingPlayerPart::ToString(FishingPlayerPart::Kind::Head));
    // The owner's copy rides on the camera; the others take its streamed pose.
    Platform::NetworkTransformSync::AddTo(*object);
    auto* head = object->AddComponent<FishingPlayerHead>();
    Engine::Transform& level = AddChild(world, *object, "LevelCanvas");
    level.SetLocalPosition(Engine::Vector3(0.0f, 0.35f, 0.0f));
    head->rankText = level.Owner().AddComponent<Engine::UI::Text>();
    // The flag hangs under the level text, so the offsets add up: 0.35 for the level plus 0.1 here
    // puts the flag 0.45 above the head. Moving the level moves the flag with it.
    Engine::Transform& flag = AddChild(world, level.Owner(), "FlagCanvas");
    flag.SetLocalPosition(Engine::Vector3(0.0f, 0.1f, 0.0f));
    head->flagImage = flag.Owner().AddComponent<Engine::UI::Image>();
    return object;
}

Engine::SceneObject* MakeRodHand(Engine::World& world) {
    Engine::SceneObject* object = world.CreateObject(FishingPlayerPart::ToString(FishingPlayerPart::Kind::RodHand));
    Platform::NetworkTransformSync::AddTo(*object);
    auto* hand = object->AddComponent<FishingPlayerRodHand>();
    hand->view = &AddChild(world, *object, "View");
    hand->holdAnchor = &AddChild(world, *object, "HoldAnchor");
    return object;
}

Engine::SceneObject* MakeEmptyHand(Engine::World& world) {
    Engine::SceneObject* object = world.CreateObject(FishingPlayerPart::ToString(FishingPlayerPart::Kind::EmptyHand));
    // A plain view with no transform sync, unlike the head and the rod hand: the pose is not
    // streamed, and each client works it out with the followers below.
    object->AddComponent<Platform::NetworkObjectView>();
    auto* hand = object->AddComponent<FishingPlayerEmptyHand>();
    hand->view = &AddChild(world, *object, "View");
    // No tracked device: on every client it follows the head or the rod hand, one follower at a time.
    hand->idleStateFollower = object->AddComponent<TransformFollower>();
    hand->rodHoldStateFollower = object->AddComponent<TransformFollower>();
    hand->idleStateFollower->positionOffset = Engine::Vector3(-0.2f, -0.45f, 0.3f);
    hand->rodHoldStateFollower->positionOffset = Engine::Vector3(0.0f, -0.25f, 0.05f);
    // Matches the idle state that Ready enters first. With both followers enabled, two components
    // would write the same transform.
    hand->rodHoldStateFollower->SetEnabled(false);
    return object;
}

/// The player's own sound events; the three win jingles share one middleware event.
SoundEventContainer* MakePlayerSounds(Engine::World& world, Engine::SceneObject& player) {
    Engine::SceneObject* root = world.CreateObject("Sounds");
    root->GetTransform().SetParent(&player.GetTransform(), false);
    for (std::string_view name : {FishingPlayer::SOUND_BATTLE_WIN_BIG, FishingPlayer::SOUND_BATTLE_WIN_MEDIUM,
                                  FishingPlayer::SOUND_BATTLE_WIN_SMALL}) {
        Engine::SceneObject* event = world.CreateObject(std::string(name));
        event->GetTransform().SetParent(&root->GetTransform(), false);
        event->AddComponent<Platform::SoundObject>();
        // The three objects differ only in the name given to SoundEvent below, and PostSound finds
        // them by it. A separate jingle for one size therefore needs a change here only, not in
        // the callers.
        event->AddComponent<Platform::SoundEventComponent>(std::string_view("PLAY_MV_SE_WIN"));
        event->AddComponent<SoundEvent>()->eventName = std::string(name);
    }
    // Added after the children, so the events are already in place whenever the container first
    // looks for them.
    return root->AddComponent<SoundEventContainer>();
}

} // namespace

// Registers functions that build the objects in code, under the paths made from the manager's
// template names. This must happen before a player is created from those paths. The rod, the hook
// rig and the drone are not registered here.
void FishingPlayer::RegisterTemplates(Engine::World& world) {
    world.resources.RegisterTemplate(PlayerTemplatePath(FishingManager::PLAYER_TEMPLATE), [](Engine::World& w) {
        Engine::SceneObject* object = w.CreateObject("FishingPlayer");
        object->AddComponent<Platform::NetworkObjectView>();
        auto* player = object->AddComponent<FishingPlayer>();
        // Line looks for the component on the player's own object, so it has to be added here and
        // not on a child; otherwise RequireLine would report it missing.
        FishingLine::AddTo(*object);
        player->soundEventContainer = MakePlayerSounds(w, *object);
        return object;
    });
    world.resources.RegisterTemplate(PlayerTemplatePath(FishingManager::HEAD_TEMPLATE), MakeHead);
    // Left and right share one factory, here and for the empty hands below, so nothing in those
    // factories may depend on the side.
    for (std::string_view hand : {FishingManager::ROD_LEFT_HAND_TEMPLATE, FishingManager::ROD_RIGHT_HAND_TEMPLATE})
        world.resources.RegisterTemplate(PlayerTemplatePath(hand), MakeRodHand);
    for (std::string_view hand : {FishingManager::EMPTY_LEFT_HAND_TEMPLATE, FishingManager::EMPTY_RIGHT_HAND_TEMPLATE})
        world.resources.RegisterTemplate(PlayerTemplatePath(hand), MakeEmptyHand);
}

std::string FishingPlayer::GetEventName() const {
    // Seats count from 0 and the master records from 1, so seat 0 reads record 1 and seat 3 reads
    // record 4. A seat without a record gives an empty name.
    auto record = MasterFishingPlayerCollection::Get(playerIndex + 1);
    return record ? record->name.ToString() : std::string();
}

// --- sounds ------------------------------------------------------------------------------------

void FishingPlayer::PlayTeleportSpinSE() {
    // Played on the owner's client only; the copies of this player on other clients stay silent.
    if (FishingPlayerHead* h = Head(); h && IsMine()) h->PlayTeleportSpinSE();
}

void FishingPlayer::PostSound(std::string_view name) {
    // The same owner-only rule as for the teleport sounds. A missing container or an unknown name
    // is passed over without a log entry.
    if (!IsMine() || !soundEventContainer) return;
    if (SoundEvent* sound = (*soundEventContainer)[name]) sound->PostEvent();
}

// The names used by these three methods must be among those MakePlayerSounds creates, or the
// jingle is silently left out.
void FishingPlayer::PlayBattlwWinLargeSE() { PostSound(SOUND_BATTLE_WIN_BIG); }
void FishingPlayer::PlayBattlwWinMiddleSE() { PostSound(SOUND_BATTLE_WIN_MEDIUM); }
void FishingPlayer::PlayBattlwWinSmallSE() { PostSound(SOUND_BATTLE_WIN_SMALL); }

void FishingPlayer::PlayTeleportFreeSE() {
    if (FishingPlayerHead* h = Head(); h && IsMine()) h->PlayTeleportFreeSE();
}

} // namespace ZUNT::VR::Morv
