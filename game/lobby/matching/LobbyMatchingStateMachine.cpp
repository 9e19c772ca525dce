/*
 * Keeps one object per matching state and passes frames and room events to whichever is current.
 * The states reach the room, the lobby, its windows, the player data and the event record through
 * the helpers here, and report the result through three callbacks given by the owner. All state
 * objects are built with the machine and used again on every change, so a state's fields carry
 * over from one visit to the next unless it resets them. Until the first ChangeState there is no
 * current state, and frames and events are dropped.
 */
#include "game/lobby/matching/LobbyMatchingStateMachine.h"

#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/matching/LobbyMatchingConnectState.h"
#include "game/lobby/matching/LobbyMatchingDecideState.h"
#include "game/lobby/matching/LobbyMatchingIdleState.h"
#include "game/lobby/matching/LobbyMatchingMasterJudgementMatchState.h"
#include "game/lobby/matching/LobbyMatchingSearchIdSpecifiedRoomState.h"
#include "game/lobby/matching/LobbyMatchingSearchRandomRoomState.h"
#include "game/lobby/matching/LobbyMatchingTimedMatchState.h"
#include "platform/engine/Format.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

// Defined here because the state's header only forward-declares the machine, and the call on owner
// needs its full type. A state that overrides this must call it or handle END_SERVICE itself, or
// the owner does not hear of the end through that state.
void LobbyMatchingState::OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters&) {
    if (e == MatchingEvent::END_SERVICE) owner.OnEndServiceEvent();
}

// The parameters hide the members of the same name, so each std::move takes from the parameter.
// The states receive *this while the machine is still under construction: their constructors may
// keep the reference but cannot rely on the other states existing yet.
LobbyMatchingStateMachine::LobbyMatchingStateMachine(Callback onFinishMatching, Callback onEndServiceEvent,
                                                     ErrorCallback onErrorPrepareRoom)
    : onFinishMatching(std::move(onFinishMatching)),
      onEndServiceEvent(std::move(onEndServiceEvent)),
      onErrorPrepareRoom(std::move(onErrorPrepareRoom)),
      idleState(std::make_unique<LobbyMatchingIdleState>(*this)),
      connectState(std::make_unique<LobbyMatchingConnectState>(*this)),
      randomRoomSearchState(std::make_unique<LobbyMatchingSearchRandomRoomState>(*this)),
      idSpecifiedRoomSearchState(std::make_unique<LobbyMatchingSearchIdSpecifiedRoomState>(*this)),
      timedMatchState(std::make_unique<LobbyMatchingTimedMatchState>(*this)),
      masterJudgementMatchState(std::make_unique<LobbyMatchingMasterJudgementMatchState>(*this)),
      decideState(std::make_unique<LobbyMatchingDecideState>(*this)) {}

// Defaulted here and not in the header, because unique_ptr needs the complete state types to
// delete them and the header only forward-declares those.
LobbyMatchingStateMachine::~LobbyMatchingStateMachine() = default;

LobbyMatchingState* LobbyMatchingStateMachine::StateObject(MatchingState state) const {
    switch (state) {
        case MatchingState::Idle: return idleState.get();
        case MatchingState::Connect: return connectState.get();
        case MatchingState::SearchRandomRoom: return randomRoomSearchState.get();
        case MatchingState::SearchIdSpecifiedRoom: return idSpecifiedRoomSearchState.get();
        case MatchingState::TimedMatching: return timedMatchState.get();
        case MatchingState::MasterJudgementMatching: return masterJudgementMatchState.get();
        case MatchingState::Deciding: return decideState.get();
    }
    // Reached only by a value cast from outside the enumeration, such as 7. ChangeState then
    // leaves the current state running, with no Exit or Enter.
    return nullptr;
}

void LobbyMatchingStateMachine::ChangeState(MatchingState state) {
    if (LobbyMatchingState* next = StateObject(state)) Base::ChangeState(next);
}

// The base keeps only a pointer, so the value is found by comparing that pointer with each state's
// object. With timedMatchState current, the loop stops at i = 4 and returns TimedMatching.
std::optional<LobbyMatchingStateMachine::MatchingState> LobbyMatchingStateMachine::CurrentStateValue() const {
    // Relies on the values running from 0 without gaps and on Deciding being the last. A state
    // added after Deciding would be reported as none until this bound is moved.
    for (int i = 0; i <= static_cast<int>(MatchingState::Deciding); ++i) {
        const auto value = static_cast<MatchingState>(i);
        if (currentState && StateObject(value) == currentState) return value;
    }
    return std::nullopt;
}

