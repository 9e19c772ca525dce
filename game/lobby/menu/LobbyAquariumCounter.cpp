#include "game/lobby/menu/LobbyAquariumCounter.h"

#include <utility>

#include "game/lobby/menu/LobbyMenuParts.h"

namespace ZUNT::VR::Morv {

namespace {

/// Plays the tween forward and calls back on this counter when it ends (nothing when the counter is gone);
/// a door without that part calls back at once.
void Swing(RotationTweener* tween, LobbyAquariumCounter& counter, void (LobbyAquariumCounter::*onEnd)()) {
    if (!tween) {
        if (onEnd) (counter.*onEnd)();
        return;
    }
    if (!onEnd) {
        tween->PlayForward();
        return;
    }
    tween->PlayForward([self = Engine::Ref<LobbyAquariumCounter>(&counter), onEnd] {
        if (LobbyAquariumCounter* c = self.Get()) (c->*onEnd)();
    });
}

} // namespace

void LobbyAquariumCounter::Post(const char* eventName) { LobbyMenuParts::PostSound(soundEventContainer, eventName); }

void LobbyAquariumCounter::AnimateRiverDoorOpen(Callback onFinished) {
    Post("PlayOnOpenTurn");
    onFinishRiverDoorOpenAnimation = std::move(onFinished);
    Swing(riverHandleRotationTweener.Get(), *this, &LobbyAquariumCounter::OnFinishRiverCenterDoor);
}

void LobbyAquariumCounter::OnFinishRiverCenterDoor() {
    Post("StopOnOpenTurn");
    Post("PlayOnOpen");
    // Only the right wing calls back, however long the left one takes.
    Swing(riverLeftHandleRotationTweener.Get(), *this, nullptr);
    Swing(riverRightHandleRotationTweener.Get(), *this, &LobbyAquariumCounter::OnFinishRiverDoorOpenAnimation);
}

void LobbyAquariumCounter::OnFinishRiverDoorOpenAnimation() {
    Post("PlayOnGo");
    if (onFinishRiverDoorOpenAnimation) onFinishRiverDoorOpenAnimation();
}

void LobbyAquariumCounter::AnimateSeaDoorOpen(Callback onFinished) {
    Post("PlayOnOpenTurn");
    onFinishSeaDoorOpenAnimation = std::move(onFinished);
    Swing(seaHandleRotationTweener.Get(), *this, &LobbyAquariumCounter::OnFinishSeaDoorOpenAnimation);
}

void LobbyAquariumCounter::OnFinishSeaDoorOpenAnimation() {
    Post("StopOnOpenTurn");
    Post("PlayOnGo");
    if (onFinishSeaDoorOpenAnimation) onFinishSeaDoorOpenAnimation();
}

} // namespace ZUNT::VR::Morv
