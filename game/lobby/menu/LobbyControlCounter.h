#pragma once

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/PositionTweener.h"
#include "framework/core/tween/ScaleTweener.h"
#include "game/lobby/menu/LobbyCounter.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

class LobbyMap;

/// The fishing counter: a globe hologram behind a shutter. The shutter opens
/// once the counter has turned to the front and closes before it turns away
/// (closing takes half the time of opening); the globe grows in when the
/// counter's window asks for it.
class LobbyControlCounter : public LobbyCounter {
public:
    // --- scene data -------------------------------------------------------------
    Engine::Ref<PositionTweener> shutterTweener;
    Engine::Ref<Engine::SceneObject> wall;
    Engine::Ref<Engine::Transform> mapTransform;
    Engine::Ref<Engine::Transform> mapPosition;
    Engine::Ref<EffectContainer> effectcontainer;
    Engine::Ref<LobbyMap> lobbyMap;
    Engine::Ref<SoundEventContainer> soundEventContainer;
    Engine::Ref<ScaleTweener> mapShowScaleTweener;

    // --- state ------------------------------------------------------------------
    Engine::Vector3 shutterOrigFromPosition{0.0f};
    Engine::Vector3 shutterOrigToPosition{0.0f};
    float shutterDurationSecs = 0.0f;
    bool isShownMap = false;

    bool IsShownMap() const { return isShownMap; }

    /// The hologram lights and the globe grows in; the shutter opens unless the table is turning.
    void ShowMap();
    /// From wherever the shutter stands, in the time its remaining travel takes.
    void OpenShutter(Callback onFinished);
    /// Back down, at twice the opening speed.
    void CloseShutter(Callback onFinished);
    /// The shutter animator's state ends; nothing more to do.
    void FinishShutterAnimation() {}

    void PrepareExit(Callback onFinish) override { CloseShutter(std::move(onFinish)); }
    void OnStartEnterAnimation() override;
    void OnFinishEnterAnimation() override { OpenShutter({}); }
    void OnStartExitAnimation() override;

protected:
    void OnFirstFrame() override;
    void OnActivated() override;

private:
    /// Where the shutter stands, in the space its tweener moves it in.
    Engine::Vector3 ShutterPosition() const;
    bool ShutterAt(const Engine::Vector3& position) const;
};

/// Tells the fishing counter when its shutter's animator state ends.
class LobbyControlCounterStateMachineBehaviour : public Engine::StateMachineBehaviour {
public:
    Engine::Ref<LobbyControlCounter> owner;

    void Register(LobbyControlCounter* counter) { owner = counter; }
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace ZUNT::VR::Morv
