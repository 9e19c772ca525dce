#pragma once

#include <functional>

#include "game/foundation/ui/NoticeWindow.h"
#include "game/lobby/LobbyState.h"
#include "game/lobby/options/LobbyVolumeSetting.h"

namespace ZUNT::VR::Morv {

class LobbyToolBox;

/// The options, opened from the own room: the tool box opens, then the
/// options window. Volumes are stored and heard at every step; the notices,
/// the contact window and the help open over it; a new language, once
/// confirmed, is stored and the player goes back to the title, where every
/// text is read again in it. Closing the window closes the tool box and
/// returns to the own room.
class LobbyOptionState : public LobbyState {
public:
    using Callback = std::function<void()>;
    /// Opens or closes the own room's tool box, then calls back.
    using ToolBoxAnimation = std::function<void(Callback onFinished)>;

    using LobbyState::LobbyState;

    void Enter() override;

    /// The language waiting for the player's yes.
    int targetLanguage = 0;

    /// Open or close the tool box in place of the own room counter's (the lobby's own); a lobby
    /// without a tool box opens and closes the options without one.
    ToolBoxAnimation openToolBox;
    ToolBoxAnimation closeToolBox;

    // --- the options window's handlers ------------------------------------------
    void OnCancel();
    void OnChangeVolume(LobbyVolumeSetting::VolumeSettingType type, int volume);
    void OnSubmitNotice(NoticeWindow::NoticeType type);
    void OnSubmitContact();
    void OnSubmitHelp();
    void OnSubmitLanguage();

    // --- the language window and its question -------------------------------------
    void OnCancelLanguage();
    void OnSelectLanguage(int language);
    void OnConfirmLanguage();
    void OnRejectLanguage();

private:
    /// The own room counter's tool box; null when the lobby has none.
    LobbyToolBox* ToolBox() const;
    void AnimateToolBox(bool open, Callback onFinished);
    /// The tool box is open: the guide speaks and the window shows.
    void OnOpenToolBox();
    /// A handler of this state that runs only while the options are the current screen.
    template <class... Args>
    static std::function<void(Args...)> WhileCurrent(void (LobbyOptionState::*handler)(Args...));
};

} // namespace ZUNT::VR::Morv
