/*
 * Drives one player's copy from creation to the end of the match. Parts register themselves in
 * turn while Tick waits; once all are there and dressed, Ready builds the score record and enters
 * the first state, and from then on Tick steps the state machine. Commands leave as RPCs, and each
 * receiving copy checks the sender before passing them to its current state. The current event
 * decides the first state and the catch limit, and score calls made before Ready do nothing or
 * return zero values.
 */
#include "game/fishing/FishingPlayer.h"

#include "framework/core/Debug.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/effect/EffectComponent.h"
#include "framework/core/effect/EffectContainer.h"
#include "framework/interaction/input/InputManager.h"
#include "game/fishing/FishingEnvironment.h"
#include "game/fishing/FishingPlayerHands.h"
#include "game/fishing/FishingPlayerHead.h"
#include "game/fishing/FishingPlayerStateMachine.h"
#include "game/fishing/FishingResourceLoader.h"
#include "game/foundation/FishUtils.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishingPlayerCollection.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/guidance/FishingUIManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

using Platform::RoomValue;
using Platform::RoomValueType;
using State = FishingPlayerStateMachine::State;

namespace {

// Looks the event up anew on each call and may return null, so callers test the result before
// using it.
std::shared_ptr<const MasterEvent> CurrentEvent(Engine::World& world) {
    return MasterEventCollection::Get(FishingResourceLoader::Statics::Of(world).eventId);
}

/// The member's "FishingIndex"; 0 when it is missing or not a seat.
int SeatOf(Engine::World& world, int ownerId) {
    const Platform::RoomMember* member = Platform::RoomService::Of(world).FindMember(ownerId);
    // A member who is absent or has no property object gets seat 0 without a log line; only a
    // number outside the range is reported.
    if (!member || !member->properties.is_object()) return 0;
    auto it = member->properties.find("FishingIndex");
    if (it == member->properties.end() || !Platform::Matches(*it, RoomValueType::Int)) return 0;
    const int seat = it->get<int>();
    // Seats run from 0 to SEAT_COUNT - 1, so SEAT_COUNT itself is already out of range. The result
    // serves as a seat index for the environment, which is why a bad number is replaced and not
    // passed on.
    if (seat < 0 || seat >= FishingEnvironment::SEAT_COUNT) {
        DEBUG_LOG_WARNING("Player {0} has no seat {1}; seated at 0", ownerId, seat);
        return 0;
    }
    return seat;
}

} // namespace

// The switch has no default, so a compiler can warn when a new command lacks its case. A number
// cast to Command without a matching enumerator ends at "Unknown".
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

// Constructor and destructor are defined here because the header only forward-declares the state
// machine, and unique_ptr needs the full type to delete it.
FishingPlayer::FishingPlayer() = default;
FishingPlayer::~FishingPlayer() = default;

Platform::RpcSignature FishingPlayer::FishingEventSignature() {
    const std::vector<RoomValueType> none;
    const std::vector<RoomValueType> fish{RoomValueType::Int};
    const std::vector<RoomValueType> vector{RoomValueType::Vector3};
    // The kinds describe what follows the command number: Cast is [0, Vector3] and CastSuccess is
    // just [1]. HitCancel ends up with two accepted forms, [5, fish view id] and [5], which
    // RejectSender tells apart by length. A new command needs an entry here, a case in ToString
    // and a higher COMMAND_COUNT.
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

std::optional<int> FishingPlayer::IntArgument(const RoomValue& parameters) {
    // Element 0 is the command, so a first argument exists only from size 2 on: [14, 3] gives 3
    // and [14] gives none.
    if (!parameters.is_array() || parameters.size() < 2 || !Platform::Matches(parameters[1], RoomValueType::Int))
        return std::nullopt;
    return parameters[1].get<int>();
}

std::optional<Engine::Vector3> FishingPlayer::VectorArgument(const RoomValue& parameters) {
    if (!parameters.is_array() || parameters.size() < 2) return std::nullopt;
    // The kind check is left to ToVector3, whose empty result is passed on.
    return Platform::ToVector3(parameters[1]);
}

// --- creation ------------------------------------------------------------------------------

void FishingPlayer::OnCreate() {
    NetworkedObject::OnCreate();
    // Made at creation, long before the player is ready, because the queries, StateMachine() and
    // the RPC handler all dereference it. It has no current state until Ready picks one.
    stateMachine = std::make_unique<FishingPlayerStateMachine>(*this);
    RegisterRpc(std::string(RPC_FISHING_EVENT), FishingEventSignature(),
                [this](const RoomValue& parameters, const Platform::RoomMessageInfo& info) { RPC_FishingEvent(parameters, info); });
}

void FishingPlayer::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    NetworkedObject::OnNetworkInstantiate(info);
    DEBUG_LOG_INFO("FishingPlayer instantiated, owner id:{0}", OwnerId());
    // The seat is read once, after the base class has handled the instantiation. Later changes to
    // the member's properties do not move the player to another seat.
    playerIndex = SeatOf(GetWorld(), OwnerId());
}

