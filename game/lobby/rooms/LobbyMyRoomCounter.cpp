/*
 * Moves the player's avatar between the avatar manager and the counter's anchor, and writes the
 * level name and star count. The avatar's parent is the record of where it stands: HoldsAvatar
 * compares it with the anchor, so no flag has to be kept in step when another screen takes the
 * avatar.
 */
#include "game/lobby/rooms/LobbyMyRoomCounter.h"

#include <string>

#include "framework/core/Utils.h"
#include "game/avatar/Avatar.h"
#include "game/avatar/AvatarManager.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/userdata/UserDataManager.h"

namespace ZUNT::VR::Morv {

Avatar* LobbyMyRoomCounter::OwnAvatar() {
    AvatarManager* avatars = AvatarManager::HasInstance() ? AvatarManager::Instance() : nullptr;
    return avatars ? avatars->CurrentUserAvatar() : nullptr;
}

bool LobbyMyRoomCounter::HoldsAvatar() const {
    const Avatar* avatar = OwnAvatar();
    const Engine::Transform* anchor = avatarAnchor.Get();
    return avatar && anchor && avatar->GetTransform().Parent() == anchor;
}

void LobbyMyRoomCounter::OnStartEnterAnimation() {
    LobbyCounter::OnStartEnterAnimation();
    // A missing avatar does not stop the texts below from being written; the method can run again
    // once the avatar exists.
    if (Avatar* avatar = OwnAvatar(); avatar && avatarAnchor) {
        Utils::AttachChild(avatar->GetTransform(), *avatarAnchor, false);
        avatar->Show();
    }
    if (Engine::UI::Text* text = rankText.Get()) {
        const auto level = MasterPlayerLevelCollection::Get(UserDataManager::Instance()->Player().Level());
        // A level without a master record leaves the text empty.
        text->text = level ? level->name.ToString() : std::string();
    }
    UpadteStartCountText();
}

void LobbyMyRoomCounter::UpadteStartCountText() {
    if (Engine::UI::Text* text = starCountText.Get())
        text->text = std::to_string(UserDataManager::Instance()->Player().GetTotalGradePoint());
}

void LobbyMyRoomCounter::OnFinishExitAnimation() {
    LobbyCounter::OnFinishExitAnimation();
    // Another screen may have borrowed the avatar meanwhile: only the one standing here is put away.
    if (!HoldsAvatar()) return;
    // HoldsAvatar has just found this avatar, so the pointer is not null here.
    Avatar* avatar = OwnAvatar();
    avatar->Hide();
    avatar->ReattachToManager();
}

} // namespace ZUNT::VR::Morv
