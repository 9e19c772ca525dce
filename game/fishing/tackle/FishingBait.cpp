/*
 * Swaps the bait model under this object and keeps the bait's record and anchors in step with it.
 * Change drops the old model and its references before looking anything up, so a failed lookup
 * leaves no anchor of the previous bait behind.
 */
#include "game/fishing/tackle/FishingBait.h"

#include "framework/core/Debug.h"
#include "framework/core/Utils.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void FishingBait::Show() { GetSceneObject()->SetActive(true); }
void FishingBait::Hide() { GetSceneObject()->SetActive(false); }

void FishingBait::Change(int baitId) {
    if (Engine::SceneObject* old = baitObject.Get()) GetWorld().Destroy(old);
    baitObject = nullptr;
    anchorSeaTop = anchorSeaDown = nullptr;
    masterData = MasterBaitCollection::Get(baitId);
    if (!masterData) {
        DEBUG_LOG_ERROR("Bait {0} is not in the bait table; the rig shows no bait", baitId);
        return;
    }
    FishingResourceLoader* loader = FishingResourceLoader::HasInstance() ? FishingResourceLoader::Instance() : nullptr;
    Engine::SceneObject* model = loader ? loader->InstantiateBaitTemplate(baitId) : nullptr;
    // The record stays set when the model is missing, so MasterData() still answers for this bait
    // while the anchors are null.
    if (!model) {
        DEBUG_LOG_ERROR("Bait {0} has no loaded model", baitId);
        return;
    }
    baitObject = model;
    anchorSeaTop = Utils::FindChild(model->GetTransform(), TOP_ANCHOR_NAME);
    anchorSeaDown = Utils::FindChild(model->GetTransform(), BOTTOM_ANCHOR_NAME);
    Engine::Transform& t = model->GetTransform();
    // Parented first, so the zero position and identity rotation below are relative to this
    // object.
    t.SetParent(&GetTransform(), false);
    t.SetLocalPosition(Engine::Vector3(0.0f));
    t.SetLocalRotation(Engine::IdentityRotation());
}

} // namespace ZUNT::VR::Morv
