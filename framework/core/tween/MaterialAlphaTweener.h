#pragma once

#include <memory>
#include <string>

#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/MaterialTweener.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR {

/// Fades a renderer's material: the alpha of its colour property is the current
/// value; red, green and blue stay.
class MaterialAlphaTweener : public MaterialTweener<FloatTweener> {
public:
    // --- scene data -----------------------------------------------------------
    /// The colour property written.
    std::string colorPropertyName = "_Color";

protected:
    void UpdateTween(float value) override;

    /// The id of the property name, taken at creation.
    int PROPERTY_ID = 0;

    void TakeMaterial() override;
};

} // namespace ZUNT::VR
