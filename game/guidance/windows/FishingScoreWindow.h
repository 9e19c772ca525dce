#pragma once

#include <string>
#include <string_view>

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The ceremony's first panel: the local player's place and score under the
/// event's name, with the place's merit effect, a jingle, and the audience's
/// cheer for the podium places.
class FishingScoreWindow : public Engine::Component {
public:
    /// The merit effect of a place, the place in two digits.
    static constexpr std::string_view MERIT_EFFECT_FORMAT = "Merit{0:D2}";
    static constexpr std::string_view POP_SOUND = "Pop";
    static constexpr std::string_view JINGLE_SOUND = "Jingle";
    static constexpr std::string_view AUDIENCE_SOUND = "Audience";
    /// The audience cheers for this place and better.
    static constexpr int AUDIENCE_RANK = 3;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> rankText;
    Engine::Ref<Engine::UI::Text> scoreText;
    Engine::Ref<Engine::UI::Text> scoreUnitText;
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<EffectContainer> effectContainer;
    Engine::Ref<SoundEventContainer> soundEventContainer;

    /// The rank last shown; 0 before the first showing.
    int rank = 0;

    void Initialize() { Hide(); }
    void Show(int rank, bool isPointScore, const std::string& title);
    void SetScore(int score);
    void SetScore(float score);
    /// Stops the shown rank's merit effect at once and deactivates.
    void Hide();
    void SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation);

    static std::string MeritEffectName(int rank);

private:
    void Post(std::string_view name) const;
};

} // namespace ZUNT::VR::Morv