void FishingPlayer::OnTeardown() {
    // The pointer is still null if OnCreate never ran.
    if (stateMachine) stateMachine->Teardown();
}

// --- parts ---------------------------------------------------------------------------------

void FishingPlayer::SetHead(FishingPlayerHead& part) {
    head = &part;
    if (const Platform::RoomMember* member = Platform::RoomService::Of(GetWorld()).FindMember(OwnerId())) {
        // The property is looked up only in an object, and the same test is repeated before the
        // iterator is used. A member without a Level gets no title and no warning; a Level of
        // another kind is logged.
        auto level = member->properties.is_object() ? member->properties.find("Level") : member->properties.end();
        if (member->properties.is_object() && level != member->properties.end()) {
            if (Platform::Matches(*level, RoomValueType::Int))
                part.SetLevel(level->get<int>());
            else
                DEBUG_LOG_WARNING("Player {0} has a Level that is no number; no level title", OwnerId());
        }
    }
    // The avatar is built over time by a routine, and avatarGenerated is what HasAllParts and the
    // hand tinting wait for. The seat is handed over here, so it must have been read before the
    // head registers.
    StartRoutine(part.GenerateAvatar(playerIndex, true));
}

void FishingPlayer::SetRodHand(FishingPlayerRodHand& part) { rodHand = &part; }

void FishingPlayer::SetEmptyHand(FishingPlayerEmptyHand& part) {
    emptyHand = &part;
    // The hands take the avatar's cover colours once the head has built it, whichever came first.
    Engine::WaitUntil ready{[self = Engine::Ref<FishingPlayer>(this)] {
        // A destroyed player also ends the wait; otherwise the routine would wait for a head that
        // can no longer arrive.
        return !self || (self->head && self->head->avatarGenerated);
    }};
    // The lambda captures nothing and takes its data as parameters, because a coroutine keeps its
    // parameters in its own frame. Captures would belong to the temporary lambda, which is gone
    // before the routine resumes.
    StartRoutine([](Engine::Ref<FishingPlayer> self, Engine::WaitUntil wait) -> Engine::Routine {
        co_await wait;
        // The wait also ends when the player is gone, so both references are tested again before
        // the colours are read.
        if (!self || !self->head) co_return;
        const auto& colors = self->head->GetHandTintColors();
        if (self->emptyHand) self->emptyHand->Tint(colors);
        // One routine serves both hands, since they share the head's colour list.
        if (self->rodHand) self->rodHand->Tint(colors);
    }(Engine::Ref<FishingPlayer>(this), std::move(ready)));
}

void FishingPlayer::SetRod(NetworkedObject& part) {
    // The rod is stored even when there is no hand to hold it, so it still counts in HasAllParts.
    rod = &part;
    if (rodHand) rodHand->HoldObject(part.GetTransform());
    else DEBUG_LOG_WARNING("Player {0}: the rod came before the rod hand; not held", OwnerId());
}

void FishingPlayer::SetHookRig(NetworkedObject& part) { hookRig = &part; }

void FishingPlayer::SetDrone(NetworkedObject& part) { drone = &part; }

bool FishingPlayer::HasAllParts() const {
    // Each reference is tested before its flag is read. Rod, hook rig and drone count as soon as
    // they are present; the hands and the head must also have finished dressing.
    return rodHand && rodHand->tinted && emptyHand && emptyHand->tinted && head && head->avatarGenerated && drone && rod &&
           hookRig;
}

// --- frame ---------------------------------------------------------------------------------

void FishingPlayer::Tick() {
    // Until the parts are complete the second test ends the frame early. Ready is virtual, so that
    // test also covers an override that leaves the flag unset. When Ready succeeds, the first Step
    // follows in the same frame.
    if (!ready) {
        if (HasAllParts()) Ready();
        if (!ready) return;
    }
    stateMachine->Step();
}

