#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

class LobbyControlCounter;
class LobbyCounterButton;
class LobbyMap;
class LobbyRotaryCounter;

/// The fishing counter's window: the globe hologram in the counter, which
/// opens the area selection when pressed, and the arrows that turn the table.
/// During a turn the globe and arrows are locked.
class LobbyFishingMapSelect : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    // --- scene data -------------------------------------------------------------
    Engine::Ref<Engine::Transform> lobbyMapTransform;
    /// The globe's pressable volume; it rides on the globe while the window shows.
    Engine::Ref<Engine::Transform> mapSelectColliesionTransform;
    Engine::Ref<LobbyMap> lobbyMap;
    Engine::Ref<LobbyCounterButton> counterButton;
    Engine::Ref<LobbyControlCounter> controlCounter;
    Engine::Ref<Engine::SceneObject> mapGuideObject;

    // --- state ------------------------------------------------------------------
    Callback onSelectMap;
    bool isLock = false;

    void SetData(Callback onSelect, Callback onSubmitCounterButtonLeft, Callback onSubmitCounterButtonRight);
    /// The hologram grows in, unless it stands already.
    void Show() override;
    void Hide() override;
    /// The globe was pressed: the area selection opens once the hologram stands and no turn runs.
    void OnSelectMap();
    void LockButton();
    void UnlockButton();
};

/// The globe's button: while the pointer rests on it swipes do not turn the table.
class LobbyFishingMapSelectButton : public ZUNT::VR::UI3DButton {
public:
    Engine::Ref<LobbyRotaryCounter> rotaryCounter;

    void OnSelect(Engine::UI::BaseEventData& eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& eventData) override;
};

} // namespace ZUNT::VR::Morv
