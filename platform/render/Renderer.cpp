/*
 * Keeps a renderer's material slots and works out its world bounds. Each slot pairs a material
 * with an own flag: the shared setters clear the flag, the own setters set it for non-null
 * materials, and the own getters turn a shared material into a private copy on first use. Reads go
 * through Live, which hides destroyed materials.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/Transform.h"

namespace Engine {

std::shared_ptr<Material> Renderer::Live(const Slot& slot) const {
    return (slot.material && !slot.material->IsDestroyed()) ? slot.material : nullptr;
}

// The copy replaces the shared material in the slot, so SharedMaterial returns the copy from then
// on. The own flag makes later calls return that same copy; an empty or destroyed material clears
// the slot.
std::shared_ptr<Material> Renderer::Own(Slot& slot) {
    std::shared_ptr<Material> live = Live(slot);
    if (!live) {
        slot.material.reset();
        slot.own = false;
        return nullptr;
    }
    if (!slot.own) {
        auto copy = std::make_shared<Material>(*live);
        copy->name = live->name + " (Instance)";
        slot.material = copy;
        slot.own = true;
    }
    return slot.material;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const { return slots.empty() ? nullptr : Live(slots[0]); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (slots.empty()) slots.emplace_back();
    slots[0] = {std::move(material), false};
}

std::vector<std::shared_ptr<Material>> Renderer::SharedMaterials() const {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(slots.size());
    // A dead material becomes null instead of being skipped, so positions still match slot
    // numbers.
    for (const Slot& s : slots) out.push_back(Live(s));
    return out;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots.clear();
    for (auto& m : materials) slots.push_back({std::move(m), false});
}

std::shared_ptr<Material> Renderer::GetMaterial() { return slots.empty() ? nullptr : Own(slots[0]); }

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (slots.empty()) slots.emplace_back();
    // Worked out before the move below empties the pointer.
    const bool own = material != nullptr;
    slots[0] = {std::move(material), own};
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(slots.size());
    for (Slot& s : slots) out.push_back(Own(s));
    return out;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots.clear();
    for (auto& m : materials) {
        const bool own = m != nullptr;
        slots.push_back({std::move(m), own});
    }
}

bool Renderer::IsOwnMaterial(int slot) const {
    return slot >= 0 && slot < MaterialCount() && slots[slot].own && Live(slots[slot]) != nullptr;
}

// All eight corners are needed because a rotation can make a different one the extreme: a unit
// cube turned 45 degrees about z spans about 1.41 in x and y.
Bounds Renderer::WorldBounds() const {
    const Bounds local = LocalBounds();
    const Transform& t = GetTransform();
    // Starts as a point at the transformed centre, so the box grows only from places inside the
    // object's bounds.
    Bounds out(t.TransformPoint(local.center), Vector3(0.0f));
    const Vector3 mn = local.Min();
    const Vector3 mx = local.Max();
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose max or min on x, y and z: i = 5 gives (mx.x, mn.y, mx.z).
        const Vector3 corner((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        out.Encapsulate(t.TransformPoint(corner));
    }
    return out;
}

} // namespace Engine
