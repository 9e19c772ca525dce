#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

/// A shape of an off-limits area that answers point tests (does this point lie
/// inside?), where the physics layer answers only line tests.
class FishingFitColliderBase : public Engine::Component {
public:
    virtual bool IsInBounds(const Engine::Vector3& position) const = 0;
};

} // namespace ZUNT::VR::Morv
