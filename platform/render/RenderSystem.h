#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ActiveRoster.h"
#include "platform/engine/Ref.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"

namespace Engine {

class World;
class Camera;
class ParticleSystem;
class RenderTexture;

/// The world's rendering state: shaders by name, render settings, the active
/// render texture, its cameras and particle systems. Particle systems step in
/// the Late phase, cameras render in the Render phase.
class RenderSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem& Of(World& world);

    /// Declares a shader's properties (replacing an earlier declaration of the name).
    std::shared_ptr<const Shader> RegisterShader(std::string name, std::vector<ShaderProperty> properties);
    /// The shader of that name, made (declaring nothing) when unknown.
    std::shared_ptr<const Shader> FindShader(std::string_view name);

    RenderSettings settings;
    std::shared_ptr<RenderTexture> activeRenderTexture;

    void RegisterCamera(Camera* camera);
    void UnregisterCamera(Camera* camera);
    /// Live cameras in creation order.
    std::vector<Camera*> Cameras() const;
    /// Active, enabled particle systems take part in the frame's particle step.
    void RegisterParticleSystem(ParticleSystem* system);
    void UnregisterParticleSystem(ParticleSystem* system);

private:
    void StepParticles();
    void RenderCameras();

    World& world;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    std::vector<Ref<Camera>> cameras;
    ActiveRoster<ParticleSystem> particleSystems;
    // Kept between frames, so ordering the cameras allocates nothing in a steady frame.
    std::vector<Camera*> cameraOrder;
    std::vector<Ref<Camera>> cameraRefs;
    int lateHook = 0;
    int renderHook = 0;
};

} // namespace Engine
