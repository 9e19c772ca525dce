/*
 * Leads the player through a chain of screens from the globe to a match. Each screen is opened
 * with callbacks that hide it and open the next, so control lives in those callbacks rather than
 * in Tick. The chosen event id is written to FishingResourceLoader's statics before leaving, and
 * the room detail reads it from there. Single play changes state directly, while room play hands
 * over to the matching state machine, which reports back through the three callbacks given in the
 * constructor. Every way out of a room that does not lead to a match ends in OnLeft.
 */
#include "game/lobby/menu/LobbyFishingAreaSelectState.h"

#include <utility>
#include <vector>

#include "framework/core/Debug.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/masterdata/MasterEventAreaCollection.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishAreaCollection.h"
#include "game/foundation/masterdata/MasterRegionCollection.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/menu/LobbyMenuMessage.h"
#include "game/lobby/menu/LobbyMenuParts.h"
#include "game/lobby/menu/LobbySky.h"
#include "game/lobby/options/LobbyFirstVisitHint.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

namespace {

// May return null, so callers test the result. Callbacks fetch it again when they run instead of
// keeping the pointer from when they were made.
LobbyUIManager* UI() { return LobbyUIManager::Instance(); }

void SetTooltip(std::string_view name) {
    if (ControllerTooltipManager* tooltips = ControllerTooltipManager::Instance()) tooltips->SetTooltip(name);
}

// Null when there is no guide; callers then carry on without the speech.
LobbyNavigatorManager* Guide() { return LobbyNavigatorManager::HasInstance() ? LobbyNavigatorManager::Instance() : nullptr; }

// Keeps the map's order and does not filter, so a null entry stays in the list and users have to
// skip it.
std::vector<std::shared_ptr<const MasterEvent>> CompetitionEvents() {
    std::vector<std::shared_ptr<const MasterEvent>> events;
    for (const auto& entry : MasterEventCollection::GetCompetitionMap()) events.push_back(entry.second);
    return events;
}

} // namespace

void LobbyFishingAreaSelectState::SaveUserData() {
    if (UserDataManager* userData = UserDataManager::Instance()) userData->Save();
}

// The callbacks capture this. The state owns the machine through a unique_ptr, so the machine does
// not outlive the object they point to.
LobbyFishingAreaSelectState::LobbyFishingAreaSelectState(LobbyStateMachine& machine)
    : LobbyState(machine),
      matchingStateMachine(std::make_unique<LobbyMatchingStateMachine>([this] { GoToMultiFishing(); },
                                                                       [this] { OnEndServiceEvent(); },
                                                                       [this](int id) { OnErrorPrepareRoom(id); })) {}

LobbyFishingAreaSelectState::~LobbyFishingAreaSelectState() = default;

// False marks a fresh arrival; coming back from the mode select or the competition list passes
// true.
void LobbyFishingAreaSelectState::Enter() {
    LobbyState::Enter();
    SetTooltip("LobbyLocationSelect");
    ShowLocationSelect(false);
}

void LobbyFishingAreaSelectState::Exit() {
    LobbyState::Exit();
    SetTooltip("Lobby");
}

void LobbyFishingAreaSelectState::Tick() {
    LobbyState::Tick();
    matchingStateMachine->Tick();
}

void LobbyFishingAreaSelectState::OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) {
    LobbyState::OnNotifyMatchingEvent(e, parameters);
    matchingStateMachine->OnNotifyMatchingEvent(e, parameters);
}

