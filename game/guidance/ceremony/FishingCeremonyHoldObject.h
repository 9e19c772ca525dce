#pragma once

#include <string_view>

#include "framework/core/effect/EffectContainer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// What a player ranked below the podium holds at the award ceremony: a party
/// cracker that its owner fires with the confirm button.
class FishingCeremonyHoldObject : public Engine::Component {
public:
    enum class Type : int { Cracker = 0 };
    static constexpr std::string_view FIRE_EFFECT = "Fire";

    // --- scene data -----------------------------------------------------------
    Engine::Ref<EffectContainer> effectContainer;
    Type type = Type::Cracker;

    /// Plays the "Fire" effect.
    void PlayEffect();
};

} // namespace ZUNT::VR::Morv
