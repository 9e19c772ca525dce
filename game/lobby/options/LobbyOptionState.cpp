/*
 * Runs the options as one state of the lobby: entering opens the tool box, its finished callback
 * shows the options window, and cancelling goes back through window, box and own room in that
 * order. The callbacks handed out carry no pointer to the state; they look it up through
 * CurrentOptions when they run. The notice, contact and language windows share one dark cover,
 * raised before they open. A chosen language waits in targetLanguage until the player answers the
 * question.
 */
#include "game/lobby/options/LobbyOptionState.h"

#include <string>
#include <utility>

#include "framework/core/OptionsPlayerPrefs.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/masterdata/MasterLocalizedDataCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/menu/LobbyCounter.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/menu/LobbyToolBox.h"
#include "platform/engine/World.h"
#include "platform/storage/KeyValueStore.h"

namespace ZUNT::VR::Morv {

namespace {

using Type = LobbyVolumeSetting::VolumeSettingType;

/// The options while they are the lobby's current screen; null otherwise.
LobbyOptionState* CurrentOptions() {
    // Each test guards the pointer used by the next. The options state can exist while another
    // screen is current, and then it counts as absent.
    if (!LobbyManager::HasInstance()) return nullptr;
    LobbyStateMachine* machine = LobbyManager::Instance()->StateMachine();
    if (!machine || !machine->optionState || machine->CurrentState() != machine->optionState) return nullptr;
    return machine->optionState;
}

int PlayerId() {
    UserDataManager* userData = UserDataManager::Instance();
    return userData ? userData->Player().Id() : 0;
}

} // namespace

// The handler's parameters become those of the returned function: OnChangeVolume gives one taking
// a type and an int, OnCancel one without arguments. Just the member pointer is captured, never a
// state.
template <class... Args>
std::function<void(Args...)> LobbyOptionState::WhileCurrent(void (LobbyOptionState::*handler)(Args...)) {
    // A window's late callback (after the lobby moved on or was torn down) finds no options and does nothing.
    return [handler](Args... args) {
        if (LobbyOptionState* state = CurrentOptions()) (state->*handler)(args...);
    };
}

// Follows manager, rotary counter and own room counter down to the box; a missing link makes the
// rest null, which AnimateToolBox takes as a lobby without a box.
LobbyToolBox* LobbyOptionState::ToolBox() const {
    const LobbyManager* manager = lobbyManager.Get();
    const LobbyRotaryCounter* table = manager ? manager->RotaryCounter() : nullptr;
    const LobbyCounter* ownRoom = table ? table->MyRoomCounter() : nullptr;
    LobbyToolBox* box = ownRoom ? ownRoom->Owner().GetComponentInChildren<LobbyToolBox>() : nullptr;
    // A lid without its animation would never say it is done, and the options would never open.
    const Engine::Animator* lid = box ? box->toolBoxAnimator.Get() : nullptr;
    return lid && lid->HasController() ? box : nullptr;
}

// Tries the replacement function first, then the room's own box, then goes without animation.
// onFinished must hold a function, as the last branch calls it untested.
void LobbyOptionState::AnimateToolBox(bool open, Callback onFinished) {
    if (const ToolBoxAnimation& animation = open ? openToolBox : closeToolBox) {
        animation(std::move(onFinished));
    } else if (LobbyToolBox* box = ToolBox()) {
        if (open)
            box->AnimateOpenToolBox(std::move(onFinished));
        else
            box->AnimateCloseToolBox(std::move(onFinished));
    } else {
        // Runs inside the caller, before Enter has returned. The WhileCurrent check still applies,
        // so the machine must already report the options as current for the window to show.
        onFinished();
    }
}

void LobbyOptionState::Enter() {
    LobbyState::Enter();
    AnimateToolBox(true, WhileCurrent(&LobbyOptionState::OnOpenToolBox));
}

void LobbyOptionState::OnOpenToolBox() {
    if (LobbyNavigatorManager* navigator = LobbyNavigatorManager::Instance()) navigator->PlayShownOptionSettingNavigate();
    // Written back with its own value: a player who never chose one has the device's language stored from now on.
    OptionsPlayerPrefs::SetLanguage(OptionsPlayerPrefs::Language());
    LobbyUIManager* ui = LobbyUIManager::Instance();
    SoundManager* sound = SoundManager::Instance();
    if (!ui || !sound) return;
    LobbyOption::Handlers handlers;
    handlers.onCancel = WhileCurrent(&LobbyOptionState::OnCancel);
    // The four notices share one handler that needs a type, while their callbacks take no
    // argument. WhileCurrent passes on just what it is called with, so these lambdas make the same
    // check and add the type themselves.
    handlers.onSubmitLicense = [] {
        if (LobbyOptionState* state = CurrentOptions()) state->OnSubmitNotice(NoticeWindow::NoticeType::License);
    };
    handlers.onSubmitTermsOfService = [] {
        if (LobbyOptionState* state = CurrentOptions()) state->OnSubmitNotice(NoticeWindow::NoticeType::TermsOfService);
    };
    handlers.onSubmitPrivacyPolicy = [] {
        if (LobbyOptionState* state = CurrentOptions()) state->OnSubmitNotice(NoticeWindow::NoticeType::PrivacyPolicy);
    };
    handlers.onSubmitCredit = [] {
        if (LobbyOptionState* state = CurrentOptions()) state->OnSubmitNotice(NoticeWindow::NoticeType::Credit);
    };
    handlers.onSubmitLanguage = WhileCurrent(&LobbyOptionState::OnSubmitLanguage);
    handlers.onSubmitContact = WhileCurrent(&LobbyOptionState::OnSubmitContact);
    handlers.onSubmitHelp = WhileCurrent(&LobbyOptionState::OnSubmitHelp);
    handlers.onChangeVolume = WhileCurrent(&LobbyOptionState::OnChangeVolume);
    ui->ShowOptionSetting(std::move(handlers), OptionsPlayerPrefs::Language(), std::to_string(PlayerId()),
                          Engine::World::Current()->application.versionName, sound->GetBgmVolume(), sound->GetSeVolume(),
                          sound->GetVoiceVolume(), sound->GetMaxVolume());
}

// Three steps, each started by the end of the one before: hide the window, close the tool box,
// change to the own room. Each looks the state up again, because the lobby may have moved on in
// between.
void LobbyOptionState::OnCancel() {
    LobbyUIManager* ui = LobbyUIManager::Instance();
    if (!ui) return;
    ui->HideOptionSetting([] {
        LobbyOptionState* state = CurrentOptions();
        if (!state) return;
        const auto toMyRoom = [] {
            if (LobbyOptionState* options = CurrentOptions())
                options->owner.ChangeState(LobbyStateMachine::LobbyState::MyRoomSelect);
        };
        state->AnimateToolBox(false, toMyRoom);
    });
}

// The volume is handed on without a range check. Each case touches its own channel: se at 3 calls
// SetSeVolume(3) and UpdateVolumeSe, and leaves bgm and voice alone.
void LobbyOptionState::OnChangeVolume(Type type, int volume) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    switch (type) {
    case Type::bgm:
        sound->SetBgmVolume(volume);
        sound->UpdateVolumeBgm();
        break;
    case Type::se:
        sound->SetSeVolume(volume);
        sound->UpdateVolumeSe();
        break;
    case Type::voice:
        sound->SetVoiceVolume(volume);
        sound->UpdateVolumeVoice();
        break;
    }
}