// Walks from the event to its area group, then to each area's fish group, and stops at the first
// species the player has no data for. Missing master data never counts against the player: an area
// without a fish group is skipped, so with two areas of which one has no group, the other alone
// decides.
bool LobbyFishingAreaSelectState::IsCompleteFish(int eventId) {
    const auto masterEvent = MasterEventCollection::Get(eventId);
    if (!masterEvent) return true;
    const auto eventAreas = MasterEventAreaCollection::Instance();
    const auto fishAreas = MasterFishAreaCollection::Instance();
    const auto* areas = eventAreas ? eventAreas->GetAreaByGroupId(masterEvent->eventAreaGroupId) : nullptr;
    if (!areas) return true;
    const PlayerData& player = LobbyMenuParts::Player();
    for (const auto& area : *areas) {
        const auto* entries = area && fishAreas ? fishAreas->GetFishAreaByGroupId(area->fishAreaGroupId) : nullptr;
        if (!entries) continue;
        for (const auto& entry : *entries)
            if (entry && !player.GetFishData(entry->fishId)) return false;
    }
    return true;
}

// --- the globe ------------------------------------------------------------------------------------

void LobbyFishingAreaSelectState::ShowLocationSelect(bool isBack) {
    LobbyUIManager* ui = UI();
    if (!ui) return;
    ui->ShowLocationSelect([this](int single, int multi, LobbyMapTimeZone zone) { OnSelectRegion(single, multi, zone); },
                           [this] { OnCancelLocationSelect(); }, isBack, [this] { OnSubmitCompetitionSymbol(); },
                           [this](std::shared_ptr<const MasterEvent> e) { OnSubmitLockTimeZone(std::move(e)); },
                           &LobbyFishingAreaSelectState::SaveUserData,
                           [] { LobbyFirstVisitHint::ShowIfFirstVisit(TUTORIAL_GROUP_ID, {}); });
}

// The callback gives the globe its controller back, so each refusal shown through here leaves the
// player able to choose again.
void LobbyFishingAreaSelectState::ShowLockMessageOnGlobe(int unlockLevel) {
    LobbyMenuMessage::Show(LobbyMenuMessage::LockText(unlockLevel), [] {
        if (LobbyUIManager* ui = UI()) ui->ChangeMapTypeController();
    });
}

void LobbyFishingAreaSelectState::OnSelectRegion(int single, int multi, LobbyMapTimeZone timeZone) {
    // Only a pair of zeros means the region is not open yet. With single 0 and multi 7 the code
    // goes on, and the lookup of the single event decides.
    if (single == 0 && multi == 0) {
        LobbyMenuMessage::Show(COMING_SOON_TEXT, [] {
            if (LobbyUIManager* ui = UI()) ui->ChangeMapTypeController();
        });
        return;
    }
    const auto singleEvent = MasterEventCollection::Get(single);
    if (!singleEvent) {
        // A region must offer its alone event; without it there is nothing to leave for.
        DEBUG_LOG_ERROR("Region of event {0} has no single-player event {1} in the master data", multi, single);
        if (LobbyUIManager* ui = UI()) ui->ChangeMapTypeController();
        return;
    }
    // The lock is judged by the single-player event alone; the multiplayer event is not looked up
    // here.
    if (!LobbyMenuParts::IsUnlocked(*singleEvent)) {
        ShowLockMessageOnGlobe(singleEvent->unlockLevel);
        return;
    }
    // Reached only once the region is accepted, so a refused choice leaves the sound's time state
    // as it was.
    if (SoundManager* sound = SoundManager::Instance())
        timeZone == LobbyMapTimeZone::Afternoon ? sound->ChangeTimeStateNight() : sound->ChangeTimeStateDay();
    // Stored before ShowModeSelect runs, because that screen takes its two event ids from these
    // fields.
    singleEventId = single;
    multiEventId = multi;
    if (LobbyNavigatorManager* guide = Guide()) {
        const int draw = Engine::World::Current()->random.Range(0, 100);
        // With a rate of 50, a draw of 50 or more plays the region speech. A draw of 49 plays the
        // fish book speech, but only if a species is missing from either event; a multi id without
        // an event counts as complete and leaves the decision to the single one.
        if (draw >= INCOMPLETE_FISH_BOOK_NAVIGATE_RATE || (IsCompleteFish(single) && IsCompleteFish(multi)))
            guide->PlayShowRegionSelectNavigate(*singleEvent);
        else
            guide->PlayIncompleteFishBookNavigate();
    }
    if (LobbyUIManager* ui = UI()) ui->HideLocationSelect();
    ShowModeSelect();
}

