#pragma once

#include <functional>
#include <map>
#include <vector>

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/RotationTweener.h"
#include "framework/core/tween/ScaleTweener.h"
#include "game/foundation/PlayerLevelUtils.h"
#include "game/foundation/records/FishInfo.h"
#include "game/lobby/results/LobbyResultParts.h"
#include "platform/animation/Animator.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The cooler-box tally, the first result screen: the box opens, and the
/// catches come out of it one by one, each with its new label, its stars and
/// its points, while the fishing-point counter counts up. A confirm press
/// shortens the waits of the fish being shown and ends its hold.
class LobbyFishingResultAccounting : public Engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr int MAX_FISHING_POINT = 9999999;
    static constexpr std::string_view ANCHOR_NAME = "DictionaryAnchor";

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::Transform> fishAppearancePoint;
    Engine::Ref<Engine::SceneObject> addPointObject;
    Engine::Ref<Engine::UI::Text> addPointText;
    Engine::Ref<Engine::UI::Text> currentPointText;
    Engine::Ref<EffectContainer> effectContainer;
    Engine::Ref<Engine::Animator> coolerBoxAnimator;
    /// Optional.
    Engine::Ref<RotationTweener> fishModelRotationTweener;
    Engine::Ref<ScaleTweener> fishModelScaleTweener;
    Engine::Ref<SoundEventContainer> soundEventContainer;
    float fishShowSeconds = 1.0f;
    float newLabelShowSeconds = 1.0f;
    float starShowSeconds = 1.0f;
    float pointShowSeconds = 1.0f;
    float fishHideSeconds = 1.0f;
    float showFishFinishWaitSeconds = 3.0f;

    // --- state ----------------------------------------------------------------
    Callback onFinish;
    int currentPoint = 0;
    /// One model per species, made by SetData and kept (inactive) for the visit.
    std::map<int, Engine::Ref<Engine::SceneObject>> fishModelDictionary;
    std::vector<FishInfo> fishInfoList;
    std::vector<FishingResultNewFishInfo> fishingResultNewFishInfoList;
    bool isSkipAnimation = false;
    LobbyResultHold hold;

    /// Hides the screen; the lobby UI manager calls it when it is created.
    void Initialize();
    /// The counter at fishingPoint and a model for every species of the catches.
    void SetData(int fishingPoint, const std::vector<FishInfo>& fishInfos,
                 const std::vector<FishingResultNewFishInfo>& resultInfos);
    /// Shows the screen and opens the cooler box; the fish come out once it is open.
    void Show(Callback finish);
    void Hide();
    /// The box's opening has ended (its animator state behaviour calls this).
    void OnOpendCoolerBox();

    void OnFinishedFishModelRotateAnimation() {}
    void OnFinishedFishModelShowScaleAnimation() {}
    void OnFinishedFishModelHideScaleAnimation() {}

protected:
    void Tick() override;

private:
    Engine::Routine ShowFishRoutine();
    Engine::Routine AnimationRoutine(FishInfo fishInfo, Engine::Ref<Engine::SceneObject> model, FishingResultNewFishInfo info);
    /// Waits the seconds unless a confirm press has asked to skip.
    Engine::Routine WaitUnlessSkipped(float seconds);
    void ShowCurrentPoint();

    const int OPEN_TRIGGER_HASH = Engine::Animator::StringToHash("openTrigger");
    const int IDLE_HASH = Engine::Animator::StringToHash("Idle");
};

/// On the cooler box's opening state: tells the tally screen when the box is open.
class LobbyFishingResultCoolerBoxStateMachineBehaviour : public Engine::StateMachineBehaviour {
public:
    Engine::Ref<LobbyFishingResultAccounting> lobbyFishingResultAccounting;

    void Register(LobbyFishingResultAccounting* accounting) { lobbyFishingResultAccounting = accounting; }
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace ZUNT::VR::Morv
