#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DGroup.h"
#include "game/foundation/ui/NoticeWindow.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// The lobby's window around a notice (licence, terms of service, privacy
/// policy, credits), opened from the options; cancel closes it.
class LobbyNotice : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<NoticeWindow> noticeWindow;

    Callback onCancel;

    /// Hides the window; the lobby UI manager calls it when it is created.
    void Initialize();
    /// Keeps the cancel action and puts the notice on page 0 of that type.
    void SetData(Callback cancel, NoticeWindow::NoticeType noticeType);
    /// The group's show, then the notice's (its text at the top).
    void Show() override;
    /// The group's cancel sound, "PlayCancel", then the cancel action, once.
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
