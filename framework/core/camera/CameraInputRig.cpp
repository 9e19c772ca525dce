/*
 * Stores a provider function with each world and calls it whenever that world's input rig is asked
 * for, so no rig pointer is kept here.
 */
#include "framework/core/camera/CameraInputRig.h"

#include <utility>

#include "platform/engine/World.h"

namespace ZUNT::VR {

namespace {
struct CameraInputRigProvider {
    CameraInputRig::Provider provider;
};
} // namespace

void CameraInputRig::SetProvider(Engine::World& world, Provider provider) {
    world.Value<CameraInputRigProvider>().provider = std::move(provider);
}

CameraInputRig* CameraInputRig::Of(Engine::World& world) {
    const Provider& provider = world.Value<CameraInputRigProvider>().provider;
    // Calling an empty std::function throws, so a missing provider is answered with null.
    return provider ? provider() : nullptr;
}

} // namespace ZUNT::VR
