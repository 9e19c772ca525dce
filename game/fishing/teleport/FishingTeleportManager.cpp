/*
 * Builds the fishing scene's locomotion objects and then stands between the teleporter and the
 * player states. Commands go down through the teleporter reference and do nothing when it is
 * empty. Results come back through three lambdas bound in Initialize, which pass them to whatever
 * callbacks are stored at that moment. Build wires the objects together but does not call
 * Initialize itself, and until that has run the stored callbacks hear nothing from the teleporter.
 */
#include "game/fishing/teleport/FishingTeleportManager.h"

#include "framework/core/Layers.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/interaction/locomotion/MobileControllerMovement.h"
#include "game/fishing/teleport/FishingTeleportArc.h"
#include "game/fishing/teleport/FishingTeleportMarker.h"
#include "platform/engine/World.h"
#include "platform/render/LineRenderer.h"

namespace ZUNT::VR::Morv {

FishingTeleportManager* FishingTeleportManager::Build(Engine::World& world) {
    Engine::SceneObject* root = world.CreateObject("FishingTeleportManager");
    Engine::SceneObject* arcObject = world.CreateObject("TeleportArc", root);
    arcObject->AddComponent<Engine::LineRenderer>();
    auto* arc = arcObject->AddComponent<FishingTeleportArc>();
    Engine::SceneObject* markerObject = world.CreateObject("TeleportMarker", root);
    Engine::SceneObject* valid = world.CreateObject("Valid", markerObject);
    Engine::SceneObject* invalid = world.CreateObject("Invalid", markerObject);
    world.CreateObject("Cross", invalid);
    auto* marker = markerObject->AddComponent<FishingTeleportMarker>();
    marker->validPositionObject = valid;
    marker->invalidPositionObject = invalid;

    auto* selector = world.CreateObject("TeleportSelector", root)->AddComponent<MobileTeleportSelector>();
    // Water, walls and obstacles are in the ray's mask but not among the valid layers, so a ray
    // that meets one of them first ends in a refused position instead of passing through to the
    // ground behind.
    selector->raycastLayers = Layers::GenerateLayerMask({Layers::Ground, Layers::WaterSurface, Layers::Wall, Layers::Obstacle});
    selector->validLayers = Layers::GenerateLayerMask({Layers::Ground});
    selector->minRaycastDistance = 1.0f;
    selector->maxRaycastDistance = 12.0f;
    selector->maxControllerAngle = 90.0f;
    // The first ray follows the controller's pointing; without the lean it only ever went straight down
    // from the hand, so nothing but the ground under the player could be chosen.
    selector->maxRaycastAngle = 90.0f;
    selector->arcPeakMaxHeight = 2.0f;
    selector->arc = arc;
    selector->marker = marker;

    auto* movement = world.CreateObject("ControllerMovement", root)->AddComponent<MobileControllerMovement>();
    movement->teleportSelector = selector;
    movement->rotationIncrementAngle = 30.0f;

    auto* manager = root->AddComponent<FishingTeleportManager>();
    manager->teleporter = world.CreateObject("FishingTeleporter", root)->AddComponent<FishingTeleporter>();
    return manager;
}

void FishingTeleportManager::Initialize() {
    FishingTeleporter* t = teleporter.Get();
    if (!t) return;
    // The teleporter receives these lambdas, so they hold a reference they can test rather than a
    // bare this; a result that arrives after the manager is gone is dropped.
    Engine::Ref<FishingTeleportManager> self(this);
    t->SetCallbacks(
        [self](const Engine::Vector3& position) {
            if (FishingTeleportManager* m = self.Get()) m->OnTeleported(position);
        },
        [self] {
            if (FishingTeleportManager* m = self.Get()) m->OnTeleportFailed();
        },
        [self] {
            if (FishingTeleportManager* m = self.Get()) m->OnRotated();
        });
    // Switched off once the callbacks are bound, so the scene starts without teleporting until
    // Enable is called.
    t->Disable();
}

void FishingTeleportManager::Enable() {
    if (FishingTeleporter* t = teleporter.Get()) t->Enable();
}

void FishingTeleportManager::Disable() {
    if (FishingTeleporter* t = teleporter.Get()) t->Disable();
}

void FishingTeleportManager::EnablePointSelect() {
    if (FishingTeleporter* t = teleporter.Get()) t->EnableTeleport();
}

void FishingTeleportManager::DisablePointSelect() {
    if (FishingTeleporter* t = teleporter.Get()) t->DisableTeleport();
}

bool FishingTeleportManager::IsValidSelection() const {
    const FishingTeleporter* t = teleporter.Get();
    return t && t->IsTeleportPositionValid();
}

// Disable drops these checks, so a state has to add its own again after each Disable.
void FishingTeleportManager::AddTeleportPositionValidCriteria(Criteria criteria) {
    if (FishingTeleporter* t = teleporter.Get()) t->AddTeleportPositionValidCriteria(std::move(criteria));
}

void FishingTeleportManager::OnTeleported(const Engine::Vector3& position) {
    // Copied: the callback may change the state, which binds new callbacks.
    if (PositionCallback callback = teleportedCallback) callback(position);
}

// The teleporter's turn result carries no position, so the rig's is read here, and only when a
// callback is bound. The callback is copied first for the same reason as in OnTeleported.
void FishingTeleportManager::OnRotated() {
    if (PositionCallback callback = rotatedCallback) callback(CameraManager::Instance()->CacheTransform().Position());
}

void FishingTeleportManager::OnTeleportFailed() {
    if (Callback callback = teleportFailedCallback) callback();
}

} // namespace ZUNT::VR::Morv
