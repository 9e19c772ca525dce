#pragma once

#include "platform/engine/Component.h"

namespace ZUNT::VR {

/// The base of an effect instance: the component on the root object of an
/// object made from an effect template and tracked by the EffectManager.
class EffectComponent : public Engine::Component {
public:
    /// At its end the instance is deactivated and kept instead of destroyed.
    bool preserve = false;

    void Preserve(bool value) { preserve = value; }

    /// Destroys the instance's scene object (at the end of the frame).
    virtual void DestroyEffect();
};

} // namespace ZUNT::VR
