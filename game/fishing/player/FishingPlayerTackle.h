#pragma once

namespace ZUNT::VR::Morv {

class FishingPlayer;

/// The tackle a player copy shows now, as the menus read it: the rod and bait
/// its last ChangeRod and ChangeBait set, else those its rod and hook rig were
/// made with; 0 when neither is known.
namespace FishingPlayerTackle {
int RodId(const FishingPlayer& player);
int BaitId(const FishingPlayer& player);
} // namespace FishingPlayerTackle

} // namespace ZUNT::VR::Morv