void FishingPlayer::Ready() {
    // Set first, so IsReady() already holds for whatever the calls below reach, and Tick does not
    // run Ready a second time.
    ready = true;
    // The parts are dereferenced without tests from here on, which relies on HasAllParts having
    // been true just before.
    FishingUIManager::Instance()->RegisterPlayer(OwnerId(), playerIndex, IsMine(), &head->GetTransform());

    FishingEnvironment* environment = FishingEnvironment::Instance();
    // A seat without a fish box is accepted: the effect container stays empty and
    // PlayFishBoxFishGetEffect then does nothing.
    if (Engine::Transform* fishBox = environment->GetFishBoxTransform(playerIndex))
        fishBoxEffectContainer = fishBox->Owner().GetComponentInChildren<EffectContainer>();

    // Both follow targets are set before the hand enters its idle state, so that state has a
    // transform to follow from the start.
    emptyHand->SetIdleStateFollowTransform(&head->GetTransform());
    emptyHand->SetRodHoldStateFollowTransform(&rodHand->GetTransform());
    emptyHand->OnEnterIdleState();

    const int eventId = FishingResourceLoader::Statics::Of(GetWorld()).eventId;
    // The player count is taken at this moment. The record has to exist before the first state is
    // entered, because score updates are dropped without it.
    competitionData = std::make_unique<FishingCompetitionData>(MatchingManager::Instance()->GetPlayerCount(), eventId);

    auto event = CurrentEvent(GetWorld());
    // Only an event whose tutorialId is 1 begins with the tutorial; any other event, or none at
    // all, begins locked.
    const bool tutorial = event && event->tutorialId == 1;
    // Comes last because the state entered here may use everything prepared above. From this point
    // received commands have a state to go to.
    stateMachine->ChangeState(tutorial ? State::TutorialListenMove : State::Lock);
}

// --- commands ------------------------------------------------------------------------------

void FishingPlayer::SendFishingEvent(Command command, const RoomValue& arguments) {
    // Puts the command number in front of the arguments: Cast with one vector v becomes [0, v],
    // and a command without arguments becomes [1] or the like.
    RoomValue parameters = RoomValue::array({static_cast<int>(command)});
    for (const RoomValue& a : arguments) parameters.push_back(a);
    // The sender is among the recipients, so its own state may already have changed when this
    // returns.
    RPC(RPC_FISHING_EVENT, Platform::RpcRecipients::All, std::move(parameters));
}

void FishingPlayer::SendFishingEventOnlyMaster(Command command, const RoomValue& arguments) {
    RoomValue parameters = RoomValue::array({static_cast<int>(command)});
    for (const RoomValue& a : arguments) parameters.push_back(a);
    // Only the master client's copy handles the command; a sender that is not the master sees no
    // change in its own state from this call.
    RPC(RPC_FISHING_EVENT, Platform::RpcRecipients::MasterClient, std::move(parameters));
}

std::optional<std::string> FishingPlayer::RejectSender(Command command, const RoomValue& parameters,
                                                       const Platform::RoomMessageInfo& info) const {
    const int sender = info.sender.actorId;
    Platform::RoomService& service = Platform::RoomService::Of(GetWorld());
    // A HitCancel of size 1 carries no fish id, so it is judged by who is master and not by who
    // owns a fish.
    const bool isMasterCommand = command == Command::HitCancel && parameters.size() == 1;
    if (isMasterCommand) {
        const Platform::Room* room = service.CurrentRoom();
        // Without a current room nobody counts as master, and the cancel is rejected.
        if (room && room->masterClientId == sender) return std::nullopt;
        return "only the master client cancels a bite";
    }
    if (command == Command::Hit || command == Command::HitCancel) {
        // A bite is reported by the client that owns the biting fish.
        const int fishViewId = parameters[1].get<int>();
        // For [4, 1203] the view 1203 is looked up in this client's room, and its owner must be
        // the sender. The player's own owner has no say here, because the fish may belong to
        // another client. A fish this client does not know cannot be checked, so the command is
        // dropped.
        const Platform::NetworkObjectView* fish = service.FindView(fishViewId);
        if (!fish) return "fish " + std::to_string(fishViewId) + " is not known here";
        if (fish->OwnerId() == sender) return std::nullopt;
        return "fish " + std::to_string(fishViewId) + " belongs to member " + std::to_string(fish->OwnerId());
    }
    // The remaining commands describe what the player does, so only the player's owner may send
    // them.
    if (sender == OwnerId()) return std::nullopt;
    return "the player belongs to member " + std::to_string(OwnerId());
}