// Without an event there is no level to name, so the globe just gets its controller back.
// Otherwise the globe is switched to decoration while the message is up, and the message's
// callback switches it back.
void LobbyFishingAreaSelectState::OnSubmitLockTimeZone(std::shared_ptr<const MasterEvent> firstAfternoon) {
    LobbyUIManager* ui = UI();
    if (!firstAfternoon) {
        if (ui) ui->ChangeMapTypeController();
        return;
    }
    if (ui) ui->ChangeMapTypeDecoration();
    ShowLockMessageOnGlobe(firstAfternoon->unlockLevel);
}

// One unlocked competition is enough to open the whole list, and the loop stops there. Only when
// none is unlocked does the search for the lowest level matter.
void LobbyFishingAreaSelectState::OnSubmitCompetitionSymbol() {
    const auto events = CompetitionEvents();
    std::shared_ptr<const MasterEvent> lowest;
    for (const auto& event : events) {
        if (!event) continue;
        if (LobbyMenuParts::IsUnlocked(*event)) {
            if (LobbyUIManager* ui = UI()) ui->HideLocationSelect();
            ShowSelectCompetition();
            return;
        }
        // For locked events at levels 12, 8 and 10 the message names 8. On a tie the later event
        // replaces the earlier one, which leaves the level shown unchanged.
        if (!lowest || event->unlockLevel <= lowest->unlockLevel) lowest = event;
    }
    // No usable event at all: there is no level to show, so control goes straight back to the
    // globe.
    if (!lowest) {
        if (LobbyUIManager* ui = UI()) ui->ChangeMapTypeController();
        return;
    }
    ShowLockMessageOnGlobe(lowest->unlockLevel);
}

void LobbyFishingAreaSelectState::OnCancelLocationSelect() {
    if (LobbyUIManager* ui = UI()) ui->HideLocationSelect();
    owner.ChangeState(LobbyStateMachine::LobbyState::FishingMapSelect);
}

// --- alone or in a room -------------------------------------------------------------------------------

void LobbyFishingAreaSelectState::ShowModeSelect() {
    LobbyUIManager* ui = UI();
    if (!ui) return;
    // Going back and opening the room id both wait for this screen to be hidden before the next
    // one is shown. The false passed on records that the confirmation must return here and not to
    // the competition list.
    ui->ShowModeSelect([this](int id) { OnSelectSingle(id); }, [this](int id) { OnSelectMulti(id); },
                       [this] {
                           if (LobbyUIManager* lobbyUI = UI()) lobbyUI->HideModeSelect([this] { ShowLocationSelect(true); });
                       },
                       [this] {
                           if (LobbyUIManager* lobbyUI = UI()) lobbyUI->HideModeSelect([this] { ShowConfirmRoomIdWindow(false); });
                       },
                       singleEventId, multiEventId, LobbyMenuParts::Player().RoomId());
}

// The event id is set before departure starts. The hide gets an empty callback because leaving
// does not wait for it, unlike in OnSelectMulti.
void LobbyFishingAreaSelectState::OnSelectSingle(int eventId) {
    FishingResourceLoader::Statics::Of(*Engine::World::Current()).eventId = eventId;
    if (LobbyUIManager* ui = UI()) ui->HideModeSelect({});
    GoToSingleFishing();
}

