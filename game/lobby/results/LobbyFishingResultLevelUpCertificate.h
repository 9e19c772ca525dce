#pragma once

#include <functional>
#include <string>

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/ScaleTweener.h"
#include "game/lobby/results/LobbyResultParts.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The certificate of a level-up: the new level's name and the grade total.
/// It grows in, is held a few seconds (or until a confirm press), then calls back.
class LobbyFishingResultLevelUpCertificate : public Engine::Component {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<ScaleTweener> certificateScaleTweener;
    Engine::Ref<EffectContainer> commonEffectContainer;
    Engine::Ref<EffectContainer> effectContainer;
    Engine::Ref<SoundEventContainer> soundEventContainer;
    Engine::Ref<Engine::UI::Text> levelNameText;
    Engine::Ref<Engine::UI::Text> gradeCountText;
    float showFishFinishWaitSeconds = 3.0f;

    // --- state ----------------------------------------------------------------
    Callback onFinish;
    LobbyResultHold hold;

    /// Hides it; the lobby UI manager calls it when it is created.
    void Initialize() { Hide(); }
    /// The texts first, then the certificate grows in; the hold starts once it has.
    void Show(Callback finish, const std::string& levelName, int gradeCount);
    void Hide() { Owner().SetActive(false); }
    /// The end of the certificate's growth.
    void OnShowCertificate();

protected:
    void Tick() override;

private:
    Engine::Routine AnimationRoutine();
};

} // namespace ZUNT::VR::Morv
