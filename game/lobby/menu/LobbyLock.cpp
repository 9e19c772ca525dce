/*
 * Switches a padlock object on and off and plays its idle or opening animation, passing over a
 * reference that is empty.
 */
#include "game/lobby/menu/LobbyLock.h"

namespace ZUNT::VR::Morv {

int LobbyLock::HASH_PARAM_LOBBY_UNLOCK() {
    // The name is hashed on the first call and the id kept for later ones.
    static const int id = Engine::Animator::StringToHash("Lobby_UnLock");
    return id;
}

int LobbyLock::HASH_PARAM_LOBBY_IDLE() {
    static const int id = Engine::Animator::StringToHash("Lobby_Key_idle");
    return id;
}

void LobbyLock::Show() {
    if (Engine::SceneObject* padlock = lockObject.Get()) padlock->SetActive(true);
    if (Engine::Animator* animator = lockAnimator.Get(); animator && animator->HasController())
        animator->Play(HASH_PARAM_LOBBY_IDLE(), -1, 0.0f);
}

void LobbyLock::Hide() {
    if (Engine::SceneObject* padlock = lockObject.Get()) padlock->SetActive(false);
}

void LobbyLock::AnimateUnlock() {
    if (Engine::SceneObject* padlock = lockObject.Get()) padlock->SetActive(true);
    // Starting at time 0 replays the opening from its beginning; the padlock is not hidden here
    // afterwards, that takes a call to Hide.
    if (Engine::Animator* animator = lockAnimator.Get(); animator && animator->HasController())
        animator->Play(HASH_PARAM_LOBBY_UNLOCK(), -1, 0.0f);
}

bool LobbyLock::IsShown() const {
    const Engine::SceneObject* padlock = lockObject.Get();
    return padlock && padlock->ActiveSelf();
}

} // namespace ZUNT::VR::Morv
