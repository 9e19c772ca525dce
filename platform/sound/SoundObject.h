#pragma once

#include "platform/engine/Component.h"

namespace Platform {

/// Registers its scene object with the sound middleware as a sound object.
/// Events may be posted on any object; this component makes the object's
/// sounds stop (with their end reports) as soon as it is torn down, as an
/// unregistered object's would, instead of at the next late pass.
class SoundObject : public Engine::Component {
protected:
    void OnTeardown() override;
};

} // namespace Platform
