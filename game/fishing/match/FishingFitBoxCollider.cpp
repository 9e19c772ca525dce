/*
 * Takes a world point into the box's own frame, so that rotation and scale drop out and each axis
 * is compared with half the size.
 */
#include "game/fishing/match/FishingFitBoxCollider.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace ZUNT::VR::Morv {

bool FishingFitBoxCollider::IsInBounds(const Engine::Vector3& position) const {
    const Engine::BoxCollider* box = fitCollider.Get();
    // Without a collider no point is inside.
    if (!box) return false;
    const Engine::Vector3 p = box->Owner().GetTransform().InverseTransformPoint(position);
    const Engine::Vector3 half = box->Size() * 0.5f;
    return -half.x < p.x && p.x < half.x && -half.y < p.y && p.y < half.y && -half.z < p.z && p.z < half.z;
}

} // namespace ZUNT::VR::Morv
