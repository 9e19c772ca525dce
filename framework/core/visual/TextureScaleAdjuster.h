#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Engine {
class Material;
class Renderer;
}

namespace ZUNT::VR {

/// Keeps a texture's tiling proportional to its object's scale, so the
/// texture does not stretch when the object is scaled.
class TextureScaleAdjuster : public Engine::Component {
public:
    /// The renderer whose texture is scaled (scene data).
    Engine::Ref<Engine::Renderer> rndr;
    /// The tiling at scale 1.
    Engine::Vector2 textureScaleBase{1.0f, 1.0f};
    /// The material being adjusted.
    std::shared_ptr<Engine::Material> mat;
    Engine::Ref<Engine::Transform> cacheTransform;

    void SetMaterial(std::shared_ptr<Engine::Material> material) { mat = std::move(material); }

    /// The measure the tiling follows; the base's is the object's local scale x and y.
    virtual void ScaleReference(Engine::Vector2& scale);

protected:
    void OnCreate() override;
    void Tick() override;
    void OnTeardown() override;
};

} // namespace ZUNT::VR
