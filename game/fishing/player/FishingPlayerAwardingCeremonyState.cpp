/*
 * Stages one player copy on the podium. Enter puts the tackle away and fills either trophy or
 * holdObject by the player's rank, borrowing the object through the helpers below, which ask the
 * podium's hooks first and the ceremony manager second. Firing takes two steps: Tick on the
 * owner's copy only sends FireCeremonyObject, and OnFishEventReceived plays the effect on each
 * copy that receives it, the owner's included.
 */
#include "game/fishing/player/FishingPlayerAwardingCeremonyState.h"

#include "framework/interaction/input/InputManager.h"
#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/player/FishingHandManager.h"
#include "game/fishing/player/FishingPlayerLockState.h"
#include "game/fishing/player/FishingPlayerRodHand.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/guidance/ceremony/FishingCeremonyHoldObject.h"
#include "game/guidance/ceremony/FishingCeremonyManager.h"
#include "platform/engine/Math.h"

namespace ZUNT::VR::Morv {

namespace {

FishingCeremonyPodium* Podium() {
    return FishingCeremonyPodium::HasInstance() ? FishingCeremonyPodium::Instance() : nullptr;
}
FishingCeremonyManager* Ceremony() {
    return FishingCeremonyManager::HasInstance() ? FishingCeremonyManager::Instance() : nullptr;
}

// A hook that is set decides alone: its null is returned as it is, without asking the manager.
// Each hook is tested separately, so a podium may set one and leave the others to the manager.
Engine::SceneObject* TrophyOf(int rank) {
    if (FishingCeremonyPodium* podium = Podium(); podium && podium->getTrophy) return podium->getTrophy(rank);
    FishingCeremonyManager* ceremony = Ceremony();
    return ceremony ? ceremony->GetTrophy(rank) : nullptr;
}

Engine::SceneObject* NextHoldObject() {
    if (FishingCeremonyPodium* podium = Podium(); podium && podium->getHoldObject) return podium->getHoldObject();
    FishingCeremonyManager* ceremony = Ceremony();
    FishingCeremonyHoldObject* hold = ceremony ? ceremony->GetHoldObject() : nullptr;
    return hold ? &hold->Owner() : nullptr;
}

// Without the hook, an object that carries no FishingCeremonyHoldObject component is passed over
// silently.
void Fire(Engine::SceneObject& holdObject) {
    if (FishingCeremonyPodium* podium = Podium(); podium && podium->fireHoldObject) {
        podium->fireHoldObject(holdObject);
        return;
    }
    if (auto* hold = holdObject.GetComponent<FishingCeremonyHoldObject>()) hold->PlayEffect();
}

} // namespace

void FishingPlayerAwardingCeremonyState::Enter() {
    FishingPlayerState::Enter();
    FishingPlayerLockState::TidyTackle(player, false);
    // A catch still under way is dropped.
    if (auto* drone = dynamic_cast<FishingDrone*>(player.Drone())) drone->ChangeIdleState();
    if (auto* rod = dynamic_cast<FishingRod*>(player.Rod())) rod->Hide();
    if (auto* rig = dynamic_cast<FishingHookRig*>(player.HookRig())) rig->Hide();
    if (player.IsMine() && FishingHandManager::HasInstance()) FishingHandManager::Instance()->EmptyMode();
    // Cleared before the early returns below, so a player who gets no object ends with both null,
    // which Tick and the event handler test for.
    holdObject = nullptr;
    trophy = nullptr;
    const int rank = player.GetRank();
    // Ranks 1 to 3 take this branch; rank 4, or 0, goes on to a hold object.
    if (rank >= 1 && rank <= TROPHY_RANKS) {
        Engine::SceneObject* object = TrophyOf(rank);
        // A missing trophy leaves the player empty-handed; there is no fall back to a hold object.
        if (!object) return;
        trophy = object;
        object->SetActive(true);
        if (FishingPlayerRodHand* hand = player.RodHand()) hand->ReleaseRod();
        Hold(*object, TROPHY_LOCAL_POSITION);
        if (FishingPlayerRodHand* hand = player.RodHand()) hand->HoldTrophy();
        Engine::Transform& t = object->GetTransform();
        // The half turn is combined with the rotation the trophy has once it is in the hand,
        // rather than replacing it.
        t.SetLocalRotation(t.LocalRotation() * Engine::Math::Euler(0.0f, 180.0f, 0.0f));
        return;
    }
    Engine::SceneObject* object = NextHoldObject();
    if (!object) return;
    holdObject = object;
    object->SetActive(true);
    Hold(*object, HOLD_OBJECT_LOCAL_POSITION);
}

void FishingPlayerAwardingCeremonyState::Hold(Engine::SceneObject& object, const Engine::Vector3& localPosition) {
    if (FishingPlayerRodHand* hand = player.RodHand()) hand->HoldObject(object.GetTransform());
    // Set after the hand has taken the object, so the offset counts from its new parent.
    object.GetTransform().SetLocalPosition(localPosition);
}

void FishingPlayerAwardingCeremonyState::Tick() {
    // Trophy holders stop here too, since their holdObject stays null.
    if (!player.IsMine() || !holdObject) return;
    InputBindings* bindings = InputManager::HasInstance() ? InputManager::Instance()->inputBindings.get() : nullptr;
    if (bindings && bindings->confirmButton.Pressed()) player.SendFishingEvent(FishingPlayer::Command::FireCeremonyObject);
}

void FishingPlayerAwardingCeremonyState::OnFishEventReceived(FishingPlayer::Command command,
                                                             const Platform::RoomValue& parameters) {
    FishingPlayerState::OnFishEventReceived(command, parameters);
    if (command != FishingPlayer::Command::FireCeremonyObject) return;
    // Each copy fires the object it holds itself; the parameters do not choose one.
    if (Engine::SceneObject* object = holdObject.Get()) Fire(*object);
}

} // namespace ZUNT::VR::Morv