void FishingPlayer::RPC_FishingEvent(const RoomValue& parameters, const Platform::RoomMessageInfo& info) {
    // The signature has checked the array; this guards calls made around it.
    if (!parameters.is_array() || parameters.empty() || !Platform::Matches(parameters[0], RoomValueType::Int) ||
        parameters[0].get<int>() < 0 || parameters[0].get<int>() >= COMMAND_COUNT) {
        DEBUG_LOG_WARNING("[FishingEvent] Dropped a call without a command from member {0}", info.sender.actorId);
        return;
    }
    // The range test above limits the number to 0 through 17, so the cast yields a declared
    // command and ToString has a name for it.
    const auto command = static_cast<Command>(parameters[0].get<int>());
    // The sender is checked before any state sees the command, so a rejected one leaves this copy
    // as it was.
    if (auto reason = RejectSender(command, parameters, info)) {
        DEBUG_LOG_WARNING("[FishingEvent] Dropped cmd:{0} for player {1} from member {2}: {3}", ToString(command), OwnerId(),
                          info.sender.actorId, *reason);
        return;
    }
    DEBUG_LOG_INFO("[FishingEvent] Receive cmd:{0} playerId:{1}", ToString(command), OwnerId());
    OnFishingEventReceived(command, parameters);
}

void FishingPlayer::OnFishingEventReceived(Command command, const RoomValue& parameters) {
    // Before the player is ready no state is current, and the command is lost.
    if (FishingPlayerState* state = stateMachine->CurrentState()) state->OnFishEventReceived(command, parameters);
}

// --- states --------------------------------------------------------------------------------

void FishingPlayer::ChangeIdleState() { stateMachine->ChangeState(State::Idle); }
// This and the two queries below ask the state machine directly, so the answer follows the
// replayed commands on each copy.
bool FishingPlayer::IsWaitHitState() const { return stateMachine->IsWaitHitState(); }
bool FishingPlayer::IsAwardingCeremonyState() const { return stateMachine->IsAwardingCeremonyState(); }
bool FishingPlayer::IsPrepareAwardingCeremonyState() const { return stateMachine->IsPrepareAwardingCeremonyState(); }

// --- score ---------------------------------------------------------------------------------

void FishingPlayer::UpdateScore(const FishInfo& fish, float time) {
    // A score that arrives before Ready is dropped and not kept for later.
    if (competitionData) competitionData->UpdateScore(fish, time);
}

void FishingPlayer::SetScore(int score, float time) {
    if (!competitionData) return;
    competitionData->SetScore(score, time);
}

void FishingPlayer::SetRank(int rank) {
    if (!competitionData) return;
    competitionData->SetRank(rank);
}

// The getters answer zero or false before Ready, so callers may ask at any time without first
// testing CompetitionData().
int FishingPlayer::GetScore() const { return competitionData ? competitionData->Score() : 0; }
float FishingPlayer::GetScoreLastUpdateTime() const { return competitionData ? competitionData->ScoreLastUpdateTime() : 0.0f; }
int FishingPlayer::GetRank() const { return competitionData ? competitionData->Rank() : 0; }
int FishingPlayer::GetPointScore() const { return competitionData ? competitionData->GetPointScore() : 0; }
float FishingPlayer::GetLengthScore() const { return competitionData ? competitionData->GetLengthScore() : 0.0f; }
bool FishingPlayer::IsPointScore() const { return competitionData && competitionData->IsPointScore(); }
int FishingPlayer::GetRewordModelCount() const { return competitionData ? competitionData->GetRewordModelCount() : 0; }

// --- catch ---------------------------------------------------------------------------------

void FishingPlayer::AddCatchedFishInfo(FishInfo info) { caughtFishInfoList.push_back(std::move(info)); }

int FishingPlayer::GetCoolerBoxCapacity() const {
    auto event = CurrentEvent(GetWorld());
    // A competition gives a fixed limit, independent of the box the user owns.
    if (event && event->type == EventType::Competition) return COMPETITION_COOLER_BOX_CAPACITY;
    // With no event, or one of another type, the limit comes from the local user's data.
    return UserDataManager::Instance()->Player().GetColdBoxCapacity();
}

