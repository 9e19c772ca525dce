#pragma once

#include <vector>

#include "game/avatar/AvatarTintable.h"

namespace ZUNT::VR::Morv {

/// A tintable for a group of renderers (the two hands) that share one set of
/// material copies, so one tint colours them all.
///
/// Initialize and GetFaceMaterial hide, not override, the single-renderer ones:
/// a caller going through AvatarTintable gets the single-renderer form.
class AvatarSharedTintable : public AvatarTintable {
public:
    /// Moves every renderer below to the snapshot layer and puts one set of copies
    /// of the first renderer's materials (its face left out when hasFace) into the
    /// leading slots of every renderer of the group.
    void Initialize(bool hasFace);
    /// The first renderer's material that follows the tintable ones, or none.
    std::shared_ptr<Engine::Material> GetFaceMaterial() const;

    /// Tints a hand's object in those colours: its group tintable (added when missing), set up without a face.
    static void TintHand(Engine::SceneObject& hand, const std::vector<Color32>& tintColors);

    const std::vector<Engine::Ref<Engine::Renderer>>& TintableRenderers() const { return tintableRenderers; }

private:
    std::vector<Engine::Ref<Engine::Renderer>> tintableRenderers;
};

} // namespace ZUNT::VR::Morv
