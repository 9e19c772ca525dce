#pragma once

#include <memory>
#include <vector>

#include "framework/interaction/ui/UICanvasWindow.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

class LobbyUIHelp;
class LobbyUIHelpItemGrid;
struct MasterHelp;

/// The help's list of titles ("Window_Item"): one button per help page of the master data.
class LobbyUIHelpItemWindow : public ZUNT::VR::UICanvasWindow {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<LobbyUIHelpItemGrid> itemGrid;
    Engine::Ref<Engine::SceneObject> scrollContent;

    Engine::Ref<LobbyUIHelp> help;
    std::vector<std::shared_ptr<const MasterHelp>> helpList;

    /// Every help page in table order, a button each; the list hidden until the window has shown.
    void Initialize();
    /// Opens the content of that page over the list.
    void OnHelpItemButtonPressed(int index);
    void ShowScrollContent();

    void OnAnimShowFinished() override;
    /// Back out of the help: the list hidden, the help closed.
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
