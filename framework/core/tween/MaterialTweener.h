#pragma once

#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR {

/// What the material tweener kinds share: the renderer they write, the
/// material instance they own and destroy with themselves, and taking that
/// instance at creation. ValueTweener is the kind of value tweened.
template <class ValueTweener>
class MaterialTweener : public ValueTweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The renderer whose material is written; the own renderer when unset at creation.
    Engine::Ref<Engine::Renderer> target;
    /// The material instance that is written; owned, and destroyed with the tweener.
    std::shared_ptr<Engine::Material> material;

    /// The material written (not the renderer).
    Engine::Material* Target() const { return material.get(); }
    Engine::Renderer* TargetRenderer() const { return target.Get(); }
    /// The renderer becomes the target and its own first material the one written.
    void SetTarget(Engine::Renderer* renderer) {
        target = renderer;
        material = renderer ? renderer->GetMaterial() : nullptr;
    }
    /// The material is written from now on and owned by the tweener; the renderer stays.
    void SetTarget(std::shared_ptr<Engine::Material> value) { material = std::move(value); }

protected:
    void OnAwake() override {
        ValueTweener::OnAwake();
        if (!target) target = this->template GetComponent<Engine::Renderer>();
        TakeMaterial();
    }
    void OnTeardown() override {
        if (material) material->Destroy();
    }
    /// Takes the renderer's own instance, so that writing it changes this renderer alone.
    virtual void TakeMaterial() {
        if (Engine::Renderer* r = target.Get()) material = r->GetMaterial();
    }
};

} // namespace ZUNT::VR
