/*
 * Common part of the lobby's states: from Enter to Exit a state listens to the matching manager,
 * and a state without a screen can fall back to the menu.
 */
#include "game/lobby/LobbyState.h"

#include "framework/core/Debug.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

LobbyState::LobbyState(LobbyStateMachine& machine) : State(machine), lobbyManager(LobbyManager::Instance()) {}

LobbyState::~LobbyState() {
    // A machine torn down with its scene leaves no handler behind on the run-long matching manager.
    if (MatchingManager* matching = registeredWith.Get())
        matching->UnregisterOnNotifyMatchingEvent({this, &LobbyState::OnNotifyMatchingEvent});
}

void LobbyState::Enter() {
    State::Enter();
    if (MatchingManager* matching = MatchingManager::Instance()) {
        matching->RegisterOnNotifyMatchingEvent({this, &LobbyState::OnNotifyMatchingEvent});
        // Remembers the manager that holds the handler, so that it is removed from that one and
        // not from whatever Instance returns later.
        registeredWith = matching;
    }
}

void LobbyState::Exit() {
    State::Exit();
    if (MatchingManager* matching = registeredWith.Get())
        matching->UnregisterOnNotifyMatchingEvent({this, &LobbyState::OnNotifyMatchingEvent});
    registeredWith.Reset();
}

// The base ignores every matching event.
void LobbyState::OnNotifyMatchingEvent(MatchingEvent /*e*/, const MatchingEventParameters& /*parameters*/) {}

void LobbyState::LeaveUnbuiltScreen(std::string_view screenName) {
    DEBUG_LOG_ERROR("The lobby has no {0} screen yet; back to the menu", screenName);
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    const LobbyStateMachine::LobbyState menu = LobbyManager::Statics::Of(*world).DefaultMenuState;
    // The comparison keeps the menu state from changing into itself.
    if (owner.StateOf(menu) != this) owner.ChangeState(menu);
}

} // namespace ZUNT::VR::Morv