void LobbyFishingAreaSelectState::GoToSingleFishing() {
    MatchingManager* matching = MatchingManager::Instance();
    // Single play turns offline mode on and ChangeRoomDetail turns it off, so neither path depends
    // on what the player chose before.
    matching->EnableOfflineMode();
    using C = MorvConstants;
    matching->SetPlayerCustomProperty(C::PLAYER_CUSTOMPROPERTY_STATUS_KEY,
                                      Platform::RoomValue(std::string(C::PLAYER_CUSTOMPROPERTY_STARTED_LOBBY_TALK_STATUS)));
    matching->SetPlayerCustomProperty(C::PLAYER_CUSTOMPROPERTY_FISHING_INDEX_KEY, Platform::RoomValue(matching->GetPlayerIndex()));
    matching->SetPlayerCustomProperty(C::PLAYER_CUSTOMPROPERTY_LEVEK_KEY, Platform::RoomValue(LobbyMenuParts::PlayerLevel()));
    matching->SetPlayerCustomProperty(C::PLAYER_CUSTOMPROPERTY_AVATAR_SETTINGS,
                                      Platform::RoomValue(LobbyMenuParts::Player().AvatarSettings().ToJSON()));
    // The departure may run later, after the guide's speech, so the manager is captured and tested
    // when the callback runs; if it is gone, nothing happens.
    auto leave = [this, manager = lobbyManager] {
        if (!manager) return;
        if (LobbySky::HasInstance()) LobbySky::Instance()->AnimationHighSpeed();
        if (LobbyScene* scene = LobbyScene::Instance()) scene->PlayAmbienceSound();
        owner.ChangeState(LobbyStateMachine::LobbyState::GoToFishing);
    };
    // The same departure runs either way, so a lobby without a guide can still be left.
    if (LobbyNavigatorManager* guide = Guide())
        guide->PlayGoToFishingNavigate(std::move(leave));
    else
        leave();
}

// The event id has to be in place before the hide callback runs, because ChangeRoomDetail looks up
// the event and its region from it.
void LobbyFishingAreaSelectState::OnSelectMulti(int eventId) {
    FishingResourceLoader::Statics::Of(*Engine::World::Current()).eventId = eventId;
    if (LobbyUIManager* ui = UI()) ui->HideModeSelect([this] { DepartToRoomMatching(false); });
}

void LobbyFishingAreaSelectState::DepartToRoomMatching(bool competitionRoom) { ChangeRoomDetail(competitionRoom); }

// --- the private room id ------------------------------------------------------------------------------

void LobbyFishingAreaSelectState::ShowConfirmRoomId(bool isFromCompetition) { ShowConfirmRoomIdWindow(isFromCompetition); }

void LobbyFishingAreaSelectState::ShowConfirmRoomIdWindow(bool fromCompetition) {
    // Kept in a field because the reset and edit windows lie in between: each reopens this
    // confirmation with the same value, and LeaveConfirmRoomId finally uses it to pick the screen
    // to return to.
    isRoomIdConfirmFromCompetition = fromCompetition;
    LobbyUIManager* ui = UI();
    if (!ui) return;
    ui->ShowConfirmRoomId(
        LobbyMenuParts::Player().RoomId(),
        [this] {
            LobbyUIManager* lobbyUI = UI();
            if (!lobbyUI) return;
            // Both answers come back to the confirmation, which reads the room id again and so
            // shows the current one. Accepting changes only the player data in memory; the save
            // happens in LeaveConfirmRoomId.
            lobbyUI->ShowConfirmWindow(
                false, SystemStringsUtils::GetString(SystemStringsUtils::LOBBY_MAP_ROOM_ID_RESET_CONFIRM),
                [this] {
                    LobbyMenuParts::Player().SetRoomId("");
                    ShowConfirmRoomIdWindow(isRoomIdConfirmFromCompetition);
                },
                [this] { ShowConfirmRoomIdWindow(isRoomIdConfirmFromCompetition); });
        },
        [this] { LeaveConfirmRoomId(); }, [this] { ShowEditRoomId(); }, [this] { LeaveConfirmRoomId(); });
}

// Saving comes before the UI test, so a changed id is written even when there is no screen to
// close.
void LobbyFishingAreaSelectState::LeaveConfirmRoomId() {
    SaveUserData();
    LobbyUIManager* ui = UI();
    if (!ui) return;
    ui->HideConfirmRoomId([this] {
        if (isRoomIdConfirmFromCompetition)
            ShowSelectCompetition();
        else
            ShowModeSelect();
    });
}