bool FishingPlayer::IsCoolerBoxFull() const {
    auto event = CurrentEvent(GetWorld());
    // In a competition the box never counts as full, whatever the length of the list; the fixed
    // capacity is not compared with it.
    if (event && event->type == EventType::Competition) return false;
    // With room for 10, ten fish leave 0 and twelve leave -2, and both count as full. The cast
    // keeps the subtraction signed: as unsigned, 10 - 12 would wrap to a huge number and the box
    // would seem to have room.
    return GetCoolerBoxCapacity() - static_cast<int>(caughtFishInfoList.size()) <= 0;
}

bool FishingPlayer::IsUnknownFish(int fishId) const {
    // A fish is known if the user's saved data has it or if it was already caught in this match,
    // so the second catch of a new kind is no longer unknown. Ask before AddCatchedFishInfo, or
    // the fish finds itself in the list.
    if (UserDataManager::Instance()->Player().HasFishData(fishId)) return false;
    for (const FishInfo& fish : caughtFishInfoList)
        if (fish.fishId == fishId) return false;
    return true;
}

int FishingPlayer::GetRecordedFishGradePoint(int fishId) {
    // The records belong to the local user, so copies of other players answer 0 and leave the
    // cache untouched.
    if (!IsMine()) return 0;
    // try_emplace adds a 0 only for an id not asked about before, and the record is then read
    // once. A fish without a record keeps that 0. The first answer stays for this object's
    // lifetime, even if the saved record changes later.
    auto [it, added] = cachedRecordedFishGradePointHash.try_emplace(fishId, 0);
    if (added)
        if (const FishData* record = UserDataManager::Instance()->Player().GetFishData(fishId))
            it->second = FishUtils::GetFishGradePoint(*record);
    return it->second;
}

void FishingPlayer::PlayFishBoxFishGetEffect() {
    if (!fishBoxEffectContainer) return;
    // A container without an effect named "FishGet" is passed over silently.
    if (EffectComponent* effect = (*fishBoxEffectContainer)["FishGet"]) effect->PlayEffect();
}

// --- tackle and place ------------------------------------------------------------------------

void FishingPlayer::ChangeRod(int rodId) { activeRodId = rodId; }

// As with the rod, only this copy's id changes and nothing is sent.
void FishingPlayer::ChangeBait(int baitId) { activeBaitId = baitId; }

void FishingPlayer::UpdatePositionOnlyPlayer(const Engine::Vector3& position) {
    // What moves is the seat's anchor in the environment, not this object's own transform.
    Engine::Transform* anchor = FishingEnvironment::Instance()->GetPlayerPositionAnchor(playerIndex);
    if (!anchor) {
        DEBUG_LOG_WARNING("Seat {0} has no player anchor; player {1} not moved", playerIndex, OwnerId());
        return;
    }
    anchor->SetPosition(position);
    if (IsMine()) {
        // The owner's anchor takes the camera's full rotation. It is placed and turned before the
        // input manager is told to snap, so the snap works from the final pose.
        anchor->SetEulerAngles(CameraManager::Instance()->CacheTransform().EulerAngles());
        InputManager::Instance()->SnapToAnchor(CameraManager::Instance()->CacheTransform(), true);
    } else if (head) {
        // Another client's camera says nothing about this player: face the way its streamed head does.
        const Engine::Vector3 euler = head->GetTransform().EulerAngles();
        // Only the turn about the vertical axis is kept: a head at (20, 90, 5) gives an anchor at
        // (0, 90, 0), so a nod or tilt does not lean the whole player.
        anchor->SetEulerAngles(Engine::Vector3(0.0f, euler.y, 0.0f));
    }
}

// Moves this copy only; other clients learn of it through the UpdatePosition command.
void FishingPlayer::UpdatePosition(const Engine::Vector3& position) { UpdatePositionOnlyPlayer(position); }

std::string FishingPlayer::GetEventName() const {
    // Seats count from 0 and the records from 1, so seat 0 reads record 1 and seat 3 reads record
    // 4. A missing record gives an empty name.
    auto record = MasterFishingPlayerCollection::Get(playerIndex + 1);
    return record ? record->name.ToString() : std::string();
}

} // namespace ZUNT::VR::Morv
