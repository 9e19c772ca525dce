#pragma once

#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/RotationTweener.h"
#include "game/lobby/menu/LobbyCounter.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// The aquarium counter: a door to the river aquarium (a centre handle and
/// two wings) and one to the sea aquarium (a handle). Opening a door turns its
/// handle, swings what it has, then calls back.
class LobbyAquariumCounter : public LobbyCounter {
public:
    // --- scene data -------------------------------------------------------------
    Engine::Ref<SoundEventContainer> soundEventContainer;
    Engine::Ref<RotationTweener> seaHandleRotationTweener;
    Engine::Ref<RotationTweener> riverHandleRotationTweener;
    Engine::Ref<RotationTweener> riverLeftHandleRotationTweener;
    Engine::Ref<RotationTweener> riverRightHandleRotationTweener;

    // --- state ------------------------------------------------------------------
    Callback onFinishSeaDoorOpenAnimation;
    Callback onFinishRiverDoorOpenAnimation;

    /// The river door: its handle turns, then both wings swing; onFinished once the right wing stands open.
    void AnimateRiverDoorOpen(Callback onFinished);
    /// The sea door: its handle turns; onFinished once it has.
    void AnimateSeaDoorOpen(Callback onFinished);

    void OnFinishRiverCenterDoor();
    void OnFinishRiverDoorOpenAnimation();
    void OnFinishSeaDoorOpenAnimation();

private:
    void Post(const char* eventName);
};

} // namespace ZUNT::VR::Morv
