#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DButton.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR::Morv {

/// One language of the language window: pressing it offers its language.
class LobbyLanguageButton : public ZUNT::VR::UI3DButton {
public:
    using LanguageCallback = std::function<void(int language)>;

    // --- scene data -------------------------------------------------------------
    /// The system-language value it stands for.
    int language = 0;
    Engine::Ref<Engine::UI::Image> buttonBackground;
    Engine::Color selectedColor{1.0f, 0.8f, 0.2f, 1.0f};
    Engine::Color deselectedColor{1.0f, 1.0f, 1.0f, 1.0f};

    LanguageCallback onSubmitLanguage;

    int Language() const { return language; }
    void SetData(LanguageCallback submit) { onSubmitLanguage = std::move(submit); }
    /// Marks it as the language in use, or not.
    void SelectLanguage();
    void DeselectLanguage();

    /// The button's own submit, then its language is offered.
    void OnSubmit(Engine::UI::BaseEventData& eventData) override;
};

} // namespace ZUNT::VR::Morv
