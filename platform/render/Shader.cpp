/*
 * Matches a shader's declared properties by hashed id and finds shaders by name through the
 * current world's RenderSystem.
 */
#include "platform/render/Shader.h"

#include "platform/engine/NameHash.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"

namespace Engine {

Shader::Shader(std::string n, std::vector<ShaderProperty> props) : name(std::move(n)), properties(std::move(props)) {}

// Hashes each declared name until one matches, so the cost grows with the list and the first match
// wins.
const ShaderProperty* Shader::FindProperty(int id) const {
    for (const ShaderProperty& p : properties)
        if (PropertyToID(p.name) == id) return &p;
    return nullptr;
}

bool Shader::HasProperty(int id) const { return FindProperty(id) != nullptr; }

std::shared_ptr<const Shader> Shader::Find(std::string_view shaderName) {
    if (World* world = World::Current()) return RenderSystem::Of(*world).FindShader(shaderName);
    // Without a world nothing stores the shader, so each call makes a separate one.
    return std::make_shared<Shader>(std::string(shaderName));
}

int Shader::PropertyToID(std::string_view propertyName) {
    return NameHash(propertyName);
}

} // namespace Engine
