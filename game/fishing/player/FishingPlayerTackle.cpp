/*
 * Picks the rod and bait ids to show, trying the active id first and the matching part second: an
 * active rod of 0 with a rod part made as 7 gives 7.
 */
#include "game/fishing/player/FishingPlayerTackle.h"

#include "game/fishing/player/FishingPlayer.h"

namespace ZUNT::VR::Morv::FishingPlayerTackle {

int RodId(const FishingPlayer& player) {
    if (player.ActiveRodId() != 0) return player.ActiveRodId();
    const FishingPlayerPart* rod = player.GetPart(FishingPlayerPart::Kind::Rod);
    return rod ? rod->rodId : 0;
}

int BaitId(const FishingPlayer& player) {
    if (player.ActiveBaitId() != 0) return player.ActiveBaitId();
    const FishingPlayerPart* rig = player.GetPart(FishingPlayerPart::Kind::HookRig);
    return rig ? rig->baitId : 0;
}

} // namespace ZUNT::VR::Morv::FishingPlayerTackle
