#pragma once

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// A padlock over something the player's level does not open yet: shown
/// idle, hidden, or springing open once when it is first unlocked.
class LobbyLock : public Engine::Component {
public:
    static int HASH_PARAM_LOBBY_UNLOCK();
    static int HASH_PARAM_LOBBY_IDLE();

    // --- scene data -------------------------------------------------------------
    Engine::Ref<Engine::SceneObject> lockObject;
    Engine::Ref<Engine::Animator> lockAnimator;

    /// Shown, idle from the start of its animation.
    void Show();
    void Hide();
    /// Shown springing open.
    void AnimateUnlock();

    /// Whether the padlock is up.
    bool IsShown() const;
};

} // namespace ZUNT::VR::Morv
