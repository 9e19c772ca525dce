#pragma once

#include <memory>
#include <string>

#include "framework/core/tween/ColorTweener.h"
#include "framework/core/tween/MaterialTweener.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR {

/// Colours one of a renderer's materials: its colour property is the current value.
class MaterialColorTweener : public MaterialTweener<ColorTweener> {
public:
    // --- scene data -----------------------------------------------------------
    /// The colour property written.
    std::string colorPropertyName = "_Color";
    /// Which of the renderer's materials is written.
    int materialIndex = 0;

protected:
    void UpdateTween(float value) override;

    /// The id of the property name, taken at creation.
    int PROPERTY_ID = 0;

    void TakeMaterial() override;
};

} // namespace ZUNT::VR
