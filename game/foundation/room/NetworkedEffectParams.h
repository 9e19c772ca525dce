#pragma once

#include "framework/core/effect/EffectParams.h"

namespace ZUNT::VR::Morv {

/// One networked effect description: the effect, and which copies show it.
struct NetworkedEffectParams : ZUNT::VR::EffectParams {
    enum class SynchronousTargets {
        Self = 0,    ///< only the owner's copy
        Others = 1,  ///< every copy but the owner's
        All = 2,     ///< every copy
    };
    SynchronousTargets synchronousTargets = SynchronousTargets::Self;
};

} // namespace ZUNT::VR::Morv
