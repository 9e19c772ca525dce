#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/render/Shader.h"

namespace Engine {

class Texture;

/// A shader and its named property values: colours, floats, vectors and
/// textures with their scale and offset. Materials are shared: renderers hold
/// them by shared pointer, and a renderer makes its own copy when asked for
/// its material (Renderer::GetMaterial).
///
/// A property exists when the shader declares it or a value has been set on
/// this material. Reading a property that does not exist gives its type's
/// neutral value (zero colour, 0, no texture, scale 1, offset 0).
class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader);
    /// A copy of the source's shader, name and property values.
    Material(const Material& source);
    Material& operator=(const Material&) = delete;

    /// A material of the named shader of the current world.
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    static std::shared_ptr<Material> Create(std::shared_ptr<const Shader> shader);
    static std::shared_ptr<Material> Copy(const Material& source);

    std::string name;
    int renderQueue = -1;

    const std::shared_ptr<const Shader>& GetShader() const { return shader; }
    /// Changes the shader; values already set are kept.
    void SetShader(std::shared_ptr<const Shader> value);

    bool HasProperty(std::string_view property) const { return HasProperty(Shader::PropertyToID(property)); }
    bool HasProperty(int id) const;

    void SetColor(std::string_view property, const Color& value);
    void SetColor(int id, const Color& value);
    Color GetColor(std::string_view property) const { return GetColor(Shader::PropertyToID(property)); }
    Color GetColor(int id) const;

    void SetFloat(std::string_view property, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view property) const { return GetFloat(Shader::PropertyToID(property)); }
    float GetFloat(int id) const;

    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }

    void SetVector(std::string_view property, const Vector4& value);
    void SetVector(int id, const Vector4& value);
    Vector4 GetVector(std::string_view property) const { return GetVector(Shader::PropertyToID(property)); }
    Vector4 GetVector(int id) const;

    /// A null texture clears the slot.
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const { return GetTexture(Shader::PropertyToID(property)); }
    std::shared_ptr<Texture> GetTexture(int id) const;
    void SetTextureScale(std::string_view property, const Vector2& scale);
    void SetTextureScale(int id, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view property) const { return GetTextureScale(Shader::PropertyToID(property)); }
    Vector2 GetTextureScale(int id) const;
    void SetTextureOffset(std::string_view property, const Vector2& offset);
    void SetTextureOffset(int id, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view property) const { return GetTextureOffset(Shader::PropertyToID(property)); }
    Vector2 GetTextureOffset(int id) const;

    // The main colour "_Color" and main texture "_MainTex".
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 MainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& scale) { SetTextureScale("_MainTex", scale); }
    Vector2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }

    /// Takes every property value of other (the shader stays).
    void CopyPropertiesFromMaterial(const Material& other);

    /// Names of the properties set on this material or declared by its shader.
    std::vector<std::string> PropertyNames() const;

    /// Counts property writes, so a test can tell whether a value was written at all.
    int64_t Revision() const { return revision; }

    /// Marks the material as gone: renderers no longer hand it out. Values
    /// stay readable for whoever still holds it.
    void Destroy() { destroyed = true; }
    bool IsDestroyed() const { return destroyed; }

private:
    struct Value {
        std::string name;
        ShaderPropertyType type = ShaderPropertyType::Float;
        Color color{0.0f};
        float number = 0.0f;
        Vector4 vector{0.0f};
        std::shared_ptr<Texture> texture;
        Vector2 scale{1.0f, 1.0f};
        Vector2 offset{0.0f, 0.0f};
    };
    Value& Slot(int id, std::string_view property, ShaderPropertyType type);
    const Value* Find(int id) const;
    Value Declared(int id) const;

    std::shared_ptr<const Shader> shader;
    std::map<int, Value> values;
    int64_t revision = 0;
    bool destroyed = false;
};

} // namespace Engine
