#include "platform/engine/ResourceFileKinds.h"

#include <array>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Console.h"
#include "platform/render/Texture2D.h"

namespace Engine {

namespace {

std::shared_ptr<Asset> ReadText(std::string_view, std::string_view bytes) {
    auto asset = std::make_shared<TextAsset>();
    asset->text = bytes;
    return asset;
}

nlohmann::json ParseDescriptor(std::string_view path, std::string_view bytes) {
    auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Console::Current().LogError("Malformed resource descriptor: " + std::string(path));
        return nullptr;
    }
    return json;
}

std::shared_ptr<Asset> ReadSprite(std::string_view path, std::string_view bytes) {
    auto json = ParseDescriptor(path, bytes);
    if (json.is_null()) return nullptr;
    auto asset = std::make_shared<SpriteAsset>();
    asset->texture = json.value("texture", std::string());
    asset->width = json.value("width", 0);
    asset->height = json.value("height", 0);
    if (json.contains("pivot") && json["pivot"].is_array() && json["pivot"].size() == 2)
        asset->pivot = Vector2(json["pivot"][0].get<float>(), json["pivot"][1].get<float>());
    return asset;
}

std::shared_ptr<Asset> ReadFont(std::string_view path, std::string_view bytes) {
    auto json = ParseDescriptor(path, bytes);
    if (json.is_null()) return nullptr;
    auto asset = std::make_shared<FontAsset>();
    asset->family = json.value("family", std::string());
    asset->size = json.value("size", 0);
    return asset;
}

std::shared_ptr<Asset> ReadTexture(std::string_view path, std::string_view bytes) {
    return Texture2D::FromDescriptor(path, bytes);
}

std::shared_ptr<Asset> ReadWav(std::string_view path, std::string_view bytes) {
    return Platform::AudioClip::FromWav(path, bytes);
}

constexpr std::array<ResourceFileKind, 7> FILE_KINDS = {{
    {".texture.json", ReadTexture, false},
    {".sprite.json", ReadSprite, false},
    {".font.json", ReadFont, false},
    {".bytes", ReadText, true},
    {".json", ReadText, true},
    {".txt", ReadText, true},
    {".wav", ReadWav, false},
}};

} // namespace

std::span<const ResourceFileKind> ResourceFileKinds() { return FILE_KINDS; }

} // namespace Engine
