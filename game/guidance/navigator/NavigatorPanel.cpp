/*
 * Shows, hides, fills and tints the text panel in the guide's balloon. Both message setters go
 * through SetMessage, which writes colour and text together, so the colour of an important line
 * cannot linger on a normal one. Without a text label the message calls do nothing.
 */
#include "game/guidance/navigator/NavigatorPanel.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

// Until this has run targetRenderer is empty, so an earlier ChangeColor tints only the picture.
void NavigatorPanel::OnFirstFrame() { targetRenderer = GetComponent<Engine::Renderer>(); }

void NavigatorPanel::Show() {
    Owner().SetActive(true);
    if (Engine::Renderer* image = imageRenderer.Get()) image->SetEnabled(true);
}

void NavigatorPanel::Hidden() {
    Owner().SetActive(false);
    if (Engine::Renderer* image = imageRenderer.Get()) image->SetEnabled(false);
}

void NavigatorPanel::SetMessage(const Engine::Color& color, const std::string& message) {
    Engine::UI::Text* label = text.Get();
    if (!label) return;
    label->color = color;
    label->text = message;
}

void NavigatorPanel::SetNormalMessage(const std::string& message) { SetMessage(NORMAL_MESSAGE_TEXT_COLOR, message); }

void NavigatorPanel::SetImportantMessage(const std::string& message) { SetMessage(IMPORTANT_MESSAGE_TEXT_COLOR, message); }

void NavigatorPanel::ClearMessage() {
    if (Engine::UI::Text* label = text.Get()) label->text.clear();
}

void NavigatorPanel::ChangeColor(const Engine::Color& color) {
    for (Engine::Renderer* renderer : {targetRenderer.Get(), imageRenderer.Get()}) {
        if (!renderer) continue;
        if (auto material = renderer->GetMaterial()) material->SetColor("_Color", color);
    }
}

} // namespace ZUNT::VR::Morv
