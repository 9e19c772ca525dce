#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Renderer.h"

namespace Engine {

/// A renderer of a deformable mesh with named blend shapes, each with a
/// weight (the art uses 0..100; weights are not limited).
class SkinnedMeshRenderer : public Renderer {
public:
    std::string meshName;
    Bounds localBounds{Vector3(0.0f), Vector3(1.0f)};
    Bounds LocalBounds() const override { return localBounds; }

    /// The mesh's blend shapes; every weight starts at 0.
    void SetBlendShapes(std::vector<std::string> names);
    int BlendShapeCount() const { return static_cast<int>(blendShapeNames.size()); }
    /// -1 when the mesh has no such shape.
    int GetBlendShapeIndex(std::string_view name) const;
    std::string GetBlendShapeName(int index) const;
    /// An index outside the mesh's shapes, or a weight that is not a number,
    /// is a warning and changes nothing.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

private:
    std::vector<std::string> blendShapeNames;
    std::vector<float> weights;
};

} // namespace Engine
