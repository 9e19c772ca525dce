/*
 * Keeps the record of what one avatar wears, item ids and tint colours in parts, and brings the
 * view child into line with it. The swaps, the tints and RestoreTo write parts first and then turn
 * to the view, so without a view the record still changes while nothing is drawn. Objects the view
 * gives up in a swap are returned to the caller. The same ids decide which resources are loaded
 * and which may be unloaded.
 */
#include "game/avatar/Avatar.h"

#include <algorithm>

#include "framework/core/Debug.h"
#include "framework/core/Utils.h"
#include "game/avatar/AvatarManager.h"
#include "game/avatar/AvatarResourceLoader.h"
#include "game/foundation/masterdata/MasterAvatarItemCollection.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace ZUNT::VR::Morv {

// An id of zero or below stands for no accessory and skips the lookup; an id that the master data
// does not know also gives anchor 0.
int Avatar::AccessoryAnchorOf(int coverAccessoryId) {
    if (coverAccessoryId <= 0) return 0;
    auto item = MasterAvatarItemCollection::Get(coverAccessoryId);
    return item ? item->accessoryAnchor : 0;
}

void Avatar::OnCreate() {
    view = Owner().GetComponentInChildren<AvatarView>(true);
    // Rendered on demand only, never with the frame.
    if (snapshotCamera) snapshotCamera->SetEnabled(false);
}

// Loading and unloading both start from this list, so a new kind of item in parts has to be added
// here to be covered by either.
std::array<int, 7> Avatar::AvatarItemIds() const {
    return {parts.coverId,    parts.coverAccessoryId, parts.handsId, parts.faceBaseId,
            parts.faceHairId, parts.faceAccessoryId,  parts.flagId};
}

void Avatar::SetUserId(int id) {
    userId = id;
    // Id 12 gives "Avatar12"; if the formatting fails, the plain name is used.
    Owner().SetName(Engine::TryFormat("Avatar{0}", id).value_or("Avatar"));
}

void Avatar::Show() {
    if (view) view->Show();
}

void Avatar::Hide() {
    if (view) view->Hide();
}

void Avatar::ReattachToManager() {
    if (AvatarManager* manager = AvatarManager::Instance())
        Utils::AttachChild(GetTransform(), manager->GetTransform(), false);
}

void Avatar::Build() {
    BuildCover();
    BuildFace();
    BuildFlag();
}

void Avatar::BuildCover() {
    if (view) view->BuildCover(parts);
}

void Avatar::BuildFace() {
    if (view) view->BuildFace(parts);
}

void Avatar::BuildFlag() {
    if (view) view->BuildFlag(parts);
}

void Avatar::DestroyAvatar() { GetWorld().Destroy(&Owner()); }

// --- tints ---------------------------------------------------------------------------------------

void Avatar::TintCover(const Color32& tintColor, int index) {
    if (index < 0 || index >= AvatarView::TINT_COLOR_SLOTS) {
        DEBUG_LOG_ERROR("Tint slot {0} is outside the avatar's {1} slots; ignored", index, AvatarView::TINT_COLOR_SLOTS);
        return;
    }
    std::vector<Color32> colors = parts.coverTintColors;
    // The list grows just far enough, and slots skipped on the way are filled with zeros: setting
    // index 2 in an empty list gives three entries, the first two {0, 0, 0, 0}.
    if (colors.size() <= static_cast<size_t>(index)) colors.resize(static_cast<size_t>(index) + 1, Color32{0, 0, 0, 0});
    colors[static_cast<size_t>(index)] = tintColor;
    TintCover(colors);
}

void Avatar::TintCover(const std::vector<Color32>& tintColors) {
    parts.coverTintColors = tintColors;
    if (view) view->TintCover(parts.coverTintColors);
}

void Avatar::UpdateTimeOfDay(LobbyMap::TimeZone timeZone) {
    if (timeZone != LobbyMap::TimeZone::Afternoon || !view) return;
    const Color32& c = nightTintColorShade;
    // Color32 counts from 0 to 255 and Engine::Color from 0 to 1, so a channel of 51 becomes 0.2.
    view->SetAdditionalTintShade(Engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f));
    // Sends the present tints to the view again now that the shade is set. The list is assigned to
    // itself on the way, which leaves it unchanged.
    TintCover(parts.coverTintColors);
}