// False before the first change too, since a null currentState equals neither object.
bool LobbyMatchingStateMachine::IsMatchingState() const {
    return currentState == timedMatchState.get() || currentState == masterJudgementMatchState.get();
}

void LobbyMatchingStateMachine::Tick() {
    if (currentState) currentState->Tick();
}

void LobbyMatchingStateMachine::OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) {
    if (currentState) currentState->OnNotifyMatchingEvent(e, parameters);
}

// The three outcomes test their callback first, because calling an empty std::function throws. An
// owner may therefore leave out one it does not need.
void LobbyMatchingStateMachine::OnFinishMatching() {
    if (onFinishMatching) onFinishMatching();
}

void LobbyMatchingStateMachine::OnEndServiceEvent() {
    if (onEndServiceEvent) onEndServiceEvent();
}

void LobbyMatchingStateMachine::OnErrorPrepareRoom(int errorMessageId) {
    if (onErrorPrepareRoom) onErrorPrepareRoom(errorMessageId);
}

// Hands out a reference, so the manager must exist before a state calls this. Lobby and UI return
// pointers that callers can test.
MatchingManager& LobbyMatchingStateMachine::Matching() const { return *MatchingManager::Instance(); }

LobbyManager* LobbyMatchingStateMachine::Lobby() const { return LobbyManager::Instance(); }

LobbyUIManager* LobbyMatchingStateMachine::UI() const {
    return LobbyUIManager::Instance();
}

PlayerData& LobbyMatchingStateMachine::Player() const { return UserDataManager::Instance()->Player(); }

// Read from the current world's statics on each call, so a world must be current and a changed
// choice is seen at once.
int LobbyMatchingStateMachine::EventId() const { return FishingResourceLoader::Statics::Of(*Engine::World::Current()).eventId; }

const MasterEvent* LobbyMatchingStateMachine::CurrentEvent() const { return MasterEventCollection::Get(EventId()).get(); }

// One member gives false and two give true, but only for Multi and Competition events; another
// type or a missing record is false however many have joined. The limit is written out here and
// does not follow the MIN_PARTICIPANTS constants, so a change to those must be repeated.
bool LobbyMatchingStateMachine::IsCompleteNeedMember() const {
    const MasterEvent* event = CurrentEvent();
    if (!event || (event->type != EventType::Multi && event->type != EventType::Competition)) return false;
    return Matching().GetPlayerCount() > 1;
}

bool LobbyMatchingStateMachine::IsFullMember() const { return Matching().GetPlayerCount() == PLAYER_MAX; }

bool LobbyMatchingStateMachine::IsRoomDetailActive() const {
    const LobbyUIManager* ui = UI();
    return ui && ui->IsActiveRoomDetail();
}

void LobbyMatchingStateMachine::ShowRoomMembers() const {
    if (LobbyUIManager* ui = UI()) ui->SetRoomPlayers(Matching().GetRoomMemberList());
}

void LobbyMatchingStateMachine::SetPlayerProperty(std::string_view key, Platform::RoomValue value) const {
    Matching().SetPlayerCustomProperty(key, std::move(value));
}

// A reference into the lobby manager, so a state that writes to it changes the lobby's own count.
// The lobby manager must exist.
float& LobbyMatchingStateMachine::ElapsedStartWaitSeconds() const { return Lobby()->elapsedStartWaitSeconds; }

void LobbyMatchingStateMachine::SendRoomEvent(RoomCommand command) const {
    if (LobbyManager* lobby = Lobby()) lobby->SendRoomEvent(command);
}

void LobbyMatchingStateMachine::PlayWaitingNavigate() const {
    if (LobbyNavigatorManager::HasInstance()) LobbyNavigatorManager::Instance()->PlayMultiWaitingNavigate();
}

// Event 12 with room id "345" gives "Stage12Id345". If formatting fails the name is empty, so a
// caller can test for that.
std::string LobbyMatchingStateMachine::GenerateRoomName(int eventId, std::string_view roomId) {
    return Engine::TryFormat("Stage{0}Id{1}", eventId, roomId).value_or(std::string());
}

} // namespace ZUNT::VR::Morv
