#pragma once

#include <functional>
#include <string_view>

#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

struct MasterRod;
class BaitData;

class FishingRodSelectListItem;
class FishingBaitSelectListItem;

/// A small chooser between changing the rod and changing the bait, with the
/// equipped rod and bait drawn as list cells. The match itself opens the rod
/// and bait lists from the global menu; the scene may put this window in front
/// of them and set its callbacks.
class FishingTackleSelectionModeSelectWindow : public UI3DGroup {
public:
    using Callback = std::function<void()>;

    static constexpr std::string_view SHOW_SOUND = "Show";
    static constexpr std::string_view SELECT_SOUND = "Select";
    static constexpr std::string_view CANCEL_SOUND = "Cancel";

    Callback onSelectRod;
    Callback onSelectBait;
    Callback onCancel;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<FishingRodSelectListItem> rodItem;
    Engine::Ref<FishingBaitSelectListItem> baitItem;
    // The group's soundEventContainer holds the events "Show", "Select" and "Cancel".

    /// Draws the rod and the bait in their cells.
    void Initialize(const MasterRod& rod, const BaitData& bait);
    /// The group's show, then the "Show" sound.
    void Show() override;

    // --- button actions ---------------------------------------------------------
    void OnSelectRod();
    void OnSelectBait();
    /// The group's cancel handling, the "Cancel" sound, then onCancel.
    void OnCancelPressed() override;

private:
    void Post(std::string_view name) const;
};

} // namespace ZUNT::VR::Morv
