#pragma once

#include <memory>
#include <vector>

#include "game/avatar/AvatarParts.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Material;
class SceneObject;
class SpriteAsset;
}

namespace ZUNT::VR::Morv {

class AvatarCommonAnimation;
class AvatarTintable;

/// Puts an avatar's part models together under the template's anchors, fills
/// the cover's layered face material and keeps the tint colours. The view owns
/// the part instances it holds; a swap hands the replaced one back, detached.
class AvatarView : public Engine::Component {
public:
    static constexpr int TINT_COLOR_SLOTS = static_cast<int>(AvatarSettingsData::MAX_TINT_COLORS);
    static constexpr std::string_view HAND_PARENT_NAME = "HandParent";
    /// "AccessoryAnchor{0}" with the item's anchor number, inside each cover model.
    static std::string AccessoryAnchorName(int accessoryAnchor);

    // Scene data: the template's anchors.
    Engine::Ref<Engine::SceneObject> coverRoot;
    Engine::Ref<Engine::SceneObject> handsRoot;
    Engine::Ref<Engine::SceneObject> leftHandAnchor;
    Engine::Ref<Engine::SceneObject> rightHandAnchor;

    /// Replaced instances of a bulk swap; none where the part did not change.
    struct Swapped {
        Engine::SceneObject* oldCover = nullptr;
        Engine::SceneObject* oldHands = nullptr;
        Engine::SceneObject* oldCoverAccessory = nullptr;
    };

    const std::shared_ptr<Engine::SpriteAsset>& Flag() const { return flag; }
    Engine::SceneObject* Cover() const;
    Engine::SceneObject* Hands() const;
    Engine::SceneObject* CoverAccessory() const { return coverAccessory.Get(); }
    AvatarCommonAnimation* CommonAnimation() const { return commonAnimation.Get(); }
    AvatarTintable* CoverTintable() const { return cover.Get(); }
    AvatarTintable* HandsTintable() const { return hands.Get(); }
    AvatarTintable* CoverAccessoryTintable() const { return coverAccessoryTintable.Get(); }
    const std::shared_ptr<Engine::Material>& FaceMaterial() const { return faceMaterial; }
    const std::vector<Color32>& CoverTintColors() const { return coverTintColors; }

    void Show();
    void Hide();
    void ShowHands();
    void HideHands();

    // --- building from loaded resources ----------------------------------------
    /// Cover, hands and accessory from the loader (a rebuild replaces the earlier ones).
    void BuildCover(const AvatarParts& parts);
    void BuildFace(const AvatarParts& parts);
    void BuildFlag(const AvatarParts& parts);
    /// Makes these the view's colours and tints the cover and the hands (not the accessory).
    void TintCover(const std::vector<Color32>& tintColors);
    /// The shade of cover, hands and accessory; the accessory's first material takes it as is.
    void SetAdditionalTintShade(const Engine::Color& additionalShadeColor);

    // --- swapping in prepared instances -------------------------------------------
    /// None when newCover is already worn; else the old cover, detached.
    Engine::SceneObject* SwapCover(Engine::SceneObject* newCover);
    /// newHands is a group whose first child is the left hand, its second the right.
    Engine::SceneObject* SwapHands(Engine::SceneObject* newHands);
    Engine::SceneObject* SwapCoverAccessory(Engine::SceneObject* newCoverAccessory, int accessoryAnchor);
    Swapped SwapBulk(Engine::SceneObject* newCover, Engine::SceneObject* newHands, Engine::SceneObject* newCoverAccessory,
                     int newCoverAccessoryAnchor);

    /// Tintable materials of cover and hands, then of the accessory; never the face.
    std::vector<std::shared_ptr<Engine::Material>> GetGlowableMaterials() const;
    /// Puts every object below that carries a renderer on the layer.
    void ChangeLayer(int layer);

protected:
    void OnCreate() override;

private:
    void AttachCover(Engine::SceneObject& newCover);
    void AttachHands(Engine::SceneObject& group, bool deactivateWhileMatching);
    void AttachAccessory(Engine::SceneObject& accessory, int accessoryAnchor);
    /// The accessory's anchor in the current cover; the cover root when the cover lacks it.
    Engine::SceneObject* FindAccessoryAnchor(int accessoryAnchor) const;
    void DestroyBuiltParts();

    Engine::Ref<AvatarTintable> cover;
    Engine::Ref<AvatarTintable> hands;
    Engine::Ref<AvatarTintable> coverAccessoryTintable;
    Engine::Ref<Engine::SceneObject> coverAccessory;
    int coverAccessoryAnchor = 0;  ///< the anchor number the accessory hangs on
    std::shared_ptr<Engine::Material> faceMaterial;
    std::vector<Color32> coverTintColors;
    std::shared_ptr<Engine::SpriteAsset> flag;
    Engine::Ref<AvatarCommonAnimation> commonAnimation;
};

} // namespace ZUNT::VR::Morv
