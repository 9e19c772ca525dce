/*
 * Stores blend shape names and their weights in two parallel vectors. SetBlendShapes sizes both
 * together, so an index checked against the name count is also valid for the weights.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace Engine {

void SkinnedMeshRenderer::SetBlendShapes(std::vector<std::string> names) {
    blendShapeNames = std::move(names);
    // assign overwrites old weights too, so a new shape list never inherits values from the
    // previous one.
    weights.assign(blendShapeNames.size(), 0.0f);
}

// With duplicate names the lowest index is returned.
int SkinnedMeshRenderer::GetBlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < blendShapeNames.size(); ++i)
        if (blendShapeNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SkinnedMeshRenderer::GetBlendShapeName(int index) const {
    return index >= 0 && index < BlendShapeCount() ? blendShapeNames[index] : std::string();
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // A renderer without a scene object has no world to take a console from, so its warnings go to
    // the current console.
    Console& console = GetSceneObject() ? GetWorld().console : Console::Current();
    const std::string who = GetSceneObject() ? " on '" + Owner().Name() + "'" : std::string();
    if (index < 0 || index >= BlendShapeCount()) {
        console.LogWarning("SkinnedMeshRenderer" + who + ": blend shape " + std::to_string(index) + " does not exist (" +
                           std::to_string(BlendShapeCount()) + " shapes)");
        return;
    }
    // Infinities are turned away as well as NaN; finite values such as -20 or 150 pass.
    if (!std::isfinite(weight)) {
        console.LogWarning("SkinnedMeshRenderer" + who + ": blend shape weight is not a number; nothing changes");
        return;
    }
    weights[index] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < BlendShapeCount() ? weights[index] : 0.0f;
}

} // namespace Engine
