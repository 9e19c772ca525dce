#pragma once

#include <functional>

namespace ZUNT::VR::Morv {

/// The lobby's rule for first-visit hints: a screen shows its hint group
/// (the annotation pages of one group id, in the additive hint window) only
/// when the lobby scene enables hints and the player has not seen the group
/// yet. Its OK records the group as seen, saves the player data and closes
/// the window, returning to the screen underneath. Groups: 1 fishing
/// counter, 2 globe, 3 aquarium counter, 4 shop counter, 5 own room.
class LobbyFirstVisitHint {
public:
    static constexpr int FISHING_COUNTER_GROUP = 1;
    static constexpr int GLOBE_GROUP = 2;
    static constexpr int AQUARIUM_COUNTER_GROUP = 3;
    static constexpr int SHOP_COUNTER_GROUP = 4;
    static constexpr int OWN_ROOM_GROUP = 5;

    /// Whether the group would be shown now.
    static bool ShouldShow(int groupId);
    /// Shows the group when it should be: UI input is allowed again and the
    /// hint opens over the current window; onClosed runs once the group is
    /// recorded, saved and the window closing (the caller turns the turntable
    /// back on there). False, and nothing happens, when the group is not shown.
    static bool ShowIfFirstVisit(int groupId, std::function<void()> onClosed);
};

} // namespace ZUNT::VR::Morv
