#pragma once

#include <functional>
#include <string>

#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The mode window after a region is chosen: fish alone or in a room, each
/// with the stars earned in its event (the best grade of every species it
/// has, out of four each), and the player's private room id.
class LobbyFishingModeSelect : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;
    using EventCallback = std::function<void(int eventId)>;
    static constexpr int STARS_PER_SPECIES = 4;

    // --- scene data -------------------------------------------------------------
    Engine::Ref<ZUNT::VR::UI3DButton> singleButton;
    Engine::Ref<ZUNT::VR::UI3DButton> multiButton;
    Engine::Ref<Engine::SceneObject> singleParameterObject;
    Engine::Ref<Engine::SceneObject> multiParameterObject;
    Engine::Ref<Engine::UI::Text> currentSingleStarCountText;
    Engine::Ref<Engine::UI::Text> totalSingleStarCountText;
    Engine::Ref<Engine::UI::Text> currentMultiStarCountText;
    Engine::Ref<Engine::UI::Text> totalMultiStarCountText;
    Engine::Ref<Engine::UI::Text> roomIdText;
    Engine::Ref<Engine::UI::Text> emptyRoomIdText;

    // --- set by the lobby UI manager -------------------------------------------
    EventCallback onSelectSingle;
    EventCallback onSelectMulti;
    Callback onCancel;
    Callback onSubmitRoomId;

    // --- state ------------------------------------------------------------------
    int singleEventId = 0;
    int multiEventId = 0;

    void SetData(int singleEventId, int multiEventId, const std::string& roomId);
    /// The event's stars into the texts; an event of 0 hides the object instead.
    static void UpdateStarCount(int eventId, Engine::SceneObject* parameterObject, Engine::UI::Text* currentText,
                                Engine::UI::Text* totalText);
    void SelectSingle();
    void SelectMulti();
    void OnSubmitRoomId();
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
