#pragma once

#include <memory>
#include <vector>

#include "framework/core/tween/FloatTweener.h"
#include "platform/render/Material.h"

namespace ZUNT::VR {

/// Fades a set of particle effects at once: the alpha of "_TintColor" is the
/// current value in the materials of the particle systems on the direct
/// children of the tweener's object, collected once at creation.
class ParticleBulkAlphaTweener : public FloatTweener {
public:
    /// The materials faded, in child order.
    const std::vector<std::shared_ptr<Engine::Material>>& Materials() const { return materials; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;

    /// The renderers' own instances; they stay with their renderers.
    std::vector<std::shared_ptr<Engine::Material>> materials;
    /// The id of "_TintColor".
    int PROPERTY_ID = 0;
};

} // namespace ZUNT::VR