void LobbyFishingAreaSelectState::ShowEditRoomId() {
    LobbyUIManager* ui = UI();
    if (!ui) return;
    // The first callback returns without touching the id; the second stores the new one before
    // reopening the confirmation, which would otherwise show the old id.
    ui->ShowEditId(
        LobbyMenuParts::Player().RoomId(), [this] { ShowConfirmRoomIdWindow(isRoomIdConfirmFromCompetition); },
        [this](const std::string& id) {
            // The editor hands back only an empty or a full id; it is saved when the confirmation is left.
            LobbyMenuParts::Player().SetRoomId(id);
            ShowConfirmRoomIdWindow(isRoomIdConfirmFromCompetition);
        });
}

// --- the room -------------------------------------------------------------------------------------------

void LobbyFishingAreaSelectState::ChangeRoomDetail(bool competitionRoom) {
    // Remembered for the way back: ShowPreviousUIFromMatching uses it to choose between the
    // competition list and the mode select.
    isCompetitionRoom = competitionRoom;
    // Starts from Idle whatever the last attempt left behind. Connecting comes only after the room
    // detail and then the loading window have called back.
    matchingStateMachine->ChangeState(LobbyMatchingStateMachine::MatchingState::Idle);
    MatchingManager::Instance()->DisableOfflineMode();
    LobbyUIManager* ui = UI();
    if (!ui) return;
    const auto event = MasterEventCollection::Get(FishingResourceLoader::Statics::Of(*Engine::World::Current()).eventId);
    // An unknown event or region gives a null pointer here, which is passed on to the room detail
    // as it is.
    const auto region = event ? MasterRegionCollection::Get(event->regionId) : nullptr;
    ui->ShowRoomDetail([this] { OnCancelRoomDetail(); }, [this] { OnSubmitStart(); }, [this] { OnSubmitSwitchToRandomMatching(); },
                       region.get(), [this] {
                           if (LobbyUIManager* lobbyUI = UI())
                               lobbyUI->ShowLoadingWindow([this] {
                                   matchingStateMachine->ChangeState(LobbyMatchingStateMachine::MatchingState::Connect);
                               });
                       });
}

void LobbyFishingAreaSelectState::GoToMultiFishing() {
    // Two waits lie ahead, the speech and the hiding of the room detail, so the manager is tested
    // after each. Without a UI there is nothing to hide and the state changes at once.
    auto leave = [this, manager = lobbyManager] {
        if (!manager) return;
        if (LobbySky::HasInstance()) LobbySky::Instance()->AnimationHighSpeed();
        if (LobbyScene* scene = LobbyScene::Instance()) scene->PlayAmbienceSound();
        LobbyUIManager* ui = UI();
        if (!ui) {
            owner.ChangeState(LobbyStateMachine::LobbyState::GoToFishing);
            return;
        }
        ui->HideRoomDetail([this, manager] {
            if (manager) owner.ChangeState(LobbyStateMachine::LobbyState::GoToFishing);
        });
    };
    if (LobbyNavigatorManager* guide = Guide())
        guide->PlayGoToFishingNavigate(std::move(leave));
    else
        leave();
}

// Only hides the window; OnHideFinishedRoomDetailCancel then decides whether a connection has to
// be closed first.
void LobbyFishingAreaSelectState::OnCancelRoomDetail() {
    if (!matchingStateMachine->IsMatchingState()) return;
    if (LobbyUIManager* ui = UI()) ui->HideRoomDetail([this] { OnHideFinishedRoomDetailCancel(); });
}

void LobbyFishingAreaSelectState::OnSubmitStart() {
    if (!matchingStateMachine->IsMatchingState()) return;
    // The room is locked before the start command goes out; in the other order someone could still
    // join between the two.
    MatchingManager::Instance()->SetRoomLock(true);
    if (lobbyManager) lobbyManager->SendRoomEvent(RoomCommand::CMD_DECIDE);
}

