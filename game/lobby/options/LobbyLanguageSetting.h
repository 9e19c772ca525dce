#pragma once

#include <functional>
#include <vector>

#include "framework/interaction/ui/UI3DGroup.h"
#include "game/lobby/options/LobbyLanguageButton.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// The language window over the options: one button per offered language,
/// the one in use marked; cancel closes it.
class LobbyLanguageSetting : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;
    using LanguageCallback = LobbyLanguageButton::LanguageCallback;

    // --- scene data -------------------------------------------------------------
    std::vector<Engine::Ref<LobbyLanguageButton>> languageButtonList;

    Callback onCancel;
    LanguageCallback onSubmitLanguage;

    /// Keeps the callbacks and marks the button of the language in use.
    void SetData(Callback cancel, LanguageCallback submitLanguage, int language);
    /// A language button was pressed.
    void OnSubmitLanguage(int language);
    /// The group's cancel sound, then the cancel action.
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