// --- swaps -----------------------------------------------------------------------------------------

Engine::SceneObject* Avatar::SwapCover(int itemId, Engine::SceneObject* newObj) {
    // The id is recorded even when there is no view. A null result can then mean that newObj was
    // not placed, and it remains with the caller.
    parts.coverId = itemId;
    if (!view) return nullptr;
    Engine::SceneObject* old = view->SwapCover(newObj);
    // The face is built after the new cover is in place; RestoreTo keeps the same order.
    view->BuildFace(parts);
    return old;
}

Engine::SceneObject* Avatar::SwapHands(int itemId, Engine::SceneObject* newObj) {
    parts.handsId = itemId;
    return view ? view->SwapHands(newObj) : nullptr;
}

Engine::SceneObject* Avatar::SwapCoverAccessory(int itemId, Engine::SceneObject* newObj) {
    parts.coverAccessoryId = itemId;
    // The anchor is looked up by the id and not taken from the object, so itemId and newObj must
    // belong to the same item.
    return view ? view->SwapCoverAccessory(newObj, AccessoryAnchorOf(itemId)) : nullptr;
}

void Avatar::SwapFacePart(int itemId, AvatarItemCategory category) {
    switch (category) {
    case AvatarItemCategory::FaceBase: parts.faceBaseId = itemId; break;
    case AvatarItemCategory::FaceHair: parts.faceHairId = itemId; break;
    case AvatarItemCategory::FaceAccessory: parts.faceAccessoryId = itemId; break;
    // A category that is not part of the face changes nothing and causes no rebuild.
    default: return;
    }
    BuildFace();
}

void Avatar::SwapFlag(int itemId) {
    parts.flagId = itemId;
    BuildFlag();
}

// Puts on a whole outfit in one step and returns the objects it replaced, or an empty result
// without a view. The record is replaced first because the anchor, tints, face and flag are all
// read from it afterwards. Each of the three instances may be null.
AvatarView::Swapped Avatar::RestoreTo(const AvatarParts& newParts, Engine::SceneObject* newCover, Engine::SceneObject* newHands,
                                      Engine::SceneObject* newCoverAccessory) {
    parts = newParts;
    if (!view) return {};
    for (Engine::SceneObject* instance : {newCover, newHands, newCoverAccessory})
        if (instance) instance->SetActive(true);
    AvatarView::Swapped swapped =
        view->SwapBulk(newCover, newHands, newCoverAccessory, AccessoryAnchorOf(parts.coverAccessoryId));
    view->TintCover(parts.coverTintColors);
    view->BuildFace(parts);
    view->BuildFlag(parts);
    return swapped;
}

// --- snapshot ------------------------------------------------------------------------------------------

void Avatar::TakeSnapshot() {
    Engine::Camera* camera = snapshotCamera.Get();
    if (!camera) {
        DEBUG_LOG_ERROR("Avatar {0} has no snapshot camera", Owner().Name());
        return;
    }
    auto target = std::make_shared<Engine::RenderTexture>(SNAPSHOT_WIDTH, SNAPSHOT_HEIGHT, 24, Engine::RenderTextureFormat::ARGB32);
    // Created once and filled again by later snapshots, so whoever holds the texture sees the
    // newest picture.
    if (!snapshotTexture) {
        snapshotTexture = std::make_shared<Engine::Texture2D>(SNAPSHOT_WIDTH, SNAPSHOT_HEIGHT, Engine::TextureFormat::RGBA32, false);
        snapshotTexture->wrapMode = Engine::TextureWrapMode::Clamp;
    }
    camera->targetTexture = target;
    camera->Render();
    // ReadPixels copies from the active render target, so this one must be active until the copy
    // is made. Apply then uploads the pixels to the graphics card.
    Engine::RenderTexture::SetActive(target);
    snapshotTexture->ReadPixels(0, 0, SNAPSHOT_WIDTH, SNAPSHOT_HEIGHT, 0, 0);
    snapshotTexture->Apply();
    // The camera and the active target both let go of the render texture before it is released.
    camera->targetTexture = nullptr;
    Engine::RenderTexture::SetActive(nullptr);
    target->Release();
}

