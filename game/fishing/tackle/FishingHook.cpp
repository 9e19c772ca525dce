/*
 * Replaces the hook model under this object when the rod changes and looks up the two anchors
 * inside the new model. The old model and anchors are cleared before loading, so after a failure
 * both anchors read as null.
 */
#include "game/fishing/tackle/FishingHook.h"

#include "framework/core/Debug.h"
#include "framework/core/Utils.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void FishingHook::Show() { GetSceneObject()->SetActive(true); }
void FishingHook::Hide() { GetSceneObject()->SetActive(false); }

void FishingHook::Change(int rodId) {
    // Recorded before the load, so Id() names this rod even when no model could be made for it.
    id = rodId;
    if (Engine::SceneObject* old = hookObject.Get()) GetWorld().Destroy(old);
    hookObject = nullptr;
    anchorHookTop = anchorHookDown = nullptr;
    FishingResourceLoader* loader = FishingResourceLoader::HasInstance() ? FishingResourceLoader::Instance() : nullptr;
    Engine::SceneObject* model = loader ? loader->InstantiateHookTemplate(rodId) : nullptr;
    if (!model) {
        DEBUG_LOG_ERROR("Rod {0} has no loaded hook; the rig shows none", rodId);
        return;
    }
    hookObject = model;
    anchorHookTop = Utils::FindChild(model->GetTransform(), TOP_ANCHOR_NAME);
    anchorHookDown = Utils::FindChild(model->GetTransform(), BOTTOM_ANCHOR_NAME);
    Engine::Transform& t = model->GetTransform();
    // The local pose is reset after parenting, which puts the model exactly at this object's
    // origin.
    t.SetParent(&GetTransform(), false);
    t.SetLocalPosition(Engine::Vector3(0.0f));
    t.SetLocalRotation(Engine::IdentityRotation());
}

} // namespace ZUNT::VR::Morv
