#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace Engine {

enum class ShaderPropertyType { Color, Float, Vector, Texture };

/// A property a shader declares, with the value a new material starts from.
struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    float defaultFloat = 0.0f;
    Vector4 defaultVector{0.0f};
};

/// A shader, known by name. Headless, a shader is only its name and the
/// properties it declares; every name can be found (an unknown one is made on
/// first lookup, declaring nothing). Declare properties with
/// RenderSystem::RegisterShader so that materials report them with HasProperty.
class Shader {
public:
    explicit Shader(std::string name, std::vector<ShaderProperty> properties = {});

    const std::string& Name() const { return name; }
    const std::vector<ShaderProperty>& Properties() const { return properties; }
    bool HasProperty(int id) const;
    const ShaderProperty* FindProperty(int id) const;

    /// The shader of that name in the current world.
    static std::shared_ptr<const Shader> Find(std::string_view name);

    /// The id of a material property name: CRC-32 (IEEE) of the name read as a
    /// signed 32-bit number, so the same name gives the same id in every world.
    static int PropertyToID(std::string_view name);

private:
    friend class RenderSystem;
    std::string name;
    std::vector<ShaderProperty> properties;
};

} // namespace Engine