int Avatar::GetItemIdFromCategory(AvatarItemCategory category) const {
    switch (category) {
    case AvatarItemCategory::Cover: return parts.coverId;
    case AvatarItemCategory::Hands: return parts.handsId;
    case AvatarItemCategory::CoverAccessory: return parts.coverAccessoryId;
    case AvatarItemCategory::FaceBase: return parts.faceBaseId;
    case AvatarItemCategory::FaceHair: return parts.faceHairId;
    case AvatarItemCategory::FaceAccessory: return parts.faceAccessoryId;
    case AvatarItemCategory::Flag: return parts.flagId;
    case AvatarItemCategory::None: break;
    }
    return 0;
}

// --- resources -----------------------------------------------------------------------------------------

Engine::Routine Avatar::LoadResources(bool async, ResourceLoadType resourceLoadType) {
    // Held as a reference because the wait spans frames: if the loader is destroyed meanwhile, the
    // loop ends.
    Engine::Ref<AvatarResourceLoader> loader = AvatarResourceLoader::Instance();
    if (!loader) co_return;
    const std::array<int, 7> ids = AvatarItemIds();
    loader->Load(std::vector<int>(ids.begin(), ids.end()), async, resourceLoadType);
    while (loader && !loader->LoadsFinished()) co_await Engine::NextFrame();
}

void Avatar::UnloadResources() {
    AvatarResourceLoader* loader = AvatarResourceLoader::Instance();
    AvatarManager* manager = AvatarManager::Instance();
    if (!loader || !manager) return;
    // Starts from everything this avatar wears and strikes out what others still need. If it wears
    // 5, 8 and 9 and another loaded avatar wears 8, only 5 and 9 are unloaded.
    const std::array<int, 7> worn = AvatarItemIds();
    std::vector<int> ids(worn.begin(), worn.end());
    manager->FilterItemIdsForLoaded(ids, userId);
    // The local player's avatar is not in the registry, but its items are in use all the same.
    if (manager->CurrentUserAvatar() != this) manager->FilterItemIdsForCurrentUser(ids);
    loader->Unload(ids);
}

// --- names -------------------------------------------------------------------------------------------------

const char* ToString(AvatarItemCategory category) {
    // With no default label, a compiler can warn when a new category has no name here.
    switch (category) {
    case AvatarItemCategory::Cover: return "Cover";
    case AvatarItemCategory::Hands: return "Hands";
    case AvatarItemCategory::CoverAccessory: return "CoverAccessory";
    case AvatarItemCategory::FaceBase: return "FaceBase";
    case AvatarItemCategory::FaceHair: return "FaceHair";
    case AvatarItemCategory::FaceAccessory: return "FaceAccessory";
    case AvatarItemCategory::Flag: return "Flag";
    case AvatarItemCategory::None: break;
    }
    return "None";
}

// These names lack the "Face" prefix of the item categories: "Base" here is "FaceBase" there.
const char* ToString(AvatarFaceCategory category) {
    switch (category) {
    case AvatarFaceCategory::Base: return "Base";
    case AvatarFaceCategory::Hair: return "Hair";
    case AvatarFaceCategory::Accessory: return "Accessory";
    }
    return "None";
}

// The closing "None" is reached only by a value outside the listed tones.
const char* ToString(AvatarSkinTone skinTone) {
    switch (skinTone) {
    case AvatarSkinTone::Tone1: return "Tone1";
    case AvatarSkinTone::Tone2: return "Tone2";
    case AvatarSkinTone::Tone3: return "Tone3";
    case AvatarSkinTone::Tone4: return "Tone4";
    case AvatarSkinTone::Mannequin: return "Mannequin";
    }
    return "None";
}

} // namespace ZUNT::VR::Morv
