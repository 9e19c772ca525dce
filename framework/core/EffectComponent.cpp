/*
 * Ends an effect by destroying its whole scene object, not just the component.
 */
#include "framework/core/EffectComponent.h"

#include "platform/engine/World.h"

namespace ZUNT::VR {

void EffectComponent::DestroyEffect() { GetWorld().Destroy(GetSceneObject()); }

} // namespace ZUNT::VR
