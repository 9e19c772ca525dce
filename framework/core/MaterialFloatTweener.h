#pragma once

#include <memory>
#include <string>

#include "framework/core/FloatTweener.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR {

/// Moves a float property of a renderer's material: the property is the current value.
class MaterialFloatTweener : public FloatTweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The renderer whose material is written; the own renderer when unset at creation.
    Engine::Ref<Engine::Renderer> target;
    /// The material instance that is written; owned, and destroyed with the tweener.
    std::shared_ptr<Engine::Material> material;
    /// The float property written.
    std::string propertyName;

    /// The material written (not the renderer).
    Engine::Material* Target() const { return material.get(); }
    Engine::Renderer* TargetRenderer() const { return target.Get(); }
    /// The renderer becomes the target and its own first material the one written.
    void SetTarget(Engine::Renderer* renderer);
    /// The material is written from now on and owned by the tweener; the renderer stays.
    void SetTarget(std::shared_ptr<Engine::Material> value) { material = std::move(value); }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
    void OnTeardown() override;

    /// The id of the property name, taken at creation.
    int PROPERTY_ID = 0;

private:
    void TakeMaterial();
};

} // namespace ZUNT::VR
