/*
 * Shows a text in the lobby's message window with an OK callback, and builds the text that tells
 * which level a locked item needs.
 */
#include "game/lobby/menu/LobbyMenuMessage.h"

#include <utility>

#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/lobby/LobbyUIManager.h"
#include "platform/engine/Format.h"

namespace ZUNT::VR::Morv::LobbyMenuMessage {

namespace {
/// "Reach the rank {0} to fish here".
constexpr int LOBBY_MAP_LCOK_MESSAGE = 204014;
} // namespace

void Show(const std::string& text, std::function<void()> onOk) {
    LobbyUIManager* ui = LobbyUIManager::Instance();
    if (!ui) return;
    ui->ShowMessageWindow(true, text, [onOk = std::move(onOk)] {
        // Looked up again since the manager may be gone by the time OK is pressed; onOk still runs
        // then.
        if (LobbyUIManager* lobbyUI = LobbyUIManager::Instance()) lobbyUI->HideMessageWindow({});
        if (onOk) onOk();
    });
}

std::string LockText(int unlockLevel) {
    const auto level = MasterPlayerLevelCollection::Get(unlockLevel);
    // A level without a master entry shows as its number, 12 as "12".
    const std::string levelName = level ? level->name.ToString() : std::to_string(unlockLevel);
    const std::string format = SystemStringsUtils::GetString(LOBBY_MAP_LCOK_MESSAGE);
    return Engine::TryFormat(format, levelName).value_or(format);
}

} // namespace ZUNT::VR::Morv::LobbyMenuMessage
