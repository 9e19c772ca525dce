/*
 * Stores property values by id on top of a shader's declared defaults. Setters go through Slot,
 * which creates or finds the entry and counts the write; getters look for a set value first and
 * then fall back to the declared or neutral one. The shader pointer is never null, which lets the
 * lookups use it unchecked. Setting by name resolves the name to an id and also records it for
 * PropertyNames.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace Engine {

Material::Material(std::shared_ptr<const Shader> s) : shader(std::move(s)) {
    // A null shader is replaced by a fresh one, and SetShader ignores null, so later code can
    // dereference the shader freely.
    if (!shader) shader = std::make_shared<Shader>("");
    name = shader->Name();
}

// The revision and the destroyed mark are not carried over: a copy of a destroyed material is live
// and counts from 0. Textures are shared with the source, not duplicated.
Material::Material(const Material& source)
    : name(source.name), renderQueue(source.renderQueue), shader(source.shader), values(source.values) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Shader::Find(shaderName));
}

std::shared_ptr<Material> Material::Create(std::shared_ptr<const Shader> s) { return std::make_shared<Material>(std::move(s)); }

std::shared_ptr<Material> Material::Copy(const Material& source) { return std::make_shared<Material>(source); }

void Material::SetShader(std::shared_ptr<const Shader> value) {
    if (!value) return;
    shader = std::move(value);
    // Changing the shader counts as a revision too, even when it is the same shader again.
    ++revision;
}

bool Material::HasProperty(int id) const { return values.contains(id) || shader->HasProperty(id); }

// Only name, type, colour, number and vector come from the shader; texture, scale and offset keep
// the neutral values of Value, as does everything for an undeclared id.
Material::Value Material::Declared(int id) const {
    Value v;
    if (const ShaderProperty* p = shader->FindProperty(id)) {
        v.name = p->name;
        v.type = p->type;
        v.color = p->defaultColor;
        v.number = p->defaultFloat;
        v.vector = p->defaultVector;
    }
    return v;
}

// A first write starts from the declared defaults and the caller then overwrites one field, so
// setting just a texture's scale leaves its offset at 0. The revision rises even if the value
// written equals the old one.
Material::Value& Material::Slot(int id, std::string_view property, ShaderPropertyType type) {
    auto it = values.find(id);
    if (it == values.end()) it = values.emplace(id, Declared(id)).first;
    // Setters by id pass no name, so an undeclared property set that way stays nameless, and out
    // of PropertyNames, until it is set by name.
    if (it->second.name.empty()) it->second.name = std::string(property);
    it->second.type = type;
    ++revision;
    return it->second;
}

const Material::Value* Material::Find(int id) const {
    auto it = values.find(id);
    return it == values.end() ? nullptr : &it->second;
}

void Material::SetColor(std::string_view property, const Color& value) {
    Slot(Shader::PropertyToID(property), property, ShaderPropertyType::Color).color = value;
}
void Material::SetColor(int id, const Color& value) { Slot(id, {}, ShaderPropertyType::Color).color = value; }
Color Material::GetColor(int id) const {
    if (const Value* v = Find(id)) return v->color;
    return shader->HasProperty(id) ? Declared(id).color : Color(0.0f);
}

void Material::SetFloat(std::string_view property, float value) {
    Slot(Shader::PropertyToID(property), property, ShaderPropertyType::Float).number = value;
}
void Material::SetFloat(int id, float value) { Slot(id, {}, ShaderPropertyType::Float).number = value; }
float Material::GetFloat(int id) const {
    if (const Value* v = Find(id)) return v->number;
    return Declared(id).number;
}

void Material::SetVector(std::string_view property, const Vector4& value) {
    Slot(Shader::PropertyToID(property), property, ShaderPropertyType::Vector).vector = value;
}
void Material::SetVector(int id, const Vector4& value) { Slot(id, {}, ShaderPropertyType::Vector).vector = value; }
Vector4 Material::GetVector(int id) const {
    if (const Value* v = Find(id)) return v->vector;
    return Declared(id).vector;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    Slot(Shader::PropertyToID(property), property, ShaderPropertyType::Texture).texture = std::move(texture);
}
void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    Slot(id, {}, ShaderPropertyType::Texture).texture = std::move(texture);
}
std::shared_ptr<Texture> Material::GetTexture(int id) const {
    // Once the slot exists its texture is the answer, null included.
    if (const Value* v = Find(id)) return v->texture;
    return nullptr;
}

void Material::SetTextureScale(std::string_view property, const Vector2& scale) {
    Slot(Shader::PropertyToID(property), property, ShaderPropertyType::Texture).scale = scale;
}
void Material::SetTextureScale(int id, const Vector2& scale) { Slot(id, {}, ShaderPropertyType::Texture).scale = scale; }
Vector2 Material::GetTextureScale(int id) const {
    if (const Value* v = Find(id)) return v->scale;
    return Vector2(1.0f, 1.0f);
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
    Slot(Shader::PropertyToID(property), property, ShaderPropertyType::Texture).offset = offset;
}
void Material::SetTextureOffset(int id, const Vector2& offset) { Slot(id, {}, ShaderPropertyType::Texture).offset = offset; }
Vector2 Material::GetTextureOffset(int id) const {
    if (const Value* v = Find(id)) return v->offset;
    return Vector2(0.0f, 0.0f);
}

// Replaces the whole map: a value set here but not in other is lost and reads as the shader's
// default again. It counts as one revision however many values come over, and copying from itself
// counts as none.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    values = other.values;
    ++revision;
}

// Declared names come first in the shader's order, then the remaining set ones by ascending id.
// With A and B declared and B and C set, the result is A, B, C.
std::vector<std::string> Material::PropertyNames() const {
    std::vector<std::string> out;
    for (const ShaderProperty& p : shader->Properties()) out.push_back(p.name);
    for (const auto& [id, v] : values)
        if (!v.name.empty() && std::find(out.begin(), out.end(), v.name) == out.end()) out.push_back(v.name);
    return out;
}

} // namespace Engine
