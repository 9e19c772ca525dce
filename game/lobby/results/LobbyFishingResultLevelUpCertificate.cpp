/*
 * Shows the certificate, holds it and then reports back. Show starts the sound and effects, fills
 * the texts and plays the growth tween; the tween's end calls OnShowCertificate, which starts the
 * routine. That routine starts the hold, which Tick advances, and stops what Show started before
 * it runs the callback.
 */
#include "game/lobby/results/LobbyFishingResultLevelUpCertificate.h"

#include "platform/engine/World.h"
#include <utility>

namespace ZUNT::VR::Morv {

namespace Parts = LobbyResultParts;

void LobbyFishingResultLevelUpCertificate::Show(Callback finish, const std::string& levelName, int gradeCount) {
    Parts::PlayEffect(commonEffectContainer.Get(), "Confetti");
    Owner().SetActive(true);
    onFinish = std::move(finish);
    Parts::Post(soundEventContainer.Get(), "PlayLevelUpAchevement");
    Parts::PlayEffect(effectContainer.Get(), "LevelUpLabel");
    if (Engine::UI::Text* text = levelNameText.Get()) text->text = levelName;
    if (Engine::UI::Text* text = gradeCountText.Get()) text->text = std::to_string(gradeCount);
    ScaleTweener* grow = certificateScaleTweener.Get();
    // With no tweener there is no end of growth to wait for, so the hold routine starts at once;
    // otherwise the callback would never come.
    if (!grow) {
        OnShowCertificate();
        return;
    }
    grow->PlayForward([self = Engine::Ref(this)] {
        if (self) self->OnShowCertificate();
    });
}

void LobbyFishingResultLevelUpCertificate::OnShowCertificate() { StartRoutine(AnimationRoutine()); }

Engine::Routine LobbyFishingResultLevelUpCertificate::AnimationRoutine() {
    co_await Engine::NextFrame();
    hold.Start();
    co_await Engine::WaitWhile{[this] { return hold.isWaitFnishShow; }};
    Parts::StopEffect(effectContainer.Get(), "LevelUpLabel", true);
    Parts::StopEffect(commonEffectContainer.Get(), "Confetti", false);
    Parts::Post(soundEventContainer.Get(), "StopLevelUpAchevement");
    // The callback is moved out of onFinish first, so a new Show made from inside it keeps its own
    // callback.
    if (Callback finish = std::exchange(onFinish, nullptr)) finish();
}

void LobbyFishingResultLevelUpCertificate::Tick() {
    hold.Tick(GetWorld().time.deltaTime, Parts::ConfirmPressedThisFrame(), showFishFinishWaitSeconds);
}

} // namespace ZUNT::VR::Morv
