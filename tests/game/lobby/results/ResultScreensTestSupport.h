#pragma once

// Which result screen the player has in front, for tests that watch the
// lobby's result sequence frame by frame.

#include <string>

#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/results/LobbyFishingResultAccounting.h"
#include "game/lobby/results/LobbyFishingResultLevelUp.h"
#include "game/lobby/results/LobbyFishingResultLevelUpCertificate.h"
#include "game/lobby/results/LobbyFishingResultNewFish.h"
#include "game/lobby/results/LobbyFishingResultUnlock.h"
#include "game/lobby/results/LobbyFishingResultUpdateFishGrade.h"

namespace ResultScreensTest {

/// The screen in front, by name; empty for none. The certificate stands over the level table.
inline std::string Front(ZUNT::VR::Morv::LobbyUIManager& ui) {
    const auto shown = [](const auto& ref) { return ref && ref->Owner().ActiveSelf(); };
    if (shown(ui.fishingResultLevelUpCertificate)) return "Certificate";
    if (shown(ui.fishingResultAccounting)) return "Tally";
    if (shown(ui.fishingResultNewFish)) return "NewFish";
    if (shown(ui.fishingResultUpdateFishGrade)) return "Grades";
    if (shown(ui.fishingResultLevelUp)) return "Levels";
    if (shown(ui.fishingResultUnlock)) return "Unlocks";
    return {};
}

} // namespace ResultScreensTest
