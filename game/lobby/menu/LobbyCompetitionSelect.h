#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

struct MasterEvent;
class LobbyLock;

/// One card of the competition list: the event's picture and name, the
/// medals won in it and a padlock while the player's level is too low.
class LobbyCompetitionListItem : public Engine::Component {
public:
    using EventCallback = std::function<void(int eventId)>;

    // --- scene data -------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> eventNameText;
    Engine::Ref<Engine::UI::Text> medalNumberText;
    Engine::Ref<Engine::UI::Image> backgroundImage;
    Engine::Ref<LobbyLock> lobbyLock;

    // --- state ------------------------------------------------------------------
    EventCallback onSubmit;
    EventCallback onSubmitInformation;
    std::shared_ptr<const MasterEvent> masterEvent;

    LobbyLock* Lock() const { return lobbyLock.Get(); }
    void SetData(EventCallback submit, EventCallback submitInformation, std::shared_ptr<const MasterEvent> event);
    /// The card's enter button.
    void OnSubmit();
    /// The card's information button.
    void OnSubmitInformation();
};

/// The list of competitions, one card per event in the given order (as many
/// as there are slots). The first time a competition is open to the player
/// its padlock springs, and the next press reports the changed saved data first.
class LobbyCompetitionSelect : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;
    using EventCallback = std::function<void(int eventId)>;

    // --- scene data -------------------------------------------------------------
    std::vector<Engine::Ref<LobbyCompetitionListItem>> competitionListItemList;
    Engine::Ref<Engine::UI::Text> roomIdText;
    Engine::Ref<Engine::UI::Text> emptyRoomIdText;

    // --- set by the lobby UI manager -------------------------------------------
    EventCallback onSubmit;
    EventCallback onSubmitInformation;
    Callback onCancel;
    Callback onSubmitRoomId;
    Callback onChangeUserData;
    std::vector<std::shared_ptr<const MasterEvent>> masterEventList;
    bool hasUpdateUserData = false;

    void SetData(EventCallback submit, EventCallback submitInformation, Callback cancel, Callback submitRoomId,
                 Callback changeUserData, std::vector<std::shared_ptr<const MasterEvent>> events, const std::string& roomId);
    /// The group's show, then the cards.
    void Show() override;
    void UpdateList();
    void OnSubmit(int eventId);
    void OnSubmitInformation(int eventId);
    void OnSubmitRoomId();
    void OnCancelPressed() override;
    void OnChangeUserData();
};

} // namespace ZUNT::VR::Morv