void LobbyFishingAreaSelectState::OnSubmitSwitchToRandomMatching() {
    if (!matchingStateMachine->IsMatchingState()) return;
    LobbyUIManager* ui = UI();
    if (!ui) return;
    ui->ShowConfirmWindow(
        true, SystemStringsUtils::GetString(SystemStringsUtils::LOBBY_MAP_SWITCH_MATCHING_MODE_CONFIRM),
        [this, manager = lobbyManager] {
            if (LobbyUIManager* lobbyUI = UI()) lobbyUI->HideConfirmWindow();
            // Tested again because the room may have started or closed while the question was on
            // screen, and the first test was made before the window opened.
            if (!manager || !matchingStateMachine->IsMatchingState()) return;
            // The room becomes a timed room that later random joiners of the same event can enter.
            Platform::RoomService::Of(*Engine::World::Current())
                .SetRoomProperties(Platform::RoomValue{{std::string(LobbyMatchingStateMachine::ROOM_PROPERTY_TYPE),
                                                        static_cast<int>(LobbyMatchingStateMachine::MatchingType::TimedMatching)}});
            // Sent after the room property is set, so the type has already been requested when the
            // command goes out.
            manager->SendRoomEvent(RoomCommand::CMD_SWITCH_MATCHING_TIMED);
        },
        [] {
            if (LobbyUIManager* lobbyUI = UI()) lobbyUI->HideConfirmWindow();
        });
}

// Cancelling, a failed preparation and an ended service can all arrive here. Still connected and
// in a room, it disconnects and stops, and OnEndServiceEvent carries on later; otherwise no such
// event is awaited and OnLeft runs directly.
void LobbyFishingAreaSelectState::OnHideFinishedRoomDetailCancel() {
    MatchingManager* matching = MatchingManager::Instance();
    if (matching->IsConnected() && matching->GetRoom()) {
        // The end of the service comes back as END_SERVICE and finishes the way out.
        matching->Disconnect();
        return;
    }
    OnLeft();
}

// Only stores the id and closes the windows in order, loading window first. The message itself
// appears at the end of the way out, when OnLeft finds the id above 0.
void LobbyFishingAreaSelectState::OnErrorPrepareRoom(int errorMessageId) {
    matchingErrorMessageId = errorMessageId;
    LobbyUIManager* ui = UI();
    if (!ui) return;
    ui->HideLoadingWindow(
        [this] {
            if (LobbyUIManager* lobbyUI = UI()) lobbyUI->HideRoomDetail([this] { OnHideFinishedRoomDetailCancel(); });
        },
        true);
}

// Closes whatever is still open, from the top down: the loading window, then the room detail, then
// OnLeft. After a cancel the room detail is already hidden, so this goes straight to OnLeft.
void LobbyFishingAreaSelectState::OnEndServiceEvent() {
    LobbyUIManager* ui = UI();
    auto goOn = [this] {
        LobbyUIManager* lobbyUI = UI();
        if (lobbyUI && lobbyUI->IsActiveRoomDetail())
            lobbyUI->HideRoomDetail([this] { OnHideFinishedRoomDetailCancel(); });
        else
            OnLeft();
    };
    if (ui && ui->IsActiveLoadingWindow())
        ui->HideLoadingWindow(goOn, true);
    else
        goOn();
}

// An error id of 0 means a plain exit. With an id above 0 the dialog comes first and the previous
// screen follows once it is closed.
void LobbyFishingAreaSelectState::OnLeft() {
    matchingStateMachine->ChangeState(LobbyMatchingStateMachine::MatchingState::Idle);
    if (matchingErrorMessageId > 0)
        ShowErrorDialog();
    else
        ShowPreviousUIFromMatching();
}

