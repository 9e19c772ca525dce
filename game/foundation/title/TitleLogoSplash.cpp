/*
 * Activates the panel and reports back after the wait.
 */
#include "game/foundation/title/TitleLogoSplash.h"

#include <utility>

namespace ZUNT::VR::Morv {

void TitleLogoSplash::Show() {
    Owner().SetActive(true);
    StartRoutine(WaitRoutine());
}

Engine::Routine TitleLogoSplash::WaitRoutine() {
    co_await Engine::WaitForSeconds{waitTime};
    // Emptied before the call, so a callback set from inside it is kept.
    Callback callback = std::exchange(onShowFinished, nullptr);
    if (callback) callback();
}

} // namespace ZUNT::VR::Morv
