/*
 * Animates the dots after a message by rewriting the label's text each time an interval of
 * unscaled time has passed. The message is read from the label once and kept, because the label
 * afterwards also holds dots and color tags.
 */
#include "game/foundation/scene/LoadingDisplay2DTextAnim.h"

#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {
constexpr std::string_view HIDE_TAG = "<color=#00000000>";
constexpr std::string_view CLOSE_TAG = "</color>";
constexpr int MAX_DOTS = 3;
} // namespace

void LoadingDisplay2DTextAnim::OnCreate() { text = GetComponent<Engine::UI::Text>(); }

void LoadingDisplay2DTextAnim::OnActivated() { ResetToBeginning(); }

void LoadingDisplay2DTextAnim::ResetToBeginning() {
    frame = 0;
    secs = 0.0f;
    if (Engine::UI::Text* label = text.Get(); label && !baseMessage.empty()) label->text = baseMessage + std::string(ELLIPSES);
}

void LoadingDisplay2DTextAnim::Tick() {
    Engine::UI::Text* label = text.Get();
    if (!label) return;
    if (baseMessage.empty()) {
        baseMessage = label->text;
        if (baseMessage.empty()) return;
    }
    secs += GetWorld().time.unscaledDeltaTime;
    if (secs < ellipsisIntervalSecs) return;
    secs = 0.0f;

    // The first `frame` dots drawn as they are, the rest transparent.
    std::string dots = std::string(ELLIPSES) + std::string(CLOSE_TAG);
    // With frame 1 the opening tag lands after the first dot and hides the other two; with 3 it
    // encloses nothing, so all three show.
    dots.insert(static_cast<size_t>(frame), HIDE_TAG);
    label->text = baseMessage + dots;
    if (++frame > MAX_DOTS) frame = 0;
}

} // namespace ZUNT::VR::Morv
