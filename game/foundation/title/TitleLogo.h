#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// The title logo: the Japanese one for a Japanese player, the English one for
/// everyone else, shown for waitTime seconds of game time before it calls back.
/// It stays up after that.
class TitleLogo : public Engine::Component {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::SceneObject> englishTitleLogo;
    Engine::Ref<Engine::SceneObject> japaneseTitleLogo;
    float waitTime = 8.0f;

    Callback onShowFinished;

    void Initialize() { Owner().SetActive(false); }
    /// Shows the logo of the stored language and starts its wait.
    void Show();
    void Hide() { Owner().SetActive(false); }

private:
    Engine::Routine WaitRoutine();
};

} // namespace ZUNT::VR::Morv
