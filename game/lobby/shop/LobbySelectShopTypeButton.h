#pragma once

#include "framework/interaction/ui/UI3DButton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// One shop's button on the shop counter: pointed at, the guide names the
/// shop and the shop's name shows beside the button.
class LobbySelectShopTypeButton : public ZUNT::VR::UI3DButton {
public:
    enum class ButtonType { Rod = 0, Bait = 1, Avatar = 2 };

    // --- scene data -----------------------------------------------------------
    ButtonType buttonType = ButtonType::Rod;
    /// Shown only while the button is selected.
    Engine::Ref<Engine::SceneObject> typeNameObject;

    void OnSelect(Engine::UI::BaseEventData& eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& eventData) override;
};

} // namespace ZUNT::VR::Morv