// Closing undoes both halves of the opening, cover and notice. The close callback fetches the UI
// manager again instead of keeping the pointer from the time of opening.
void LobbyOptionState::OnSubmitNotice(NoticeWindow::NoticeType type) {
    LobbyUIManager* ui = LobbyUIManager::Instance();
    if (!ui) return;
    ui->ShowOptionBackCover();
    ui->ShowNotice(
        true,
        [] {
            if (!CurrentOptions()) return;
            LobbyUIManager* lobbyUI = LobbyUIManager::Instance();
            lobbyUI->HideOptionBackCover();
            lobbyUI->HideNotice({}, true);
        },
        type);
}

void LobbyOptionState::OnSubmitContact() {
    LobbyUIManager* ui = LobbyUIManager::Instance();
    if (!ui) return;
    ui->ShowOptionBackCover();
    ui->ShowContactWindow(
        true,
        [] {
            if (!CurrentOptions()) return;
            LobbyUIManager* lobbyUI = LobbyUIManager::Instance();
            lobbyUI->HideOptionBackCover();
            lobbyUI->HideContactWindow({});
        },
        PlayerId());
}

void LobbyOptionState::OnSubmitHelp() {
    // The help raises the cover itself and lowers it when it closes.
    if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->ShowHelp(true);
}

