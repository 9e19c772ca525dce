#pragma once

#include "framework/interaction/ui/UICanvasGroup.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class LobbyUIHelpItemWindow;
class LobbyUIHelpContentWindow;

/// The help: a list of titles and, over it, the content of the chosen one.
class LobbyUIHelp : public ZUNT::VR::UICanvasGroup {
public:
    static constexpr std::string_view ITEM_WINDOW_NAME = "Window_Item";
    static constexpr std::string_view CONTENT_WINDOW_NAME = "Window_Content";

    Engine::Ref<LobbyUIHelpItemWindow> itemWindow;
    Engine::Ref<LobbyUIHelpContentWindow> contentWindow;

    /// Finds both windows and fills them; before the lobby UI manager's first frame.
    void Initialize();
    /// The content of that page, as an overlay over the list.
    void ShowContentWindow(int helpId);
    void HideContentWindow();
    /// Leaves the help through the lobby UI manager.
    void Close();

    void OnAnimShowFinished() override;
};

} // namespace ZUNT::VR::Morv
