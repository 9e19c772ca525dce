#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The text panel inside the guide's speech balloon.
class NavigatorPanel : public Engine::Component {
public:
    inline static const Engine::Color NORMAL_MESSAGE_TEXT_COLOR{0.0f, 0.0f, 0.0f, 1.0f};
    inline static const Engine::Color IMPORTANT_MESSAGE_TEXT_COLOR{0.0235f, 0.5098f, 0.749f, 1.0f};

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> text;
    /// The panel's picture; optional.
    Engine::Ref<Engine::Renderer> imageRenderer;

    /// A renderer on the panel's own object, found at the first frame.
    Engine::Ref<Engine::Renderer> targetRenderer;

    /// Activates the panel and enables its picture.
    void Show();
    /// Deactivates the panel and disables its picture.
    void Hidden();
    void SetNormalMessage(const std::string& message);
    void SetImportantMessage(const std::string& message);
    /// Empty text; the colour stays.
    void ClearMessage();
    /// The material colour of the panel's renderers, each when present.
    void ChangeColor(const Engine::Color& color);
    void Reset() {}
    void Read() {}

protected:
    void OnFirstFrame() override;

private:
    void SetMessage(const Engine::Color& color, const std::string& message);
};

} // namespace ZUNT::VR::Morv
