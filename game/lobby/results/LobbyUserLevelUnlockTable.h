#pragma once

#include <functional>
#include <vector>

#include "game/foundation/ui/SimpleScrollList.h"
#include "game/lobby/results/LobbyUserLevelUnlockListItem.h"

namespace ZUNT::VR::Morv {

/// Every player level as a row on a half circle, scrolled with the touchpad;
/// cancel closes it.
class LobbyUserLevelUnlockTable : public SimpleScrollList<LobbyUserLevelUnlockListItem, UserLevelUnlockInfo> {
public:
    float itemCircleRadius = 0.5f;

    void SetData(std::function<void()> cancel, const std::vector<UserLevelUnlockInfo>& list) {
        onCancel = std::move(cancel);
        Initialize(list);
    }
    Engine::Vector3 GetItemPosition(float progress) override;
};

/// The half circle the level rows travel: from (0, radius, 0) at progress 0 to
/// (0, −radius, 0) at progress 1 through the forward side.
Engine::Vector3 LevelRowArc(float radius, float progress);

} // namespace ZUNT::VR::Morv
