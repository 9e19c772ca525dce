#pragma once

#include <memory>
#include <vector>

#include "game/foundation/records/AvatarSettingsData.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Material;
class Renderer;
}

namespace ZUNT::VR::Morv {

/// Colours the materials of one avatar part: tint colour i goes to tintable
/// material i, multiplied by an additional shade (the night shade). A cover's
/// last material is its face, which is never tinted. The part gets its own
/// material copies, which die with this component.
class AvatarTintable : public Engine::Component {
public:
    /// Takes the first renderer below (inactive ones included), moves it to the
    /// snapshot layer and gives it its own copies of its materials.
    void Initialize(bool hasFace);
    /// Writes colour i × shade into tintable material i where it differs; slots
    /// beyond the colours given keep their colour.
    void Tint(const std::vector<Color32>& tintColors);
    /// The last material copy: the face of a cover.
    std::shared_ptr<Engine::Material> GetFaceMaterial() const;
    /// The copies that take tints (without the face material).
    std::vector<std::shared_ptr<Engine::Material>> GetTintableMaterials() const;
    /// Kept for the next Tint.
    void SetAdditionalShade(const Engine::Color& shadeColor) { additionalShadeColor = shadeColor; }
    const Engine::Color& AdditionalShade() const { return additionalShadeColor; }
    bool HasFace() const { return hasFace; }

    /// Colour property the tints are written to.
    static constexpr std::string_view COLOR_PROPERTY = "_Color";

protected:
    void OnTeardown() override;

    Engine::Ref<Engine::Renderer> tintableRenderer;
    std::vector<std::shared_ptr<Engine::Material>> tintableMaterials;
    bool hasFace = false;
    /// Whether the last copy is the face material (and so left out of tints).
    bool faceInCopies = false;
    Engine::Color additionalShadeColor{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace ZUNT::VR::Morv
