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
    auto shader = std::make_shared<Shader>(name, std::move(properties));
    shaders.emplace(std::move(name), shader);
    return shader;
}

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
    std::erase_if(cameras, [camera](const Ref<Camera>& r) { return !r || r.Get() == camera; });
}

std::vector<Camera*> RenderSystem::Cameras() const {
    std::vector<Camera*> out;
    for (const Ref<Camera>& r : cameras)
        if (Camera* c = r.Get()) out.push_back(c);
    return out;
}

void RenderSystem::RegisterParticleSystem(ParticleSystem* system) {
    if (system && std::none_of(particleSystems.begin(), particleSystems.end(),
                               [system](const Ref<ParticleSystem>& r) { return r.Get() == system; }))
        particleSystems.emplace_back(system);
}

void RenderSystem::UnregisterParticleSystem(ParticleSystem* system) {
    std::erase_if(particleSystems, [system](const Ref<ParticleSystem>& r) { return !r || r.Get() == system; });
}

void RenderSystem::StepParticles() {
    std::erase_if(particleSystems, [](const Ref<ParticleSystem>& r) { return !r; });
    const std::vector<Ref<ParticleSystem>> snapshot = particleSystems;
    for (const Ref<ParticleSystem>& ref : snapshot)
        if (ParticleSystem* ps = ref.Get())
            ps->Step(ps->useUnscaledTime ? world.time.unscaledDeltaTime : world.time.deltaTime);
}

void RenderSystem::RenderCameras() {
    std::vector<Camera*> order;
    for (Camera* c : Cameras())
        if (c->IsActiveAndEnabled()) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::vector<Ref<Camera>> refs(order.begin(), order.end());
    for (const Ref<Camera>& ref : refs)
        if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) c->Render();
}

} // namespace Engine
