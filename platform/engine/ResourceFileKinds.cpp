/*
 * Turns the bytes of a packaged file into an asset, through a table that pairs each extension with
 * a reader function. The JSON readers share one parser and one set of number checks, so a value
 * that an int or float field can't hold is refused rather than wrapped. A reader fails by
 * returning null or by throwing, and Resources::Load handles both.
 */
#include "platform/engine/ResourceFileKinds.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Console.h"
#include "platform/render/Texture2D.h"

namespace Engine {

namespace {

std::shared_ptr<Asset> ReadText(std::string_view, std::string_view bytes) {
    auto asset = std::make_shared<TextAsset>();
    // Copied into the asset because the caller's buffer does not outlive the load.
    asset->text = bytes;
    return asset;
}

nlohmann::json ParseDescriptor(std::string_view path, std::string_view bytes) {
    // With exceptions off, a syntax error gives a discarded value and so shares the error path of
    // valid JSON that is no object.
    auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Console::Current().LogError("Malformed resource descriptor: " + std::string(path));
        // Becomes a JSON null, which an accepted object can never be, so callers can test
        // is_null().
        return nullptr;
    }
    return json;
}

/// A descriptor value no field can hold; Resources reports the file as unreadable.
[[noreturn]] void Unrepresentable(std::string_view name, const nlohmann::json& value, const char* kind) {
    throw std::out_of_range("\"" + std::string(name) + "\" is " + value.dump() + ", which is not " + kind);
}

/// A number as an int (fractions cut off); one that no int holds (1e20, -3e9) is refused.
int IntValue(const nlohmann::json& value, std::string_view name) {
    constexpr const char* RANGE = "a whole number from -2147483648 to 2147483647";
    // Must come before the is_number_integer() test, which is true for unsigned values as well.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            Unrepresentable(name, value, RANGE);
    } else if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            Unrepresentable(name, value, RANGE);
    } else if (value.is_number_float()) {
        // Converting a double whose whole part no int holds is undefined, so it is refused first.
        const double v = value.get<double>();
        // The bounds lie one outside int's range because the cast cuts toward zero: 2147483647.9
        // still gives 2147483647, while 2147483648.0 is refused.
        if (!(v > -2147483649.0 && v < 2147483648.0)) Unrepresentable(name, value, RANGE);
        return static_cast<int>(v);
    }
    return value.get<int>();  // booleans as 0 and 1; anything else throws the parser's type error
}

/// A number as a float; one beyond float's range is refused.
float FloatValue(const nlohmann::json& value, std::string_view name) {
    if (value.is_number()) {
        const double v = value.get<double>();
        // Compared as a double, before narrowing: 1e39 is refused here.
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
            Unrepresentable(name, value, "a number a float holds");
        return static_cast<float>(v);
    }
    return value.get<float>();
}

int IntField(const nlohmann::json& json, const char* key, int fallback) {
    auto it = json.find(key);
    // The fallback covers a missing key only; a key present with null or a string throws.
    return it == json.end() ? fallback : IntValue(*it, key);
}

std::shared_ptr<Asset> ReadSprite(std::string_view path, std::string_view bytes) {
    auto json = ParseDescriptor(path, bytes);
    if (json.is_null()) return nullptr;
    auto asset = std::make_shared<SpriteAsset>();
    asset->texture = json.value("texture", std::string());
    asset->width = IntField(json, "width", 0);
    asset->height = IntField(json, "height", 0);
    // Any other shape keeps the default pivot, but a two-element array holding a string throws and
    // fails the whole sprite.
    if (json.contains("pivot") && json["pivot"].is_array() && json["pivot"].size() == 2)
        asset->pivot = Vector2(FloatValue(json["pivot"][0], "pivot"), FloatValue(json["pivot"][1], "pivot"));
    return asset;
}

std::shared_ptr<Asset> ReadFont(std::string_view path, std::string_view bytes) {
    auto json = ParseDescriptor(path, bytes);
    if (json.is_null()) return nullptr;
    auto asset = std::make_shared<FontAsset>();
    asset->family = json.value("family", std::string());
    asset->size = IntField(json, "size", 0);
    return asset;
}

std::shared_ptr<Asset> ReadTexture(std::string_view path, std::string_view bytes) {
    return Texture2D::FromDescriptor(path, bytes);
}

std::shared_ptr<Asset> ReadWav(std::string_view path, std::string_view bytes) {
    return Platform::AudioClip::FromWav(path, bytes);
}

// Order decides which file wins: with both x.sprite.json and x.json present, "x" loads as a
// sprite.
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

// The table has static storage, so pointers to its entries stay valid.
std::span<const ResourceFileKind> ResourceFileKinds() { return FILE_KINDS; }

} // namespace Engine
