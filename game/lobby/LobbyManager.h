#pragma once

#include <memory>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/records/FishingCompetitionData.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The lobby's manager. What a match hands it lives in Statics, which outlive
/// every scene: the lobby reads them after the fishing scene is gone, so each
/// value is shared with (not borrowed from) the match that wrote it.
class LobbyManager : public SingletonComponent<LobbyManager> {
public:
    struct Statics {
        /// The caught fish of the last match; none until a match hands them over.
        std::shared_ptr<std::vector<FishInfo>> fishingResultData;
        /// The local player's result of the last competition; none outside competitions.
        std::shared_ptr<FishingCompetitionData> competitionResultData;

        static Statics& Of(Engine::World& world);
    };
};

} // namespace ZUNT::VR::Morv
