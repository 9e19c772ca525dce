/*
 * Carries out the lobby states' requests to open and close windows. A typical Show fetches the
 * window from its scene reference, gives it data and callbacks, and passes it to ShowWindow; the
 * matching Hide goes through HideWindow, and both helpers forward to the UI manager. The
 * competition information, accounting and level-up certificate screens are instead driven by their
 * own Show and Hide, so they leave the active window as it is. When a window is absent from the
 * scene the request is skipped, and the callbacks passed with it are dropped without being called.
 */
#include "game/lobby/LobbyUIManager.h"

#include <utility>

#include "framework/interaction/ui/UIManager.h"
#include "game/lobby/menu/LobbyCompetitionInformation.h"
#include "game/lobby/menu/LobbyCompetitionSelect.h"
#include "game/lobby/menu/LobbyFishingMapSelect.h"
#include "game/lobby/menu/LobbyFishingModeSelect.h"
#include "game/lobby/menu/LobbyLocationSelect.h"
#include "game/lobby/options/LobbyAnnotationWindow.h"
#include "game/lobby/options/LobbyContact.h"
#include "game/lobby/options/LobbyNotice.h"
#include "game/lobby/options/LobbyUIHelp.h"
#include "game/lobby/options/LobbyLanguageSetting.h"
#include "game/lobby/menu/LobbyAquariumLocationSelectUI.h"
#include "game/lobby/avatar/LobbyUIAvatarCustomization.h"
#include "game/lobby/dictionary/DictionaryDetail.h"
#include "game/lobby/results/LobbyFishingResultAccounting.h"
#include "game/lobby/results/LobbyFishingResultLevelUp.h"
#include "game/lobby/results/LobbyFishingResultLevelUpCertificate.h"
#include "game/lobby/results/LobbyFishingResultNewFish.h"
#include "game/lobby/results/LobbyFishingResultUnlock.h"
#include "game/lobby/results/LobbyFishingResultUpdateFishGrade.h"
#include "game/lobby/results/LobbyUserLevelUnlockTable.h"
#include "game/lobby/windows/LobbyConfirmWindow.h"
#include "game/lobby/windows/LobbyEquipHintWindow.h"
#include "game/lobby/windows/LobbyLargeMessageWindow.h"
#include "game/lobby/windows/LobbyMessageWindow.h"

