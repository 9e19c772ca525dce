/*
 * Tries the avatar's face in other skin tones through the shared AvatarCustomizer. Prepare
 * replaces the loaded previews with the four faces and then records the avatar's own tone. After
 * that, selecting a button swaps the face, deselecting it restores the base state, and pressing it
 * makes the worn state the new base. The only state kept here is the selected tone.
 */
#include "game/lobby/avatar/LobbyUIAvatarSkinToneSelection.h"

#include <utility>
#include <vector>

#include "game/avatar/Avatar.h"
#include "game/avatar/AvatarCustomizer.h"

namespace ZUNT::VR::Morv {

namespace {
Avatar* CurrentAvatar() {
    AvatarCustomizer* customizer = AvatarCustomizer::Instance();
    return customizer ? customizer->TargetAvatar() : nullptr;
}
} // namespace

std::array<int, 4> LobbyUIAvatarSkinToneSelection::FaceIds() const {
    const Avatar* avatar = CurrentAvatar();
    // Without an avatar the four ids are derived from face id 0.
    const int face = avatar ? avatar->Parts().faceBaseId : 0;
    std::array<int, 4> ids{};
    for (size_t i = 0; i < TONES.size(); ++i) ids[i] = AvatarItemIds::FaceBaseIdForSkinTone(face, TONES[i]);
    return ids;
}

void LobbyUIAvatarSkinToneSelection::Prepare(std::function<void()> onReady) {
    AvatarCustomizer* customizer = AvatarCustomizer::Instance();
    if (!customizer) return;
    const std::array<int, 4> ids = FaceIds();
    // Loading starts from the unload's callback, so the two never overlap.
    customizer->UnloadPreviewableItems([this, ids, onReady = std::move(onReady)]() mutable {
        AvatarCustomizer::Instance()->LoadPreviewableItems(std::vector<int>(ids.begin(), ids.end()), [this, onReady] {
            if (const Avatar* avatar = CurrentAvatar()) SelectSkinTone(avatar->GetSkinTone());
            if (onReady) onReady();
        });
    });
}

void LobbyUIAvatarSkinToneSelection::OnButtonSelected(AvatarSkinTone skinTone) {
    AvatarCustomizer* customizer = AvatarCustomizer::Instance();
    const Avatar* avatar = CurrentAvatar();
    if (!customizer || !avatar) return;
    customizer->SwapAvatarItem(AvatarItemIds::FaceBaseIdForSkinTone(avatar->Parts().faceBaseId, skinTone),
                               AvatarItemCategory::FaceBase);
}

void LobbyUIAvatarSkinToneSelection::OnButtonDeselected() {
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->RestoreAvatarToBaseState();
}

// Commits the face that OnButtonSelected has already put on; nothing is swapped here, so the
// select must come first.
void LobbyUIAvatarSkinToneSelection::OnButtonPressed(AvatarSkinTone skinTone) {
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->SetCurrentAsBase();
    SelectSkinTone(skinTone);
}

} // namespace ZUNT::VR::Morv
