#pragma once

#include <memory>

#include "game/lobby/LobbyState.h"
#include "game/lobby/matching/LobbyMatchingStateMachine.h"
#include "game/lobby/menu/LobbyMapTypes.h"

namespace ZUNT::VR::Morv {

struct MasterEvent;

/// The way from the globe to a match: a region and its time of day on the
/// globe, then fishing alone, in a room or in a competition. Alone leaves for
/// the fishing scene with the region's event; a room or a competition goes
/// through room matching, whose members leave together. The first-visit hint
/// of the globe shows once.
class LobbyFishingAreaSelectState : public LobbyState {
public:
    static constexpr int INCOMPLETE_FISH_BOOK_NAVIGATE_RATE = 50;
    static constexpr int TUTORIAL_GROUP_ID = 2;
    static constexpr const char* COMING_SOON_TEXT = "Coming Soon";

    explicit LobbyFishingAreaSelectState(LobbyStateMachine& machine);
    ~LobbyFishingAreaSelectState() override;

    void Enter() override;
    void Exit() override;
    /// The matching machine's frame, while it has a state.
    void Tick() override;
    void OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) override;

    /// Whether the player has caught every species of the event's areas; an unknown event counts as complete.
    static bool IsCompleteFish(int eventId);

    // --- the screens --------------------------------------------------------------
    void ShowLocationSelect(bool isBack);
    void ShowModeSelect();
    void ShowSelectCompetition();

    // --- the globe's reports ----------------------------------------------------------
    void OnSelectRegion(int singleEventId, int multiEventId, LobbyMapTimeZone timeZone);
    void OnSubmitLockTimeZone(std::shared_ptr<const MasterEvent> firstAfternoonMasterEvent);
    void OnSubmitCompetitionSymbol();
    void OnCancelLocationSelect();

    // --- the mode and the competitions ----------------------------------------------------
    void OnSelectSingle(int eventId);
    void OnSelectMulti(int eventId);
    void OnSelectCompetition(int eventId);
    void OnSelectCompetitionInformation(int eventId);
    /// Alone: offline, the player's properties published, the guide's send-off, then the match.
    void GoToSingleFishing();
    /// The private room id's confirmation, opened from the competition list or the mode select.
    void ShowConfirmRoomId(bool isFromCompetition);

    // --- the room ------------------------------------------------------------------------------
    /// The room detail, then the loading window, then the matching machine connects and searches.
    void ChangeRoomDetail(bool isCompetitionRoom);
    /// The room started: the guide's send-off, then every member's match.
    void GoToMultiFishing();
    /// The room detail's buttons; each acts only while waiting in a room.
    void OnCancelRoomDetail();
    void OnSubmitStart();
    void OnSubmitSwitchToRandomMatching();
    void OnErrorPrepareRoom(int errorMessageId);
    void OnEndServiceEvent();

    LobbyMatchingStateMachine& MatchingStateMachine() { return *matchingStateMachine; }

    // --- what the globe last offered ------------------------------------------------------
    int singleEventId = 0;
    int multiEventId = 0;
    bool isCompetitionRoom = false;
    bool isRoomIdConfirmFromCompetition = false;
    int competitionInformationEventId = 0;
    int matchingErrorMessageId = 0;

private:
    /// Rooms and competitions go on in room matching.
    void DepartToRoomMatching(bool competitionRoom);
    void ShowConfirmRoomIdWindow(bool fromCompetition);
    /// Back to where the confirmation was opened from.
    void LeaveConfirmRoomId();
    void ShowEditRoomId();
    void OnHideFinishedRoomDetailCancel();
    void OnLeft();
    void ShowErrorDialog();
    void ShowPreviousUIFromMatching();
    /// The lock message; its OK puts the globe back under the player's hand.
    void ShowLockMessageOnGlobe(int unlockLevel);
    static void SaveUserData();

    std::unique_ptr<LobbyMatchingStateMachine> matchingStateMachine;
};

} // namespace ZUNT::VR::Morv
