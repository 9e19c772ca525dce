/*
 * Runs a displayed number from an old total up to a new one and then reports back. Show stores
 * both totals and the callback and starts CountUpRoutine, which redraws the number frame by frame
 * between a start and a stop sound and ends in Finish. The end of the count does not deactivate
 * the object; that takes a call to Hide.
 */
#include "game/guidance/windows/FishingCompetitionPossessionMedal.h"

#include <cmath>
#include <string>

#include "framework/core/sound/SoundEvent.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

void FishingCompetitionPossessionMedal::Show(Callback callback, int previous, int current) {
    Owner().SetActive(true);
    onFinished = std::move(callback);
    previousMedalCount = previous;
    currentMedalCount = current;
    showMedalCount = static_cast<float>(previous);
    ShowNumber(previous);
    // Started last, because the routine takes no arguments and reads the totals from the fields
    // set above.
    StartRoutine(CountUpRoutine());
}

Engine::Routine FishingCompetitionPossessionMedal::CountUpRoutine() {
    // Without a gain there is no count-up and no sound: the number from Show stays for the leave
    // time only.
    if (previousMedalCount >= currentMedalCount) {
        co_await Engine::WaitForSeconds{waitLeaveSeconds};
        Finish();
        co_return;
    }
    co_await Engine::WaitForSeconds{waitCountUpSeconds};
    Post(PLAY_COUNT_UP_SOUND);
    const float target = static_cast<float>(currentMedalCount);
    while (showMedalCount < target) {
        showMedalCount += COUNT_UP_STEP;
        // From 3 to 5 the value runs 3.5, 4, 4.5, 5 and the text reads 3, 4, 4, 5; the minimum
        // keeps a step from showing more than the target.
        ShowNumber(static_cast<int>(std::floor(std::min(showMedalCount, target))));
        co_await Engine::NextFrame();
    }
    ShowNumber(currentMedalCount);
    Post(STOP_COUNT_UP_SOUND);
    co_await Engine::WaitForSeconds{waitLeaveSeconds};
    Finish();
}

void FishingCompetitionPossessionMedal::Finish() {
    // Cleared before it runs: the callback may show the window again.
    Callback callback = std::move(onFinished);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    onFinished = nullptr;
    if (callback) callback();
}

void FishingCompetitionPossessionMedal::Hide() { Owner().SetActive(false); }

void FishingCompetitionPossessionMedal::SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
}

void FishingCompetitionPossessionMedal::ShowNumber(int number) {
    if (Engine::UI::Text* text = numberText.Get()) text->text = std::to_string(number);
}

void FishingCompetitionPossessionMedal::Post(std::string_view name) const {
    if (SoundEventContainer* sounds = soundEventContainer.Get())
        if (SoundEvent* sound = (*sounds)[name]) sound->PostEvent();
}

} // namespace ZUNT::VR::Morv
