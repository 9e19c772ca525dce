#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/effect/EffectComponent.h"
#include "framework/core/effect/EffectParams.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

/// The text of an animation event cut at every comma, each piece trimmed of
/// white space at both ends (empty pieces kept).
std::vector<std::string> SplitAnimationEventText(std::string_view text);

/// The named effects of one object (its root object): made once, on
/// creation, from a list of effect descriptions, then played and stopped by
/// name from code or from animation events ("Play<name>", "Stop<name>",
/// "CE<event>" for a custom event sent to the root object).
///
/// Scene data is read on creation, so a builder fills it while the object
/// is still inactive.
class EffectContainer : public Engine::Component {
public:
    static constexpr std::string_view ANIMATION_EVENT_PLAY_PREFIX = "Play";
    static constexpr std::string_view ANIMATION_EVENT_STOP_PREFIX = "Stop";
    static constexpr std::string_view ANIMATION_EVENT_CUSTOM_EVENT_PREFIX = "CE";
    /// The entry point animation clips call on the container's own object.
    static constexpr std::string_view METHOD_NAME = "EffectAnimationEvent";

    // --- scene data -----------------------------------------------------------
    /// Whose effects these are: they are placed relative to it, and custom events go to it.
    Engine::Ref<Engine::SceneObject> rootObject;
    std::vector<EffectParams> effectList;

    /// The effect of that name, or null with an error.
    EffectComponent* operator[](std::string_view name) const;
    /// An effect of that name exists; false when the container was never set up.
    bool HasEffect(std::string_view name) const;
    /// As above, and hands the effect out when it exists (null otherwise).
    bool HasEffect(std::string_view name, EffectComponent*& ef) const;
    /// StopEffect on every effect, in the order they were added.
    void StopAll();
    void StopAllImmediately(bool ignoreCallbacks);
    /// Handles each comma-separated piece: "Play"/"Stop" plus an effect's name,
    /// or "CE" plus a custom event for the root object.
    void EffectAnimationEvent(std::string_view eventName);

    /// The container was set up (it has a root object).
    bool IsSetUp() const { return setUp; }
    /// The effects by name, in the order they were added.
    const std::vector<std::pair<std::string, Engine::Ref<EffectComponent>>>& Effects() const { return effectDic; }

protected:
    void OnCreate() override;

private:
    /// The live effect of that name, without logging.
    EffectComponent* Find(std::string_view name) const;
    std::string RootName() const;

    /// Every name defined once, with the effect it made (null when it made none,
    /// so that lookups never hand out an unusable effect).
    std::vector<std::pair<std::string, Engine::Ref<EffectComponent>>> effectDic;
    bool setUp = false;
};

} // namespace ZUNT::VR
