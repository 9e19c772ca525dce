/*
 * Passes calls on to the teleporter and passes its results back to whoever is bound at the time.
 * Initialize hooks the teleporter's three events to this manager, and each event then goes to the
 * one callback stored for it, if there is one. Calls made while the teleporter is missing do
 * nothing.
 */
#include "game/fishing/FishingTeleportManager.h"

#include "framework/core/camera/CameraManager.h"

namespace ZUNT::VR::Morv {

void FishingTeleportManager::Initialize() {
    FishingTeleporter* t = teleporter.Get();
    if (!t) return;
    // The callbacks hold this reference instead of a plain pointer, so an event that arrives after
    // the manager is gone reaches nobody.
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

// A missing teleporter counts as an invalid selection.
bool FishingTeleportManager::IsValidSelection() const {
    const FishingTeleporter* t = teleporter.Get();
    return t && t->IsTeleportPositionValid();
}

void FishingTeleportManager::AddTeleportPositionValidCriteria(Criteria criteria) {
    if (FishingTeleporter* t = teleporter.Get()) t->AddTeleportPositionValidCriteria(std::move(criteria));
}

void FishingTeleportManager::OnTeleported(const Engine::Vector3& position) {
    // Copied: the callback may change the state, which binds new callbacks.
    if (PositionCallback callback = teleportedCallback) callback(position);
}

void FishingTeleportManager::OnRotated() {
    // The teleporter reports a rotation without a position, so the camera's current one is handed
    // on.
    if (PositionCallback callback = rotatedCallback) callback(CameraManager::Instance()->CacheTransform().Position());
}

void FishingTeleportManager::OnTeleportFailed() {
    if (Callback callback = teleportFailedCallback) callback();
}

} // namespace ZUNT::VR::Morv
