/*
 * Activates the logo object matching the stored language, deactivates the other, and reports back
 * through onShowFinished when the wait is over.
 */
#include "game/foundation/title/TitleLogo.h"

#include <utility>

#include "framework/core/AvailableLanguage.h"
#include "framework/core/OptionsPlayerPrefs.h"

namespace ZUNT::VR::Morv {

void TitleLogo::Show() {
    Owner().SetActive(true);
    const bool japanese = OptionsPlayerPrefs::Language() == static_cast<int>(SystemLanguage::Japanese);
    if (Engine::SceneObject* ja = japaneseTitleLogo.Get()) ja->SetActive(japanese);
    if (Engine::SceneObject* en = englishTitleLogo.Get()) en->SetActive(!japanese);
    StartRoutine(WaitRoutine());
}

Engine::Routine TitleLogo::WaitRoutine() {
    co_await Engine::WaitForSeconds{waitTime};
    // The callback is taken out before it is called, so it runs once and may set a new
    // onShowFinished without losing it.
    Callback callback = std::exchange(onShowFinished, nullptr);
    if (callback) callback();
}

} // namespace ZUNT::VR::Morv
