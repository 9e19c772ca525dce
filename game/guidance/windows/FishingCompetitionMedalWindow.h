#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/ScaleTweener.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

/// The ceremony's medal panel: a present box (in the place's colours for the
/// podium) opens, the number of medals won rises out of it in figure models,
/// stays a moment and sinks back as the box closes.
class FishingCompetitionMedalWindow : public Engine::Component {
public:
    static constexpr std::string_view CAN_CLOSE_TRIGGER = "canClose";
    /// The animator-parameter hash of the close trigger.
    static int CanCloseHash();
    static constexpr std::string_view MEDAL_SPLASH_EFFECT_FORMAT = "MedalSplash{0:D2}";
    static constexpr std::string_view GET_LABEL_EFFECT = "GetLabel";
    static constexpr std::string_view BOX_OPEN_SOUND = "BoxOpen";
    static constexpr std::string_view COIN_SHOW_SOUND = "CoinShow";
    /// The places whose box wears a texture of its own.
    static constexpr int TEXTURED_BOX_RANKS = 3;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<EffectContainer> effectContainer;
    Engine::Ref<Engine::Animator> presentBoxAnimator;
    Engine::Ref<Engine::SceneObject> presentBoxBaseObject;
    Engine::Ref<Engine::SceneObject> presentBoxLidObject;
    /// The digit slots of the medal count, index 0 the ones.
    std::vector<Engine::Ref<Engine::Transform>> medalCountDigitList;
    Engine::Ref<Engine::SceneObject> medalCountObject;
    Engine::Ref<ScaleTweener> caughtMedalScaleTweener;
    /// How long the grown medal count stays before the box closes.
    float showMedalSeconds = 3.0f;
    Engine::Ref<SoundEventContainer> soundEventContainer;

    /// The values of the last showing.
    int medalCount = 0;
    int rank = 0;

    void Initialize() { Hide(); }
    /// Shows the box for the place; it opens by itself.
    void Show(int rank, int medalCount);
    void Hide();
    void SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation);

    /// The box stands open: the figures of the medal count grow out of it.
    void OnFinishPresentBoxOpen();
    /// The medal count has grown: after showMedalSeconds the box closes.
    void OnFinishShowMedal();

private:
    Engine::Routine CloseRoutine();
    void Post(std::string_view name) const;
    void PlayEffect(const std::string& name) const;
};

} // namespace ZUNT::VR::Morv
