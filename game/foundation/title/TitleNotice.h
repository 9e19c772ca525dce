#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DGroup.h"
#include "game/foundation/ui/NoticeWindow.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// The window around the notice of the terms of service or the privacy
/// policy, opened over the agreement window; the cancel button closes it.
class TitleNotice : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<NoticeWindow> noticeWindow;

    Callback onCancel;

    /// Keeps the cancel action and puts the window on page 0 of that notice.
    void SetData(Callback cancel, NoticeWindow::NoticeType noticeType);
    /// The group's show, then the notice's (the text at its top).
    void Show() override;
    /// The group's cancel sound, then the cancel action.
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
