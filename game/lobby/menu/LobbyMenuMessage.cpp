#include "game/lobby/menu/LobbyMenuMessage.h"

#include <utility>

#include "framework/core/Debug.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "platform/engine/Format.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {
/// "Reach {0} to fish here."
constexpr int LOBBY_MAP_LCOK_MESSAGE = 204014;
} // namespace

LobbyMenuMessage& LobbyMenuMessage::Of(Engine::World& world) { return world.Value<LobbyMenuMessage>(); }

void LobbyMenuMessage::Show(const std::string& text, Callback onOk) {
    Engine::World* world = Engine::World::Current();
    LobbyMenuMessage* hook = world ? &Of(*world) : nullptr;
    if (hook && hook->show) {
        hook->show(text, std::move(onOk));
        return;
    }
    DEBUG_LOG_WARNING("Lobby message without a message window: {0}", text);
    if (onOk) onOk();
}

std::string LobbyMenuMessage::LockText(int unlockLevel) {
    const auto level = MasterPlayerLevelCollection::Get(unlockLevel);
    const std::string levelName = level ? level->name.ToString() : std::to_string(unlockLevel);
    const std::string format = SystemStringsUtils::GetString(LOBBY_MAP_LCOK_MESSAGE);
    return Engine::TryFormat(format, levelName).value_or(format);
}

} // namespace ZUNT::VR::Morv
