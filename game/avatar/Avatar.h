#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/core/scene/ResourceLoader.h"
#include "game/avatar/AvatarParts.h"
#include "game/avatar/AvatarView.h"
#include "game/lobby/menu/LobbyMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine {
class Camera;
class Texture2D;
}

namespace ZUNT::VR::Morv {

/// One avatar: the root of an avatar base template instance. Holds the parts
/// it wears, the id it is known under and the camera that renders its snapshot;
/// its child AvatarView puts the parts together.
class Avatar : public Engine::Component {
public:
    using AvatarParts = ::ZUNT::VR::Morv::AvatarParts;
    using ResourceLoadType = ResourceLoader::ResourceLoadType;

    static constexpr int SNAPSHOT_WIDTH = 512;
    static constexpr int SNAPSHOT_HEIGHT = 256;

    // --- item id rules --------------------------------------------------------------
    /// id / 10000; None for an id outside the item categories (0 and negatives included).
    static AvatarItemCategory CategoryFromId(int id) { return AvatarItemIds::CategoryFromId(id); }
    static int GetHandsIdFromCoverId(int coverId) { return AvatarItemIds::GetHandsIdFromCoverId(coverId); }
    static AvatarFaceCategory FaceCategoryFromId(int id) { return AvatarItemIds::FaceCategoryFromId(id); }
    static AvatarSkinTone FaceSkinToneFromId(int id) { return AvatarItemIds::FaceSkinToneFromId(id); }
    static int FaceBaseIdForSkinTone(int id, AvatarSkinTone skinTone) { return AvatarItemIds::FaceBaseIdForSkinTone(id, skinTone); }
    /// The anchor number the item table gives a cover accessory; 0 for none or an unknown id.
    static int AccessoryAnchorOf(int coverAccessoryId);

    // Scene data.
    Engine::Ref<Engine::Camera> snapshotCamera;
    Color32 nightTintColorShade{159, 165, 202, 255};

    int UserId() const { return userId; }
    AvatarView* View() const { return view.Get(); }
    AvatarParts Parts() const { return parts; }
    const std::shared_ptr<Engine::Texture2D>& SnapshotTexture() const { return snapshotTexture; }
    Engine::Transform& CacheTransform() const { return GetTransform(); }
    /// Cover, cover accessory, hands, face base, hair, face accessory, flag.
    std::array<int, 7> AvatarItemIds() const;

    void SetPartsFromUserData(const AvatarSettingsData& avatarSettings) { parts = AvatarParts::FromSettings(avatarSettings); }
    void SetParts(const AvatarParts& newParts) { parts = newParts; }
    /// Also names the avatar's object "Avatar{0}" with the id.
    void SetUserId(int id);

    void Show();
    void Hide();
    /// Back under the avatar manager's object, posed on it.
    void ReattachToManager();
    void Build();
    void BuildCover();
    void BuildFace();
    void BuildFlag();
    void DestroyAvatar();

    // --- tints and time of day --------------------------------------------------------
    /// Sets one slot; an index at the end appends one.
    void TintCover(const Color32& tintColor, int index);
    void TintCover(const std::vector<Color32>& tintColors);
    /// In the afternoon the night shade multiplies every tint; the morning changes nothing.
    void UpdateTimeOfDay(LobbyMap::TimeZone timeZone);

    // --- swaps (the customiser's try-ons) ------------------------------------------------
    Engine::SceneObject* SwapCover(int itemId, Engine::SceneObject* newObj);
    Engine::SceneObject* SwapHands(int itemId, Engine::SceneObject* newObj);
    Engine::SceneObject* SwapCoverAccessory(int itemId, Engine::SceneObject* newObj);
    /// Writes the id into the face part of its own category and rebuilds the face.
    void SwapFacePart(int itemId) { SwapFacePart(itemId, CategoryFromId(itemId)); }
    void SwapFacePart(int itemId, AvatarItemCategory category);
    void SwapFlag(int itemId);
    /// Wears `newParts` with the prepared instances, all at once.
    AvatarView::Swapped RestoreTo(const AvatarParts& newParts, Engine::SceneObject* newCover, Engine::SceneObject* newHands,
                                  Engine::SceneObject* newCoverAccessory);

    /// Renders the snapshot camera into a 512 × 256 texture, made on the first snapshot.
    void TakeSnapshot();

    /// The worn id of a category; 0 outside the item categories.
    int GetItemIdFromCategory(AvatarItemCategory category) const;
    AvatarSkinTone GetSkinTone() const { return FaceSkinToneFromId(parts.faceBaseId); }

    /// Loads the worn items through the avatar loader and waits for every load to finish.
    Engine::Routine LoadResources(bool async, ResourceLoadType resourceLoadType);
    /// Unloads the worn items that no other avatar wears.
    void UnloadResources();

protected:
    void OnCreate() override;

private:
    Engine::Ref<AvatarView> view;
    int userId = 0;
    AvatarParts parts;
    std::shared_ptr<Engine::Texture2D> snapshotTexture;
};

const char* ToString(AvatarItemCategory category);
const char* ToString(AvatarFaceCategory category);
const char* ToString(AvatarSkinTone skinTone);

} // namespace ZUNT::VR::Morv
