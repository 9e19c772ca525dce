#include "platform/render/Shader.h"

#include <array>
#include <cstdint>

#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"

namespace Engine {

namespace {
std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        table[i] = c;
    }
    return table;
}
} // namespace

Shader::Shader(std::string n, std::vector<ShaderProperty> props) : name(std::move(n)), properties(std::move(props)) {}

const ShaderProperty* Shader::FindProperty(int id) const {
    for (const ShaderProperty& p : properties)
        if (PropertyToID(p.name) == id) return &p;
    return nullptr;
}

bool Shader::HasProperty(int id) const { return FindProperty(id) != nullptr; }

std::shared_ptr<const Shader> Shader::Find(std::string_view shaderName) {
    if (World* world = World::Current()) return RenderSystem::Of(*world).FindShader(shaderName);
    return std::make_shared<Shader>(std::string(shaderName));
}

int Shader::PropertyToID(std::string_view propertyName) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : propertyName) crc = table[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
    return static_cast<int>(static_cast<int32_t>(crc ^ 0xFFFFFFFFu));
}

} // namespace Engine
