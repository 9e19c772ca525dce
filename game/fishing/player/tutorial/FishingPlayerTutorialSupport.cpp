/*
 * Gives the tutorial states one way to reach scene objects and to protect their delayed steps.
 * Most helpers look up a scene singleton, do one thing with it and skip or return a fallback value
 * when it is absent. Callbacks passed to the fade or to the guide's hiding still run in that case,
 * so a chain of lesson steps does not stall. For delayed work a state calls Begin on its
 * EntryGuard when entered, then wraps each callback with Guard; a callback wrapped before Begin
 * belongs to the earlier entry and does nothing.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialSupport.h"

#include <memory>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/scene/ScreenFader.h"
#include "framework/interaction/input/InputManager.h"
#include "game/fishing/fish/FishingBattleProcessor.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/player/FishingHandManager.h"
#include "game/fishing/player/FishingPlayerState.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/foundation/MorvConstants.h"
#include "game/guidance/controller/ControllerGuideManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv::FishingPlayerTutorialSupport {

namespace {

constexpr float FADE_OUT_SECS = 0.5f;
constexpr float FADE_IN_SECS = 0.5f;
const Engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// Works on its own copy of v, so the caller's vector keeps its height.
Engine::Vector3 Flat(Engine::Vector3 v) {
    v.y = 0.0f;
    return v;
}

/// The scene's singleton of T when the scene has one; never makes one. The slot fills on first use,
/// so a singleton placed in the scene is looked for until then.
template <class T>
T* Existing() {
    // Instance() is reached only after HasInstance() or the world search has found a T. While the
    // scene has none, each call searches again, and without a current world the result is null.
    if (T::HasInstance()) return T::Instance();
    Engine::World* world = Engine::World::Current();
    return world && world->FindObjectOfType<T>(true) ? T::Instance() : nullptr;
}

} // namespace

void WhiteFade(Callback atWhite, Callback after) {
    ScreenFader* fader = Existing<ScreenFader>();
    if (!fader) {
        // Both callbacks run inside this call, before it returns, so a caller must have its own
        // fields ready before it asks for the fade.
        if (atWhite) atWhite();
        if (after) after();
        return;
    }
    fader->FadeCycle(FADE_OUT_SECS, FADE_IN_SECS, 0.0f, WHITE, std::move(atWhite), std::move(after));
}

FishingNavigatorManager* Guide() { return Existing<FishingNavigatorManager>(); }

ControllerGuideManager* ControllerGuide() { return Existing<ControllerGuideManager>(); }

TutorialManager* Tutorial() { return Existing<TutorialManager>(); }

void MoveNavigator(int anchorIndex) {
    FishingNavigatorManager* guide = Guide();
    TutorialManager* tutorial = Tutorial();
    const Engine::Transform* anchor = tutorial ? tutorial->GetNavigatorAnchor(anchorIndex) : nullptr;
    // Position and rotation are set together, and only when both the guide and the anchor exist;
    // otherwise the guide stays where it stands.
    if (guide && anchor) guide->SetNavigatorPosition(anchor->Position(), anchor->Rotation());
}

void ShowControllerGuide(std::string_view eventName, Engine::Transform* anchor) {
    if (ControllerGuideManager* guide = ControllerGuide(); guide && anchor) guide->Show(anchor, eventName, {});
}

void HideControllerGuide(Callback onHidden) {
    if (ControllerGuideManager* guide = ControllerGuide()) {
        guide->Hide(std::move(onHidden));
        // Returning here keeps onHidden, already moved into Hide, from being used again below.
        return;
    }
    if (onHidden) onHidden();
}

void FishingHands() {
    if (FishingHandManager* hands = Existing<FishingHandManager>()) hands->SetFishingMode();
}

void ControllerHands() {
    if (FishingHandManager* hands = Existing<FishingHandManager>()) hands->SetControllerMode();
}

bool ConfirmHeld() {
    InputManager* input = Existing<InputManager>();
    // Without an input manager or its bindings the button counts as not held.
    if (!input) return false;
    const std::shared_ptr<InputBindings>& bindings = input->inputBindings;
    return bindings && bindings->confirmButton.HeldFor(MorvConstants::BUTTON_LONG_PRESS_TIME);
}

float CameraRigAngleTo(const Engine::Vector3& point) {
    CameraManager* camera = CameraManager::ReadyInstance();
    // 180 degrees is the widest angle two directions can make, so without a camera a test for
    // facing the point fails instead of passing.
    if (!camera) return 180.0f;
    // The rig root, which snap turns rotate, not the head: looking round does not count as turning.
    const Engine::Vector3 forward = Flat(camera->CacheTransform().Forward());
    const Engine::Vector3 toPoint = camera->GetDirectionFromCamera(point, true);
    return Engine::Math::Angle(forward, toPoint);
}

Engine::Vector3 CameraPosition() {
    CameraManager* camera = CameraManager::ReadyInstance();
    return camera ? camera->CameraPosition() : Engine::Vector3(0.0f);
}

Engine::Transform* DroneTransform(const FishingPlayer& player) {
    FishingPlayerPart* drone = player.GetPart(FishingPlayerPart::Kind::Drone);
    return drone ? &drone->GetTransform() : nullptr;
}

Engine::Quaternion FacingFlat(const Engine::Vector3& from, const Engine::Vector3& to) {
    const Engine::Vector3 direction = Flat(to - from);
    // Squared length 1e-8 is a distance of 0.0001. From (0, 0, 0) to (0, 3, 0) the flat direction
    // is zero, which gives LookRotation nothing to face, so the identity is returned.
    if (Engine::Math::SqrMagnitude(direction) < 1e-8f) return Engine::IdentityRotation();
    return Engine::Math::LookRotation(direction);
}

Callback EntryGuard::Guard(FishingPlayerState& state, FishingPlayer& player, Callback action) {
    Engine::Ref<FishingPlayer> alive(&player);
    FishingPlayerState* self = &state;
    // The entry number is copied now and compared when the callback runs. If it was made in entry
    // 3 and the state has since been entered again, entry is 4 and the action is dropped.
    const int made = entry;
    // The guard outlives nothing it reads: the state lives as long as its player.
    return [alive, self, made, this, action = std::move(action)] {
        FishingPlayer* p = alive.Get();
        // The player is tested first: the state and this guard live only as long as the player, so
        // entry may be read only after that test passes.
        if (!p || p->StateMachine().CurrentState() != self || entry != made) return;
        if (action) action();
    };
}

Callback EntryGuard::WhilePlayerLives(FishingPlayer& player, Callback action) {
    // No state or entry is captured, so leaving the state does not cancel the action. Whatever the
    // action itself captures must last as long as the step does.
    Engine::Ref<FishingPlayer> alive(&player);
    return [alive, action = std::move(action)] {
        if (alive.Get() && action) action();
    };
}

void StartTutorialFight(FishingPlayer& player, FishingBattleProcessor& processor, FishingFish* fish) {
    processor.SetTutorial(true);
    // The tutorial flag above is set on each client that calls this, with or without a fish; the
    // reset needs both a fish and the master client.
    if (fish && Platform::RoomService::Of(player.GetWorld()).IsMasterClient()) fish->ResetWaitTime();
}

void HideTutorialWindow() {
    if (TutorialManager* tutorial = Tutorial()) tutorial->HideTutorialWindow({});
}

} // namespace ZUNT::VR::Morv::FishingPlayerTutorialSupport
