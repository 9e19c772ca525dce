/*
 * Keeps a world's shaders, cameras and particle systems, and works on the last two from frame
 * hooks added in the constructor and removed in the destructor. Cameras are held through Ref
 * handles that can read as null, so a walk over them tests each handle before use. Shaders are
 * handed out as shared objects that later registrations change in place.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace Engine {

RenderSystem::RenderSystem(World& w) : world(w) {
    lateHook = world.AddFrameHook(FramePhase::Late, [this] { StepParticles(); });
    renderHook = world.AddFrameHook(FramePhase::Render, [this] { RenderCameras(); });
}

// Both hooks hold a bare this, so one left behind would let the world call into a destroyed
// object.
RenderSystem::~RenderSystem() {
    world.RemoveFrameHook(lateHook);
    world.RemoveFrameHook(renderHook);
}

RenderSystem& RenderSystem::Of(World& world) { return world.Service<RenderSystem>(); }

std::shared_ptr<const Shader> RenderSystem::RegisterShader(std::string name, std::vector<ShaderProperty> properties) {
    auto it = shaders.find(name);
    if (it != shaders.end()) {
        // Materials already made from it see the new declarations.
        it->second->properties = std::move(properties);
        return it->second;
    }
    // Copies name instead of moving it, as the map key below still needs it.
    auto shader = std::make_shared<Shader>(name, std::move(properties));
    shaders.emplace(std::move(name), shader);
    return shader;
}

// The new shader is stored, so a later RegisterShader of that name fills in this same object for
// those already holding it.
std::shared_ptr<const Shader> RenderSystem::FindShader(std::string_view name) {
    auto it = shaders.find(name);
    if (it != shaders.end()) return it->second;
    auto shader = std::make_shared<Shader>(std::string(name));
    shaders.emplace(std::string(name), shader);
    return shader;
}

void RenderSystem::RegisterCamera(Camera* camera) {
    if (camera && std::none_of(cameras.begin(), cameras.end(), [camera](const Ref<Camera>& r) { return r.Get() == camera; }))
        cameras.emplace_back(camera);
}

void RenderSystem::UnregisterCamera(Camera* camera) {
    // Null handles go too, since they can no longer match a camera's address.
    std::erase_if(cameras, [camera](const Ref<Camera>& r) { return !r || r.Get() == camera; });
}

std::vector<Camera*> RenderSystem::Cameras() const {
    std::vector<Camera*> out;
    for (const Ref<Camera>& r : cameras)
        if (Camera* c = r.Get()) out.push_back(c);
    return out;
}

void RenderSystem::RegisterParticleSystem(ParticleSystem* system) { particleSystems.Join(system); }

void RenderSystem::UnregisterParticleSystem(ParticleSystem* system) { particleSystems.Leave(system); }

void RenderSystem::StepParticles() {
    particleSystems.ForEach(
        [this](ParticleSystem& ps) { ps.Step(ps.useUnscaledTime ? world.time.unscaledDeltaTime : world.time.deltaTime); });
}

// The strict comparison leaves equals unswapped: depths 2, 0, 2 become 0, 2, 2 with both 2s in
// list order. A camera registered during a render waits for the next call.
void RenderSystem::RenderCameras() {
    cameraOrder.clear();
    for (const Ref<Camera>& r : cameras)
        if (Camera* c = r.Get(); c && c->IsActiveAndEnabled()) cameraOrder.push_back(c);
    // By depth, creation order among equals; an insertion sort, as stable_sort takes a buffer each time.
    for (std::size_t i = 1; i < cameraOrder.size(); ++i)
        for (std::size_t j = i; j > 0 && cameraOrder[j]->depth < cameraOrder[j - 1]->depth; --j)
            std::swap(cameraOrder[j], cameraOrder[j - 1]);
    // Held as references: a camera's render may destroy another.
    cameraRefs.assign(cameraOrder.begin(), cameraOrder.end());
    // Active state is tested again, as an earlier Render may have switched this camera off.
    for (const Ref<Camera>& ref : cameraRefs)
        if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) c->Render();
    cameraRefs.clear();
}

} // namespace Engine
