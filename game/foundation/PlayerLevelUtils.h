#pragma once

#include <memory>
#include <vector>

#include "game/foundation/FishingResultLevelReward.h"

namespace ZUNT::VR::Morv {

struct MasterPlayerLevel;

/// One row of the level list.
struct UserLevelUnlockInfo {
    int level = 0;
    std::shared_ptr<const MasterPlayerLevel> masterPlayerlevel;
    bool isComplete = false;  ///< the player has reached this level
    std::vector<FishingResultLevelReward> unlockRewardList;
    int ownedGrade = 0;  ///< the player's total grade points, the same in every row
};

/// One caught fish of the lobby's result screens.
struct FishingResultNewFishInfo {
    bool isNew = false;  ///< the species was not recorded when this fish was added
    int oldGrade = 0;    ///< the species' grade before the match, 0 when new
    int newGrade = 0;    ///< the grade of this fish
    int fishId = 0;
};

/// The player level that follows from the caught species' grades, and the rewards of each level.
class PlayerLevelUtils {
public:
    /// The largest level whose gradePoint is at most gradePoint; 0 when none qualifies.
    static int GetLevel(int gradePoint);
    /// One row per level in table order, with its rewards: the non-Multi events opened at
    /// that level, then the rod and bait shop items unlocked at it.
    static std::vector<UserLevelUnlockInfo> GetUnlcokInfoList(int level, int grade);
};

} // namespace ZUNT::VR::Morv
