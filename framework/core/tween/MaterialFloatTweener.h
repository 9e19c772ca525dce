#pragma once

#include <memory>
#include <string>

#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/MaterialTweener.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR {

/// Moves a float property of a renderer's material: the property is the current value.
class MaterialFloatTweener : public MaterialTweener<FloatTweener> {
public:
    // --- scene data -----------------------------------------------------------
    /// The float property written.
    std::string propertyName;

protected:
    void UpdateTween(float value) override;

    /// The id of the property name, taken at creation.
    int PROPERTY_ID = 0;

    void TakeMaterial() override;
};

} // namespace ZUNT::VR
