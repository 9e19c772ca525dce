#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/effect/EffectComponent.h"
#include "game/foundation/room/NetworkedEffectParams.h"
#include "game/foundation/room/NetworkedObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// The named effects of a networked object, played and stopped by name on the
/// copies each effect names (NetworkedEffectParams::synchronousTargets). The
/// owner decides and sends "RPC_PlayEffect", "RPC_StopEffect" or
/// "RPC_StopImmediatelyEffect" with the effect's name; every copy that
/// receives one checks the targets again and acts on its own effect.
/// Animation events play and stop effects locally, without the network.
///
/// Scene data is read on creation, so a builder fills it while the object is
/// still inactive (or adds the container last).
class NetworkedEffectContainer : public NetworkedObject {
public:
    using SynchronousTargets = NetworkedEffectParams::SynchronousTargets;

    static constexpr std::string_view ANIMATION_EVENT_PLAY_PREFIX = "Play";
    static constexpr std::string_view ANIMATION_EVENT_STOP_PREFIX = "Stop";
    static constexpr std::string_view ANIMATION_EVENT_CUSTOM_EVENT_PREFIX = "CE";
    /// The entry point animation clips call on the container's own object.
    static constexpr std::string_view METHOD_NAME = "EffectAnimationEvent";
    static constexpr std::string_view RPC_PLAY_EFFECT = "RPC_PlayEffect";
    static constexpr std::string_view RPC_STOP_EFFECT = "RPC_StopEffect";
    static constexpr std::string_view RPC_STOP_IMMEDIATELY_EFFECT = "RPC_StopImmediatelyEffect";

    // --- scene data -----------------------------------------------------------------------
    /// Whose effects these are; custom animation events go to it.
    Engine::Ref<Engine::SceneObject> rootObject;
    std::vector<NetworkedEffectParams> effectList;

    /// The effect of that name, or null with an error.
    ZUNT::VR::EffectComponent* operator[](std::string_view name) const;
    bool HasEffect(std::string_view name) const;
    bool HasEffect(std::string_view name, ZUNT::VR::EffectComponent*& ef) const;
    /// Self for a name it does not know.
    SynchronousTargets GetSynchronousTargets(std::string_view effectName) const;

    /// Owner only: stores onFinished under the name when given (replacing an
    /// earlier one), then sends the play request.
    void PlayEffect(std::string_view effectName, ZUNT::VR::EffectCallback onFinished = {});
    /// Owner only.
    void StopEffect(std::string_view effectName);
    void StopEffectImmediately(std::string_view effectName);
    /// Owner only: the call to Others for an Others effect, else to All.
    void SendEvent(std::string_view methodName, std::string_view effectName, SynchronousTargets targets);

    // --- the remote-call handlers ----------------------------------------------------------
    void RPC_PlayEffect(std::string_view effectName);
    void RPC_StopEffect(std::string_view effectName);
    void RPC_StopImmediatelyEffect(std::string_view effectName);

    // --- local ------------------------------------------------------------------------------
    void StopAll();
    /// Stops at once every effect whose instance still exists.
    void StopAllImmediately(bool ignoreCallbacks);
    /// Comma-separated tokens: "Play"/"Stop" and an effect's name, or "CE" and a custom message.
    void EffectAnimationEvent(std::string_view eventName);

    /// Whether a finished callback is stored under the name.
    bool HasFinishedCallback(std::string_view effectName) const { return playOnFinishedDic.count(std::string(effectName)) > 0; }

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    ZUNT::VR::EffectComponent* Find(std::string_view name) const;
    std::string RootName() const;
    /// This copy acts on a request for an effect with those targets.
    bool ActsOn(SynchronousTargets targets) const { return targets != SynchronousTargets::Self || IsMine(); }

    std::vector<std::pair<std::string, Engine::Ref<ZUNT::VR::EffectComponent>>> effectDic;
    std::map<std::string, ZUNT::VR::EffectCallback, std::less<>> playOnFinishedDic;
    std::map<std::string, SynchronousTargets, std::less<>> effectTargetDic;
};

} // namespace ZUNT::VR::Morv
