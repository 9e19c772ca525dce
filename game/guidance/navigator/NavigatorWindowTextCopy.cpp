/*
 * Copies baseText's string into text on each tick, when both references are set.
 */
#include "game/guidance/navigator/NavigatorWindowTextCopy.h"

namespace ZUNT::VR::Morv {

void NavigatorWindowTextCopy::Tick() {
    const Engine::UI::Text* from = baseText.Get();
    Engine::UI::Text* to = text.Get();
    if (from && to) to->text = from->text;
}

} // namespace ZUNT::VR::Morv
