#include "platform/render/RenderSettings.h"

#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"

namespace Engine {

RenderSettings& RenderSettings::Of(World& world) { return RenderSystem::Of(world).settings; }

RenderSettings& RenderSettings::Current() {
    World* world = World::Current();
    if (!world) {
        // No world: a scratch record, so callers never touch a null reference.
        thread_local RenderSettings scratch;
        scratch = RenderSettings{};
        return scratch;
    }
    return Of(*world);
}

} // namespace Engine
