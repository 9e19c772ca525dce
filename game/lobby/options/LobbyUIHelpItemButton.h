#pragma once

#include "game/foundation/ui/UICanvasGridButton.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

struct MasterHelp;

/// One title of the help list; its label is the child "LabelTTF_Title".
class LobbyUIHelpItemButton : public UICanvasGridButton {
public:
    static constexpr std::string_view TITLE_LABEL_NAME = "LabelTTF_Title";

    Engine::Ref<Engine::UI::Text> titleText;

    /// The grid's set-up; the button stays hidden until it has a help page.
    void Setup(UICanvasGrid* owner, int index) override;
    void SetHelp(const MasterHelp& help);

protected:
    void OnCreate() override;

private:
    void FindTitleText();
};

} // namespace ZUNT::VR::Morv
