#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/scene/PersistentSingletonComponent.h"
#include "platform/engine/Ref.h"
#include "platform/vr/ControllerTooltip.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// Keeps the three tooltip labels of the right controller model (touchpad
/// inside, touchpad outside, app button) in step with the screen: each screen
/// names a tooltip set when it opens, and the labels are filled from it or
/// hidden. The labels are found again after a scene change has replaced them.
class ControllerTooltipManager : public ZUNT::VR::PersistentSingletonComponent<ControllerTooltipManager> {
public:
    /// One named set of tooltip texts; an id of 0 hides that tooltip.
    struct TooltipSetting {
        std::string name;
        int touchpadInsideTextId = 0;
        int touchpadOutsideTextId = 0;
        int appButtonTextId = 0;
    };

    static constexpr std::string_view TOUCHPAD_INSIDE_NAME = "TouchPadInside";
    static constexpr std::string_view TOUCHPAD_OUTSIDE_NAME = "TouchPadOutside";
    static constexpr std::string_view APP_BUTTON_OUTSIDE_NAME = "AppButtonOutside";

    // --- template data ------------------------------------------------------------
    std::vector<TooltipSetting> tooltipSettingList;

    // --- state --------------------------------------------------------------------
    /// The sets by name, built at creation; a later entry of a name replaces an earlier one.
    std::map<std::string, TooltipSetting, std::less<>> settingDictionary;
    Engine::Ref<Platform::ControllerTooltip> touchpadInside;
    Engine::Ref<Platform::ControllerTooltip> touchpadOutside;
    Engine::Ref<Platform::ControllerTooltip> appButtonOutside;

    /// Fills the tooltips from the named set; a name without a set changes nothing.
    void SetTooltip(std::string_view name);

    /// The run-long template with the game's tooltip sets.
    static void RegisterTemplate(Engine::World& world);
    /// The game's tooltip sets and their interface text ids.
    static std::vector<TooltipSetting> GameTooltipSettings();

protected:
    void OnCreate() override;

private:
    /// Looks up the tooltips that are missing under the right controller's hand model.
    void FindTooltips();
};

} // namespace ZUNT::VR::Morv
