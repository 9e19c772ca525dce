#pragma once

#include "framework/interaction/ui/UI3DButton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UIEvent.h"

namespace ZUNT::VR::Morv {

/// A pointable model in the lobby (a prop on a counter): pointing at it pops
/// up its label and raises the select events bound in the scene; pointing
/// away raises the deselect events, which may fold the label away.
class LobbyModelObjectButton : public ZUNT::VR::UI3DButton {
public:
    // --- scene data -------------------------------------------------------------
    Engine::Ref<Engine::SceneObject> popupObject;
    Engine::UI::UIEvent<> selectEvents;
    Engine::UI::UIEvent<> deselectEvents;

    void OnSelect(Engine::UI::BaseEventData& eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& eventData) override;

protected:
    void OnActivated() override;
};

} // namespace ZUNT::VR::Morv
