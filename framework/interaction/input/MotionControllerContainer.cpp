/*
 * Handles a left and a right controller as one device and copes with either being null. One
 * controller is enough for a pressed button, but availability needs both. Offsets go into the
 * container's own local position, relative to its parent, unless dontApplyOffsets is set.
 */
#include "framework/interaction/input/MotionControllerContainer.h"

#include "platform/engine/Transform.h"

namespace ZUNT::VR {

void MotionControllerContainer::OnCreate() {
    if (MotionController* l = left.Get()) l->handType = HandType::Left;
    if (MotionController* r = right.Get()) r->handType = HandType::Right;
}

bool MotionControllerContainer::AnyButtonPressed() const {
    const MotionController* l = left.Get();
    const MotionController* r = right.Get();
    return (l && l->AnyButtonPressed()) || (r && r->AnyButtonPressed());
}

Engine::Transform* MotionControllerContainer::CacheTransform() {
    // Fetched on first use, so the offset calls do not depend on OnCreate having run.
    if (!cacheTransform) cacheTransform = &GetTransform();
    return cacheTransform.Get();
}

bool MotionControllerContainer::IsAvailable() const {
    MotionController* l = left.Get();
    if (!l || !l->IsControllerReady()) return false;
    MotionController* r = right.Get();
    return r && r->IsControllerReady();
}

void MotionControllerContainer::VibrateBoth(float secs, float intensity) {
    if (MotionController* l = left.Get()) l->Vibrate(secs, intensity);
    if (MotionController* r = right.Get()) r->Vibrate(secs, intensity);
}

void MotionControllerContainer::ApplyEyeLevelOffset(float eyeLevelOffset) {
    if (dontApplyOffsets) return;
    Engine::Transform* t = CacheTransform();
    Engine::Vector3 p = t->LocalPosition();
    // Only y is replaced, which keeps the x and z of an earlier horizontal offset.
    p.y = eyeLevelOffset;
    t->SetLocalPosition(p);
}

void MotionControllerContainer::ApplyHorizontalOffset(const Engine::Vector3& horizontalOffset) {
    if (dontApplyOffsets) return;
    // Overwrites y too, so an eye level offset must be applied again afterwards.
    CacheTransform()->SetLocalPosition(horizontalOffset);
}

} // namespace ZUNT::VR
