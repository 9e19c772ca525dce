/*
 * Turns the name of a tooltip set into texts on, or the hiding of, three labels of the right
 * controller. RegisterTemplate stores the table of sets in a template, and OnCreate indexes that
 * table by name when the object is created. SetTooltip looks up the name, has FindTooltips fill in
 * whatever labels are missing, then applies one text id to each label. The label references are
 * kept between calls, so the hand model is searched only while at least one of them is empty.
 */
#include "game/foundation/ui/ControllerTooltipManager.h"

#include <string>

#include "framework/core/Utils.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

// Interface texts of the tooltips (MasterSystemStrings).
constexpr int SELECT = 105000;
constexpr int BACK = 105001;
constexpr int TURN_MENU = 105002;
constexpr int TURN_GLOBE = 105003;
constexpr int BROWSE = 105004;
constexpr int TURN_PAGE = 105005;
constexpr int TELEPORT = 105006;
constexpr int TURN = 105007;
constexpr int CANCEL = 105008;
constexpr int EQUIP = 105009;

Platform::ControllerTooltip* FindUnder(Engine::Transform& root, std::string_view name) {
    Engine::Transform* found = Utils::FindChild(root, name);
    return found ? found->Owner().GetComponent<Platform::ControllerTooltip>() : nullptr;
}

// A missing label is skipped, so the others still get their texts. A non-zero id switches the
// object on before setting the text, because an earlier set may have hidden it: after "Default"
// (outside id 0), "Lobby" has to bring the outside label back for 105002.
void Apply(Platform::ControllerTooltip* tooltip, int textId) {
    if (!tooltip) return;
    if (textId == 0) {
        tooltip->Owner().SetActive(false);
        return;
    }
    tooltip->Owner().SetActive(true);
    tooltip->SetText(SystemStringsUtils::GetString(textId));
}

} // namespace

std::vector<ControllerTooltipManager::TooltipSetting> ControllerTooltipManager::GameTooltipSettings() {
    // The ids in a row follow the field order: touchpad inside, touchpad outside, app button.
    return {
        {"Default", SELECT, 0, BACK},
        {"Lobby", SELECT, TURN_MENU, BACK},
        {"LobbyLocationSelect", SELECT, TURN_GLOBE, BACK},
        {"LobbyShop", SELECT, BROWSE, BACK},
        {"LobbyFishBook", SELECT, TURN_PAGE, BACK},
        {"FishingEasyTeleport", TELEPORT, TURN, CANCEL},
        {"FishingTackleSelect", EQUIP, BROWSE, BACK},
    };
}

void ControllerTooltipManager::RegisterTemplate(Engine::World& world) {
    const std::string path = std::string(FIXED_TEMPLATE_PATH) + "ControllerTooltipManager";
    if (world.resources.HasTemplate(path)) return;
    world.resources.RegisterTemplate(path, [](Engine::World& w) {
        Engine::SceneObject* object = w.CreateObject("ControllerTooltipManager");
        // Inactive while the sets go in, so that creation builds the dictionary from them.
        object->SetActive(false);
        object->AddComponent<ControllerTooltipManager>()->tooltipSettingList = GameTooltipSettings();
        object->SetActive(true);
        return object;
    });
}

void ControllerTooltipManager::OnCreate() {
    settingDictionary.clear();
    for (const TooltipSetting& setting : tooltipSettingList) settingDictionary.insert_or_assign(setting.name, setting);
}

void ControllerTooltipManager::FindTooltips() {
    // A reference whose label was destroyed tests as empty, so this shortcut stops applying and
    // that label alone is looked up again.
    if (touchpadInside && touchpadOutside && appButtonOutside) return;
    InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    MotionControllerContainer* container = input ? input->MotionControl() : nullptr;
    MotionController* right = container ? container->right.Get() : nullptr;
    MotionControllerHand* hand = right ? right->Hand() : nullptr;
    // Not an error: the references stay empty, and the next SetTooltip with a known name tries
    // again.
    if (!hand) return;
    Engine::Transform& root = hand->GetTransform();
    if (!touchpadInside) touchpadInside = FindUnder(root, TOUCHPAD_INSIDE_NAME);
    if (!touchpadOutside) touchpadOutside = FindUnder(root, TOUCHPAD_OUTSIDE_NAME);
    if (!appButtonOutside) appButtonOutside = FindUnder(root, APP_BUTTON_OUTSIDE_NAME);
}

void ControllerTooltipManager::SetTooltip(std::string_view name) {
    auto it = settingDictionary.find(name);
    // Leaving before the search keeps the labels exactly as the last known set left them.
    if (it == settingDictionary.end()) return;
    FindTooltips();
    const TooltipSetting& setting = it->second;
    Apply(touchpadInside.Get(), setting.touchpadInsideTextId);
    Apply(touchpadOutside.Get(), setting.touchpadOutsideTextId);
    Apply(appButtonOutside.Get(), setting.appButtonTextId);
}

} // namespace ZUNT::VR::Morv