void LobbyOptionState::OnSubmitLanguage() {
    LobbyUIManager* ui = LobbyUIManager::Instance();
    if (!ui) return;
    ui->ShowOptionBackCover();
    ui->ShowLanguageSetting(WhileCurrent(&LobbyOptionState::OnCancelLanguage), WhileCurrent(&LobbyOptionState::OnSelectLanguage),
                            OptionsPlayerPrefs::Language());
}

void LobbyOptionState::OnCancelLanguage() {
    LobbyUIManager* ui = LobbyUIManager::Instance();
    if (!ui) return;
    ui->HideLanguageSetting({}, true);
    ui->HideOptionBackCover();
}

// With language 1 stored, picking 1 just closes the window, while picking 2 puts 2 in
// targetLanguage and asks first. The stored setting is untouched until the yes, so a no has
// nothing to restore.
void LobbyOptionState::OnSelectLanguage(int language) {
    if (language == OptionsPlayerPrefs::Language()) {
        OnCancelLanguage();
        return;
    }
    targetLanguage = language;
    LobbyUIManager* ui = LobbyUIManager::Instance();
    if (!ui) return;
    ui->HideLanguageSetting({}, false);
    ui->ShowConfirmWindow(true, SystemStringsUtils::GetString(SystemStringsUtils::LOBBY_GO_TO_TITLE_CONFIRM),
                          WhileCurrent(&LobbyOptionState::OnConfirmLanguage), WhileCurrent(&LobbyOptionState::OnRejectLanguage));
}

// The order counts: the new language is stored before the loaded strings are dropped, so the next
// lookup finds it, and the state change comes last because it ends the options as the current
// screen.
void LobbyOptionState::OnConfirmLanguage() {
    if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->HideConfirmWindow();
    OptionsPlayerPrefs::SetLanguage(targetLanguage);
    // Kept at once, not at the next scene change: the title reads it from the store.
    if (Engine::World* world = Engine::World::Current()) world->Store().Flush();
    // The next text lookup reads the new language's table.
    if (MasterLocalizedDataCollection::IsLoaded()) MasterLocalizedDataCollection::Instance()->Destroy();
    owner.ChangeState(LobbyStateMachine::LobbyState::GoToTitle);
}

// Offers the language in use again, not the refused one. targetLanguage keeps the refused value
// until the next different choice overwrites it.
void LobbyOptionState::OnRejectLanguage() {
    LobbyUIManager* ui = LobbyUIManager::Instance();
    if (!ui) return;
    ui->HideConfirmWindow();
    // The cover stays until the language window is cancelled.
    ui->ShowLanguageSetting(WhileCurrent(&LobbyOptionState::OnCancelLanguage), WhileCurrent(&LobbyOptionState::OnSelectLanguage),
                            OptionsPlayerPrefs::Language());
}

} // namespace ZUNT::VR::Morv
