/*
 * Moves the shutter in front of the map and grows the map in as the counter turns to and from the
 * front. Activation resets both, the enter animation hangs the map on its anchor and its end opens
 * the shutter; ShowMap grows the map, and PrepareExit closes the shutter before the counter turns
 * away. Opening and closing share one tweener, and either can take over while the other is still
 * moving. Both measure against the end positions and duration stored on the first frame, so they
 * need that to have run.
 */
#include "game/lobby/menu/LobbyControlCounter.h"

#include <cmath>
#include <utility>

#include "game/lobby/LobbyManager.h"
#include "game/lobby/menu/LobbyMap.h"
#include "game/lobby/menu/LobbyMenuParts.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

namespace {
constexpr std::string_view HOLOGRAM_EFFECT = "MapHologramLight";
} // namespace

void LobbyControlCounter::OnFirstFrame() {
    // Opening and closing overwrite the tweener's ends and duration, so the scene's values are
    // kept here as the fixed reference.
    if (const PositionTweener* shutter = shutterTweener.Get()) {
        shutterOrigFromPosition = shutter->from;
        shutterOrigToPosition = shutter->to;
        shutterDurationSecs = shutter->DurationSecs();
    }
}

void LobbyControlCounter::OnActivated() {
    if (LobbyMap* map = lobbyMap.Get()) map->CleanMapObject();
    // At zero scale the map is invisible until ShowMap grows it.
    if (Engine::Transform* anchor = mapPosition.Get()) anchor->SetLocalScale(Engine::Vector3(0.0f));
    if (ScaleTweener* grow = mapShowScaleTweener.Get()) grow->Stop(false);
    if (PositionTweener* shutter = shutterTweener.Get()) shutter->ResetToBeginning();
    isShownMap = false;
}

void LobbyControlCounter::OnStartEnterAnimation() {
    Engine::Transform* globe = mapTransform.Get();
    if (globe && mapPosition) {
        // As a child of the anchor the map takes on its scale, which OnActivated set to zero, and
        // the zero local position puts it right on the anchor.
        globe->SetParent(mapPosition.Get(), false);
        globe->SetLocalPosition(Engine::Vector3(0.0f));
    }
    if (Engine::SceneObject* w = wall.Get()) w->SetActive(false);
}

// Counterpart of the way in and of ShowMap: the wall hidden on entering comes back, and the
// hologram effect and sound end.
void LobbyControlCounter::OnStartExitAnimation() {
    if (Engine::SceneObject* w = wall.Get()) w->SetActive(true);
    LobbyMenuParts::StopEffect(effectcontainer, HOLOGRAM_EFFECT);
    LobbyMenuParts::PostSound(soundEventContainer, "StopSiege");
}

void LobbyControlCounter::ShowMap() {
    LobbyMenuParts::PlayEffect(effectcontainer, HOLOGRAM_EFFECT);
    const LobbyManager* manager = LobbyManager::HasInstance() ? LobbyManager::Instance() : nullptr;
    const LobbyRotaryCounter* table = manager ? manager->RotaryCounter() : nullptr;
    // During a turn the shutter is left to OnFinishEnterAnimation, which opens it when the counter
    // has arrived. Without a manager or table it opens at once.
    if (!table || !table->Switching()) OpenShutter({});
    LobbyMenuParts::PostSound(soundEventContainer, "PlaySiege");
    // isShownMap turns true only when the growth has ended; without a tweener there is nothing to
    // wait for.
    if (ScaleTweener* grow = mapShowScaleTweener.Get())
        grow->PlayForward([self = Engine::Ref<LobbyControlCounter>(this)] {
            if (LobbyControlCounter* counter = self.Get()) counter->isShownMap = true;
        });
    else
        isShownMap = true;
}

// Follows the tweener's useLocal so that the result can be compared with the stored end positions.
// Without a tweener or target it gives the origin.
Engine::Vector3 LobbyControlCounter::ShutterPosition() const {
    const PositionTweener* shutter = shutterTweener.Get();
    const Engine::Transform* moved = shutter ? shutter->Target() : nullptr;
    if (!moved) return Engine::Vector3(0.0f);
    return shutter->useLocal ? moved->LocalPosition() : moved->Position();
}

bool LobbyControlCounter::ShutterAt(const Engine::Vector3& position) const {
    // A small tolerance, because a tweened float position need not match its end exactly.
    return glm::length(ShutterPosition() - position) < 1e-4f;
}

void LobbyControlCounter::OpenShutter(Callback onFinished) {
    PositionTweener* shutter = shutterTweener.Get();
    // Already open and at rest, so the callback runs at once and its caller can go on. IsPlaying
    // is needed too: a shutter that has just begun to close still stands at the open position.
    if (!shutter || (ShutterAt(shutterOrigToPosition) && !shutter->IsPlaying())) {
        if (onFinished) onFinished();
        return;
    }
    // The way is measured on y alone. With no difference in y the full run below is used, which
    // also avoids a division by zero.
    const float travel = shutterOrigToPosition.y - shutterOrigFromPosition.y;
    if (shutter->IsPlaying() && travel != 0.0f) {
        // It was closing: up again from where it stands, in the time the rest of the way takes.
        const Engine::Vector3 now = ShutterPosition();
        shutter->SetFromToValues(now, shutterOrigToPosition);
        // With ends at y 0 and 2 and a duration of 1 second, a shutter at 0.5 has 1.5 of 2 left
        // and takes 0.75 seconds.
        shutter->SetDurationSecs(shutterDurationSecs * (shutterOrigToPosition.y - now.y) / travel);
    } else {
        shutter->SetFromToValues(shutterOrigFromPosition, shutterOrigToPosition);
        shutter->SetDurationSecs(shutterDurationSecs);
    }
    LobbyMenuParts::PostSound(soundEventContainer, "PlayOpenShatter");
    shutter->PlayForward(std::move(onFinished));
}

void LobbyControlCounter::CloseShutter(Callback onFinished) {
    PositionTweener* shutter = shutterTweener.Get();
    // The callback has to run here as well, since PrepareExit passes the turn's continuation
    // through it. A shutter just starting to open still stands at the closed position, hence the
    // check on IsPlaying.
    if (!shutter || (ShutterAt(shutterOrigFromPosition) && !shutter->IsPlaying())) {
        if (onFinished) onFinished();
        return;
    }
    const float travel = shutterOrigToPosition.y - shutterOrigFromPosition.y;
    if (shutter->IsPlaying() && travel != 0.0f) {
        // It was opening: down from where it stands, at the closing speed.
        const Engine::Vector3 now = ShutterPosition();
        // The tween is played in reverse, from its end to its start, so the present position goes
        // in as the end and the closed position stays the start.
        shutter->SetFromToValues(shutterOrigFromPosition, now);
        // With ends at y 0 and 2 and an opening time of 1 second, a shutter at 0.5 closes in 1 ×
        // 0.5 × 0.5 / 2 = 0.125 seconds.
        shutter->SetDurationSecs(shutterDurationSecs * 0.5f * (now.y - shutterOrigFromPosition.y) / travel);
    } else {
        shutter->SetFromToValues(shutterOrigFromPosition, shutterOrigToPosition);
        shutter->SetDurationSecs(shutterDurationSecs * 0.5f);
    }
    LobbyMenuParts::PostSound(soundEventContainer, "PlayCloseShatter");
    shutter->PlayReverse(std::move(onFinished));
}

void LobbyControlCounterStateMachineBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    if (LobbyControlCounter* counter = owner.Get()) counter->FinishShutterAnimation();
}

} // namespace ZUNT::VR::Morv
