#include "platform/sound/SoundObject.h"

#include "platform/engine/World.h"
#include "platform/sound/SoundEngine.h"

namespace Platform {

void SoundObject::OnTeardown() {
    // Only a world that already runs sounds has any to stop.
    if (SoundEngine* engine = GetWorld().FindService<SoundEngine>()) engine->StopAll(GetSceneObject());
}

} // namespace Platform