namespace ZUNT::VR::Morv {

// Without a group or a UI manager nothing is shown and onFinished is never run, so a caller must
// not count on it as the only way forward.
void LobbyUIManager::ShowWindow(UIGroup* group, bool additive, Callback onFinished) {
    if (!group) return;
    if (UIManager* ui = UIManager::Instance()) ui->ShowGroup(group, additive, std::move(onFinished));
}

bool LobbyUIManager::IsActiveWindow(const UIGroup* group) {
    // A null group gives false here, before any comparison. Otherwise a window the scene lacks
    // would count as active whenever the UI manager has no active group.
    const UIManager* groups = group ? UIManager::Instance() : nullptr;
    return groups && groups->ActiveGroup() == group;
}

// Sends the request on whether or not the group is the active one; a caller for whom a repeated
// hide matters has to check first, as HideUserLevelUnlockTable does.
void LobbyUIManager::HideWindow(UIGroup* group, Callback onFinished, bool returnToPreviousAdditiveGroup) {
    if (!group) return;
    if (UIManager* ui = UIManager::Instance()) ui->HideGroup(group, std::move(onFinished), returnToPreviousAdditiveGroup);
}

// Each reference is tested on its own, so one panel absent from the scene does not keep the others
// from being set up.
void LobbyUIManager::OnCreate() {
    if (LobbyCompetitionInformation* panel = competitionInformation.Get()) panel->Initialize();
    if (LobbyFishingResultAccounting* screen = fishingResultAccounting.Get()) screen->Initialize();
    if (LobbyFishingResultLevelUpCertificate* screen = fishingResultLevelUpCertificate.Get()) screen->Initialize();
    if (LobbyNotice* window = notice.Get()) window->Initialize();
    if (LobbyUIAvatarCustomization* screen = avatarCustomization.Get()) screen->Initialize();
}

// The help window is set up in this hook, apart from the panels in OnCreate; moving the call there
// would change when its set-up runs.
void LobbyUIManager::OnFirstFrame() {
    if (LobbyUIHelp* window = help.Get()) window->Initialize();
}

// --- loading ----------------------------------------------------------------------------

void LobbyUIManager::ShowLoadingWindow(Callback onShowFinished) { ShowWindow(loadingWindow.Get(), true, std::move(onShowFinished)); }

// The loading window is always stacked, so true brings back the window it covered, while false
// leaves none active, for example ahead of a Show that replaces.
void LobbyUIManager::HideLoadingWindow(Callback onHideFinished, bool returnToPreviousAdditiveGroup) {
    HideWindow(loadingWindow.Get(), std::move(onHideFinished), returnToPreviousAdditiveGroup);
}

// True only while the loading window is on top: once another window is stacked over it, this gives
// false although it is still open underneath.
bool LobbyUIManager::IsActiveLoadingWindow() const { return IsActiveWindow(loadingWindow.Get()); }

// --- reading windows ----------------------------------------------------------------------

void LobbyUIManager::ShowNotice(bool additive, Callback onCancel, NoticeWindow::NoticeType noticeType) {
    LobbyNotice* window = notice.Get();
    if (!window) return;
    // Data goes in before the window is shown, so that it never appears with the content or the
    // cancel callback of an earlier show. The other Show methods keep the same order.
    window->SetData(std::move(onCancel), noticeType);
    ShowWindow(window, additive);
}

void LobbyUIManager::HideNotice(Callback onFinished, bool returnToPreviousAdditiveGroup) {
    HideWindow(notice.Get(), std::move(onFinished), returnToPreviousAdditiveGroup);
}

void LobbyUIManager::ShowAnnotationWindow(bool additive, std::vector<std::shared_ptr<const MasterAnnotation>> masterAnnotationList,
                                          Callback onSubmitOk) {
    LobbyAnnotationWindow* window = annotationWindow.Get();
    if (!window) return;
    window->SetData(std::move(masterAnnotationList), std::move(onSubmitOk));
    ShowWindow(window, additive);
}

// The true is fixed here, whatever additive value the window was shown with.
void LobbyUIManager::HideAnnotationWindow(Callback onHideFinished) { HideWindow(annotationWindow.Get(), std::move(onHideFinished), true); }

void LobbyUIManager::ShowContactWindow(bool additive, Callback onCancel, int id) {
    LobbyContact* window = contact.Get();
    if (!window) return;
    window->SetData(std::move(onCancel), id);
    ShowWindow(window, additive);
}

void LobbyUIManager::HideContactWindow(Callback onFinishHide) { HideWindow(contact.Get(), std::move(onFinishHide), true); }

void LobbyUIManager::ShowHelp(bool additive) {
    // The cover belongs to the options window, not to the help window, so it is raised even if the
    // scene has no help window. Without an options window this step does nothing and help is still
    // shown.
    ShowOptionBackCover();
    ShowWindow(help.Get(), additive);
}

// Help has to be closed through this method: hiding its group alone would leave the options' cover
// raised.
void LobbyUIManager::HideHelp() {
    HideOptionBackCover();
    HideWindow(help.Get(), {}, true);
}

// --- options ----------------------------------------------------------------------------

void LobbyUIManager::ShowOptionSetting(LobbyOption::Handlers handlers, int language, const std::string& userId,
                                       const std::string& applicatoinVersion, int currentBgmVolume, int currentSeVolume,
                                       int currentVoiceVolume, int maxVolume) {
    LobbyOption* window = optionSetting.Get();
    if (!window) return;
    // The language and the four volume numbers are all plain ints, so swapped arguments would
    // still compile. The order is background music, effects, voice, then the maximum.
    window->SetData(std::move(handlers), language, userId, applicatoinVersion, currentBgmVolume, currentSeVolume,
                    currentVoiceVolume, maxVolume);
    // Clears a cover that an earlier ShowOptionBackCover or ShowHelp may have left raised, since
    // hiding the options does not lower it here.
    window->CoverBackScreen(false);
    ShowWindow(window, false);
}

void LobbyUIManager::HideOptionSetting(Callback onFinished) { HideWindow(optionSetting.Get(), std::move(onFinished), false); }

// Acts on the options window directly, without the UI manager, so it changes neither the active
// window nor the stack.
void LobbyUIManager::ShowOptionBackCover() {
    if (LobbyOption* window = optionSetting.Get()) window->CoverBackScreen(true);
}

void LobbyUIManager::HideOptionBackCover() {
    if (LobbyOption* window = optionSetting.Get()) window->CoverBackScreen(false);
}

// Unlike ShowHelp, this does not raise the options' back cover; a caller that wants it calls
// ShowOptionBackCover itself.
void LobbyUIManager::ShowLanguageSetting(Callback onCancel, std::function<void(int language)> onSubmitLanguage, int language) {
    LobbyLanguageSetting* window = languageSetting.Get();
    if (!window) return;
    window->SetData(std::move(onCancel), std::move(onSubmitLanguage), language);
    ShowWindow(window, true);
}

void LobbyUIManager::HideLanguageSetting(Callback onFinished, bool returnToPreviousAdditiveGroup) {
    HideWindow(languageSetting.Get(), std::move(onFinished), returnToPreviousAdditiveGroup);
}

// --- aquarium counter ---------------------------------------------------------------------

void LobbyUIManager::ShowAquariumLocationSelect(Callback onSelectRiver, Callback onSelectSea, Callback onSubmitCounterButtonLeft,
                                                Callback onSubmitCounterButtonRight, Callback onShowFinished) {
    LobbyAquariumLocationSelectUI* window = aquariumLocationSelect.Get();
    if (!window) return;
    // Every callback is overwritten on each show, even with an empty one, so none from an earlier
    // show stays behind.
    window->onSelectRiver = std::move(onSelectRiver);
    window->onSelectSea = std::move(onSelectSea);
    window->SetCounterButton(std::move(onSubmitCounterButtonLeft), std::move(onSubmitCounterButtonRight));
    ShowWindow(window, false, std::move(onShowFinished));
}

// The empty braces mean no completion callback: the caller is not told when the hide has finished.
void LobbyUIManager::HideAquariumLocationSelect() { HideWindow(aquariumLocationSelect.Get(), {}, false); }

// This class has no matching unlock, unlike the map select's counter button below.
void LobbyUIManager::LockAquariumLocationSelect() {
    if (LobbyAquariumLocationSelectUI* window = aquariumLocationSelect.Get()) window->SetNoninteractable();
}

// --- the fishing menu ------------------------------------------------------------------------

void LobbyUIManager::ShowMapSelect(Callback onSelect, Callback onSubmitCounterButtonLeft, Callback onSubmitCounterButtonRight,
                                   Callback onShowFinished) {
    LobbyFishingMapSelect* window = fishingMapSelecct.Get();
    if (!window) return;
    window->SetData(std::move(onSelect), std::move(onSubmitCounterButtonLeft), std::move(onSubmitCounterButtonRight));
    ShowWindow(window, false, std::move(onShowFinished));
}

void LobbyUIManager::HideMapSelect() { HideWindow(fishingMapSelecct.Get(), {}, false); }

// Locks only the window's button and leaves the window open. UnlockMapSelectCounterButton is the
// counterpart, for a caller that stays on this window after all.
void LobbyUIManager::LockMapSelectCounterButton() {
    if (LobbyFishingMapSelect* window = fishingMapSelecct.Get()) window->LockButton();
}

void LobbyUIManager::UnlockMapSelectCounterButton() {
    if (LobbyFishingMapSelect* window = fishingMapSelecct.Get()) window->UnlockButton();
}

void LobbyUIManager::ShowLocationSelect(SelectEventCallback onSelectEvent, Callback onCancel, bool isBack,
                                        Callback onSubmitCompetition, LockedTimeZoneCallback onSubmitLockTimeZone,
                                        Callback onChangeUserData, Callback onShowFinished) {
    LobbyLocationSelect* window = locationSelect.Get();
    if (!window) return;
    // This window takes its data through separate fields instead of one SetData call. A field
    // added to it must also be assigned here, before ShowWindow, or it keeps its value from the
    // previous show.
    window->onSelectEvent = std::move(onSelectEvent);
    window->onSubmitCompetition = std::move(onSubmitCompetition);
    window->onCancel = std::move(onCancel);
    window->onChangeUserData = std::move(onChangeUserData);
    window->isBack = isBack;
    window->onSubmitLockTimeZone = std::move(onSubmitLockTimeZone);
    ShowWindow(window, false, std::move(onShowFinished));
}

void LobbyUIManager::HideLocationSelect() { HideWindow(locationSelect.Get(), {}, false); }

// Passed straight to the window without checking that it is the active one, as in
// ChangeMapTypeDecoration.
void LobbyUIManager::ChangeMapTypeController() {
    if (LobbyLocationSelect* window = locationSelect.Get()) window->ChangeMapTypeController();
}

void LobbyUIManager::ChangeMapTypeDecoration() {
    if (LobbyLocationSelect* window = locationSelect.Get()) window->ChangeMapTypeDecoration();
}

void LobbyUIManager::ShowModeSelect(EventCallback onSelectSingle, EventCallback onSelectMulti, Callback onCancel,
                                    Callback onSubmitRoomId, int singleEventId, int multiEventId, const std::string& roomId) {
    LobbyFishingModeSelect* window = modeSelect.Get();
    if (!window) return;
    window->onSelectSingle = std::move(onSelectSingle);
    window->onSelectMulti = std::move(onSelectMulti);
    window->onCancel = std::move(onCancel);
    window->onSubmitRoomId = std::move(onSubmitRoomId);
    // The single-player event id comes before the multiplayer one. Both are ints, so a swap would
    // compile and send each mode to the other's event.
    window->SetData(singleEventId, multiEventId, roomId);
    ShowWindow(window, false);
}

void LobbyUIManager::HideModeSelect(Callback onFinished) { HideWindow(modeSelect.Get(), std::move(onFinished), false); }

void LobbyUIManager::ShowSelectCompetition(EventCallback onSubmit, EventCallback onSubmitInfromation, Callback onCancel,
                                           Callback onSubmitRoomId, Callback onChangeUserData,
                                           std::vector<std::shared_ptr<const MasterEvent>> masterEventList,
                                           const std::string& roomId) {
    LobbyCompetitionSelect* window = competitionSelect.Get();
    if (!window) return;
    // onSubmit and onSubmitInfromation have the same type, as do the three plain callbacks after
    // them, so only their position tells them apart; keep this order in step with SetData.
    window->SetData(std::move(onSubmit), std::move(onSubmitInfromation), std::move(onCancel), std::move(onSubmitRoomId),
                    std::move(onChangeUserData), std::move(masterEventList), roomId);
    ShowWindow(window, false);
}

void LobbyUIManager::HideSelectCompetition(Callback onFinished) { HideWindow(competitionSelect.Get(), std::move(onFinished), false); }

void LobbyUIManager::ShowCompetitionInformation(Callback onCancel, const MasterEvent& masterEvent,
                                                const CompetitionData* competitionData,
                                                std::vector<std::shared_ptr<const MasterShopItem>> shopAvatarList) {
    // masterEvent and competitionData are passed on as they come, the pointer without a null check
    // here, and the caller keeps ownership of both. The active window does not change, so hiding
    // the panel has no window to return to.
    if (LobbyCompetitionInformation* panel = competitionInformation.Get())
        panel->Show(std::move(onCancel), masterEvent, competitionData, std::move(shopAvatarList));
}

void LobbyUIManager::HideCompetitionInformation() {
    if (LobbyCompetitionInformation* panel = competitionInformation.Get()) panel->Hide();
}

// --- result screens -----------------------------------------------------------------------

void LobbyUIManager::ShowFishingResultAccounting(int fishingPoint, const std::vector<FishInfo>& fishInfoList,
                                                 const std::vector<FishingResultNewFishInfo>& fishingResultNewFishInfoList,
                                                 Callback onFinish) {
    LobbyFishingResultAccounting* screen = fishingResultAccounting.Get();
    if (!screen) return;
    // The tally is filled before Show starts it. The finish callback goes to Show rather than
    // SetData, unlike the result windows below.
    screen->SetData(fishingPoint, fishInfoList, fishingResultNewFishInfoList);
    screen->Show(std::move(onFinish));
}

void LobbyUIManager::HideFishingResultAccounting() {
    if (LobbyFishingResultAccounting* screen = fishingResultAccounting.Get()) screen->Hide();
}

void LobbyUIManager::ShowFishingResultNewFish(const std::vector<FishingResultNewFishInfo>& fishingResultNewFishInfo,
                                              int newFishBookCount, int oldFishBookCount, Callback onFinish) {
    LobbyFishingResultNewFish* screen = fishingResultNewFish.Get();
    if (!screen) return;
    // The new count comes first: a book that grew from 10 to 12 fish is passed as 12, 10. onFinish
    // is kept by the screen and is not the UI manager's show-finished callback, which is left
    // empty here.
    screen->SetData(fishingResultNewFishInfo, newFishBookCount, oldFishBookCount, std::move(onFinish));
    ShowWindow(screen, false);
}

void LobbyUIManager::HideFishingResultNewFish() { HideWindow(fishingResultNewFish.Get(), {}, false); }

void LobbyUIManager::ShowFishingResultUpdateFishGrade(const std::vector<FishingResultNewFishInfo>& fishingResultNewFishInfo,
                                                      int newFishStarCount, int oldFishStarCount, Callback onFinish) {
    LobbyFishingResultUpdateFishGrade* screen = fishingResultUpdateFishGrade.Get();
    if (!screen) return;
    // Takes the same list type as the new-fish screen, but the two numbers are star counts, again
    // new before old.
    screen->SetData(fishingResultNewFishInfo, newFishStarCount, oldFishStarCount, std::move(onFinish));
    ShowWindow(screen, false);
}

void LobbyUIManager::HideFishingResultUpdateFishGrade() { HideWindow(fishingResultUpdateFishGrade.Get(), {}, false); }

void LobbyUIManager::ShowFishingResultLevelUp(int newLevel, int oldLevel, const std::vector<UserLevelUnlockInfo>& levelUnlockInfoList,
                                              Callback onFinish) {
    LobbyFishingResultLevelUp* screen = fishingResultLevelUp.Get();
    if (!screen) return;
    // New level first: a rise from 4 to 5 arrives as 5, 4.
    screen->SetData(newLevel, oldLevel, levelUnlockInfoList, std::move(onFinish));
    ShowWindow(screen, false);
}

void LobbyUIManager::HideFishingResultLevelUp() { HideWindow(fishingResultLevelUp.Get(), {}, false); }

// There is no separate set-up step: Show takes the callback, name and grade count together.
void LobbyUIManager::ShowFishingResultLevelUpCertificate(Callback onFinish, const std::string& levelName, int gradeCount) {
    if (LobbyFishingResultLevelUpCertificate* screen = fishingResultLevelUpCertificate.Get())
        screen->Show(std::move(onFinish), levelName, gradeCount);
}

void LobbyUIManager::HideFishingResultLevelUpCertificate() {
    if (LobbyFishingResultLevelUpCertificate* screen = fishingResultLevelUpCertificate.Get()) screen->Hide();
}

void LobbyUIManager::ShowFishingResultUnlock(int newLevel, int oldLevel, const std::vector<UserLevelUnlockInfo>& levelUnlockInfoList,
                                             Callback onFinish) {
    LobbyFishingResultUnlock* screen = fishingResultUnlock.Get();
    if (!screen) return;
    // The arguments match those of ShowFishingResultLevelUp in type and order, so a caller can
    // pass the same levels and unlock list to both screens.
    screen->SetData(newLevel, oldLevel, levelUnlockInfoList, std::move(onFinish));
    ShowWindow(screen, false);
}

void LobbyUIManager::HideFishingResultUnlock() { HideWindow(fishingResultUnlock.Get(), {}, false); }

// --- own room ----------------------------------------------------------------------------

void LobbyUIManager::ShowUserLevelUnlockTable(Callback onCancel, const std::vector<UserLevelUnlockInfo>& userLevelUnlonfoList) {
    LobbyUserLevelUnlockTable* table = userLevelUnlockTable.Get();
    if (!table) return;
    table->SetData(std::move(onCancel), userLevelUnlonfoList);
    ShowWindow(table, false);
}

void LobbyUIManager::HideUserLevelUnlockTable() {
    // The list's cancel has already hidden it: a second hide would start its hide again.
    LobbyUserLevelUnlockTable* table = userLevelUnlockTable.Get();
    // The same test as IsActiveWindow, written out: a missing table leaves groups null, so a null
    // table is never compared with an empty active group.
    const UIManager* groups = table ? UIManager::Instance() : nullptr;
    if (groups && groups->ActiveGroup() == table) HideWindow(table, {}, false);
}

void LobbyUIManager::ShowDictionaryDetail(Callback onCancel) {
    DictionaryDetail* book = dictionaryDetail.Get();
    if (!book) return;
    book->SetData(std::move(onCancel));
    ShowWindow(book, false);
}

// Has no check like the one in HideUserLevelUnlockTable: the hide is requested even if the book is
// no longer the active window.
void LobbyUIManager::HideDictionaryDetail() { HideWindow(dictionaryDetail.Get(), {}, false); }

// --- small windows ------------------------------------------------------------------------

void LobbyUIManager::ShowConfirmWindow(bool additive, const std::string& text, Callback onSelectYes, Callback onSelectNo) {
    LobbyConfirmWindow* window = confirmWindow.Get();
    if (!window) return;
    // One window serves all questions, so a second show before an answer replaces the text and
    // both callbacks, and the first caller gets no answer.
    window->onSelectYes = std::move(onSelectYes);
    window->onSelectNo = std::move(onSelectNo);
    window->SetText(text);
    ShowWindow(window, additive);
}

// Takes no completion callback, unlike the two message windows; a step that must wait until the
// window is gone cannot be hung on this hide.
void LobbyUIManager::HideConfirmWindow() { HideWindow(confirmWindow.Get(), {}, true); }

void LobbyUIManager::ShowMessageWindow(bool additive, const std::string& text, Callback onSelectOk) {
    LobbyMessageWindow* window = messageWindow.Get();
    if (!window) return;
    window->onSelectOk = std::move(onSelectOk);
    window->SetText(text);
    ShowWindow(window, additive);
}

// onFinishHide belongs to the hide and is separate from the onSelectOk given at show time: the
// first reports that the window has closed, the second that the player has answered.
void LobbyUIManager::HideMessageWindow(Callback onFinishHide) { HideWindow(messageWindow.Get(), std::move(onFinishHide), true); }

// A window of its own with its own onSelectOk, so showing it does not overwrite the text or
// callback of the ordinary message window.
void LobbyUIManager::ShowLargeMessageWindow(bool additive, const std::string& text, Callback onSelectOk) {
    LobbyLargeMessageWindow* window = largeMessageWindow.Get();
    if (!window) return;
    window->onSelectOk = std::move(onSelectOk);
    window->SetText(text);
    ShowWindow(window, additive);
}

void LobbyUIManager::HideLargeMessageWindow(Callback onFinishHide) {
    HideWindow(largeMessageWindow.Get(), std::move(onFinishHide), true);
}

void LobbyUIManager::ShowEquipHint(bool additive, Callback onSubmitOk) {
    LobbyEquipHintWindow* window = equipHintWindow.Get();
    if (!window) return;
    window->SetData(std::move(onSubmitOk));
    ShowWindow(window, additive);
}

// Leaves the choice of returning to the window underneath to the caller, where the message windows
// fix it to true.
void LobbyUIManager::HideEquipHint(Callback onFinished, bool returnToPreviousAdditiveGroup) {
    HideWindow(equipHintWindow.Get(), std::move(onFinished), returnToPreviousAdditiveGroup);
}

} // namespace ZUNT::VR::Morv
