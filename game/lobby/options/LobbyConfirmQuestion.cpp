/*
 * Forwards questions to the asker stored in the current world, so callers need not know which
 * window shows them.
 */
#include "game/lobby/options/LobbyConfirmQuestion.h"

#include <utility>

#include "framework/core/Debug.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv::LobbyConfirmQuestion {

Asker& Of(Engine::World& world) { return world.Value<Asker>(); }

void Ask(const std::string& text, Callback onYes, Callback onNo) {
    Engine::World* world = Engine::World::Current();
    Asker* asker = world ? &Of(*world) : nullptr;
    if (asker && asker->ask) {
        asker->ask(text, std::move(onYes), std::move(onNo));
        return;
    }
    DEBUG_LOG_ERROR("The lobby has no confirm window; \"{0}\" is answered no", text);
    // Runs before Ask returns, so a caller must be ready for its answer at once.
    if (onNo) onNo();
}

void Close() {
    Engine::World* world = Engine::World::Current();
    if (Asker* asker = world ? &Of(*world) : nullptr; asker && asker->close) asker->close();
}

} // namespace ZUNT::VR::Morv::LobbyConfirmQuestion
