#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/render/Material.h"

namespace Engine {

/// Base of everything drawn in the world. Holds material slots: the shared
/// materials it was given, or its own copies made on first access through
/// GetMaterial / GetMaterials, so that changing them affects this renderer
/// alone. A destroyed material reads as none.
class Renderer : public Component {
public:
    // --- shared materials ----------------------------------------------------
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    std::vector<std::shared_ptr<Material>> SharedMaterials() const;
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    int MaterialCount() const { return static_cast<int>(slots.size()); }

    // --- own materials --------------------------------------------------------
    /// This renderer's own copy of its first material, made on first access;
    /// null when it has none.
    std::shared_ptr<Material> GetMaterial();
    /// Puts the material in the first slot as this renderer's own (no copy is made of it).
    void SetMaterial(std::shared_ptr<Material> material);
    /// Own copies of every slot, made where a slot still holds a shared material.
    std::vector<std::shared_ptr<Material>> GetMaterials();
    /// Every slot becomes one of these, as this renderer's own.
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// Whether the slot holds this renderer's own material.
    bool IsOwnMaterial(int slot) const;

    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    /// Bounds in the object's own space; world bounds follow the transform.
    virtual Bounds LocalBounds() const { return {}; }
    Bounds WorldBounds() const;

private:
    struct Slot {
        std::shared_ptr<Material> material;
        bool own = false;
    };
    std::shared_ptr<Material> Live(const Slot& slot) const;
    std::shared_ptr<Material> Own(Slot& slot);

    std::vector<Slot> slots;
};

/// A renderer of a mesh, known by its local bounds.
class MeshRenderer : public Renderer {
public:
    std::string meshName;
    Bounds localBounds{Vector3(0.0f), Vector3(1.0f)};
    Bounds LocalBounds() const override { return localBounds; }
};

} // namespace Engine
