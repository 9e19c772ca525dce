#pragma once

#include <functional>
#include <string_view>

#include "framework/core/sound/SoundEventContainer.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The ceremony's medal total: the medals the player held before this match,
/// counting up to the new total by one medal every two frames.
class FishingCompetitionPossessionMedal : public Engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr std::string_view PLAY_COUNT_UP_SOUND = "PlayCountUp";
    static constexpr std::string_view STOP_COUNT_UP_SOUND = "StopCountUp";
    /// What the shown count rises by each frame.
    static constexpr float COUNT_UP_STEP = 0.5f;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> numberText;
    Engine::Ref<SoundEventContainer> soundEventContainer;
    /// The pause before the count-up and the pause after it.
    float waitCountUpSeconds = 1.0f;
    float waitLeaveSeconds = 1.0f;

    Callback onFinished;
    int previousMedalCount = 0;
    int currentMedalCount = 0;
    /// The running value of the count-up.
    float showMedalCount = 0.0f;

    void Initialize() { Hide(); }
    /// Shows previous, counts up to current, and calls back once its leave time is over.
    void Show(Callback onFinished, int previousMedalCount, int currentMedalCount);
    void Hide();
    void SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation);

private:
    Engine::Routine CountUpRoutine();
    void ShowNumber(int number);
    void Post(std::string_view name) const;
    void Finish();
};

} // namespace ZUNT::VR::Morv
