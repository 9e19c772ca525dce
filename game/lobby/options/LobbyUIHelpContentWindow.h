#pragma once

#include "framework/interaction/ui/UICanvasWindow.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

class LobbyUIHelp;

/// One help page's title and content ("Window_Content"), shown over the list.
class LobbyUIHelpContentWindow : public ZUNT::VR::UICanvasWindow {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Text> contentText;
    Engine::Ref<Engine::SceneObject> scrollContent;

    Engine::Ref<LobbyUIHelp> help;
    int helpId = 0;

    void Initialize();
    void SetHelpId(int id);
    /// The page's title, and its content followed by one line break.
    void UpdateText();
    void ClearText();

    void OnAnimShowFinished() override;
    /// Back to the list.
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