void LobbyFishingAreaSelectState::ShowErrorDialog() {
    // The text is fetched before the id is cleared. Clearing it here keeps the next ordinary exit
    // from showing the same error again.
    const std::string text = SystemStringsUtils::GetString(matchingErrorMessageId);
    matchingErrorMessageId = 0;
    LobbyUIManager* ui = UI();
    if (!ui) {
        ShowPreviousUIFromMatching();
        return;
    }
    ui->ShowLargeMessageWindow(true, text, [this] {
        if (LobbyUIManager* lobbyUI = UI()) lobbyUI->HideLargeMessageWindow([this] { ShowPreviousUIFromMatching(); });
    });
}

// Reached directly from OnLeft or after the error dialog, and the competition flag still holds the
// value from the last ChangeRoomDetail call.
void LobbyFishingAreaSelectState::ShowPreviousUIFromMatching() {
    matchingStateMachine->ChangeState(LobbyMatchingStateMachine::MatchingState::Idle);
    if (isCompetitionRoom)
        ShowSelectCompetition();
    else
        ShowModeSelect();
}

// --- competitions --------------------------------------------------------------------------------------

void LobbyFishingAreaSelectState::ShowSelectCompetition() {
    LobbyUIManager* ui = UI();
    if (!ui) return;
    // The events and the room id are read afresh each time the list opens, so an id edited in the
    // confirmation shows up on return. The true passed to the confirmation brings the player back
    // to this list.
    ui->ShowSelectCompetition(
        [this](int id) { OnSelectCompetition(id); }, [this](int id) { OnSelectCompetitionInformation(id); },
        [this] {
            if (LobbyUIManager* lobbyUI = UI()) lobbyUI->HideSelectCompetition([this] { ShowLocationSelect(true); });
        },
        [this] {
            if (LobbyUIManager* lobbyUI = UI()) lobbyUI->HideSelectCompetition([this] { ShowConfirmRoomIdWindow(true); });
        },
        &LobbyFishingAreaSelectState::SaveUserData, CompetitionEvents(), LobbyMenuParts::Player().RoomId());
}

void LobbyFishingAreaSelectState::OnSelectCompetition(int eventId) {
    const auto event = MasterEventCollection::Get(eventId);
    if (!event) return;
    if (!LobbyMenuParts::IsUnlocked(*event)) {
        // The list was not hidden, so the message needs no follow-up and gets an empty callback.
        LobbyMenuMessage::Show(LobbyMenuMessage::LockText(event->unlockLevel), {});
        return;
    }
    // Competitions use the day state, with no time zone to choose from as on the globe.
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeTimeStateDay();
    // Set before the list is hidden, because the hide callback leads to ChangeRoomDetail, which
    // reads it.
    FishingResourceLoader::Statics::Of(*Engine::World::Current()).eventId = eventId;
    if (LobbyUIManager* ui = UI()) ui->HideSelectCompetition([this] { DepartToRoomMatching(true); });
}

void LobbyFishingAreaSelectState::OnSelectCompetitionInformation(int eventId) {
    const auto event = MasterEventCollection::Get(eventId);
    if (!event) return;
    if (!LobbyMenuParts::IsUnlocked(*event)) {
        LobbyMenuMessage::Show(LobbyMenuMessage::LockText(event->unlockLevel), {});
        return;
    }
    competitionInformationEventId = eventId;
    LobbyUIManager* ui = UI();
    if (!ui) return;
    // The captured shared pointer keeps the event alive until the list is hidden, when its id and
    // data are needed for the information window.
    ui->HideSelectCompetition([this, event] {
        LobbyUIManager* lobbyUI = UI();
        if (!lobbyUI) return;
        std::vector<std::shared_ptr<const MasterShopItem>> prizes;
        for (const auto& entry : MasterShopItemCollection::GetAvatarMap(event->id)) prizes.push_back(entry.second);
        lobbyUI->ShowCompetitionInformation(
            [this] {
                // The list is reopened right after the hide call, without waiting for a callback.
                if (LobbyUIManager* shown = UI()) shown->HideCompetitionInformation();
                ShowSelectCompetition();
            },
            *event, LobbyMenuParts::Player().GetCompetitionData(event->id), std::move(prizes));
    });
}

} // namespace ZUNT::VR::Morv
