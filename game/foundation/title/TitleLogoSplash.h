#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// The splash panel shown before the title logo, for waitTime seconds of game time.
class TitleLogoSplash : public Engine::Component {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    float waitTime = 10.0f;

    /// Called once the splash has been up for waitTime; none by default.
    Callback onShowFinished;

    /// Hides the panel.
    void Initialize() { Owner().SetActive(false); }
    /// Shows the panel and starts its wait.
    void Show();
    void Hide() { Owner().SetActive(false); }

private:
    Engine::Routine WaitRoutine();
};

} // namespace ZUNT::VR::Morv
