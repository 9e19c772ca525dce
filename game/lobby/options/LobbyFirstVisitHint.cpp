/*
 * Decides whether a hint group is due, opens its pages and, once they are confirmed, records the
 * group before letting the caller carry on. The result tells the caller whether to wait for
 * onClosed or to proceed by itself.
 */
#include "game/lobby/options/LobbyFirstVisitHint.h"

#include <utility>

#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbyUIManager.h"

namespace ZUNT::VR::Morv {

bool LobbyFirstVisitHint::ShouldShow(int groupId) {
    const LobbyScene* scene = LobbyScene::Instance();
    if (!scene || !scene->isTutorialEnabled) return false;
    UserDataManager* userData = UserDataManager::Instance();
    return userData && !userData->Player().IsArleadyShowAnnotationGroup(groupId);
}

bool LobbyFirstVisitHint::ShowIfFirstVisit(int groupId, std::function<void()> onClosed) {
    if (!ShouldShow(groupId)) return false;
    auto pages = MasterAnnotationCollection::GetList(groupId);
    LobbyUIManager* ui = LobbyUIManager::Instance();
    // Tested before input is enabled, so a group without pages changes nothing and is not marked
    // as seen.
    if (pages.empty() || !ui) return false;
    if (UIManager* groups = UIManager::Instance()) groups->Enable();
    ui->ShowAnnotationWindow(true, std::move(pages), [groupId, onClosed = std::move(onClosed)] {
        UserDataManager* userData = UserDataManager::Instance();
        // Recorded and saved before the window hides, so a ShouldShow asked from onClosed already
        // finds the group seen.
        userData->Player().ShownAnnotationGroup(groupId);
        userData->Save();
        if (LobbyUIManager* lobbyUI = LobbyUIManager::Instance()) lobbyUI->HideAnnotationWindow({});
        if (onClosed) onClosed();
    });
    return true;
}

} // namespace ZUNT::VR::Morv
