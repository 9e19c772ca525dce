#include "game/foundation/RecordJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/engine/Format.h"

namespace Zunt {

std::string JsonReadReport::Here() const {
    if (path.empty()) return "(root)";
    std::string out;
    for (const std::string& part : path) {
        if (!out.empty() && part.front() != '[') out += '.';
        out += part;
    }
    return out;
}

std::string JsonReadReport::Summary() const {
    constexpr size_t SHOWN = 3;
    std::string out;
    for (size_t i = 0; i < problems.size() && i < SHOWN; ++i) {
        if (i) out += "; ";
        out += problems[i];
    }
    if (problems.size() > SHOWN) out += "; and " + std::to_string(problems.size() - SHOWN) + " more";
    return out;
}

OrderedJson FloatToJson(float value) {
    if (!std::isfinite(value)) return 0.0;  // JSON has no infinities; the game never stores any
    // The float's shortest text read back as a double prints as that same short text.
    std::string text = Engine::ToText(value);
    return std::strtod(text.c_str(), nullptr);
}

bool ReadFloat(const OrderedJson& json, float& value) {
    if (json.is_number_float()) {
        // Every number that rounds to a finite float is one: the shortest text of the largest
        // float reads back as a double just above it. From half-way to 2^128 on, it rounds to infinity.
        constexpr double FIRST_OVERFLOW = 0x1.ffffffp+127;
        constexpr float LARGEST = std::numeric_limits<float>::max();
        const double d = json.get<double>();
        if (!std::isfinite(d) || std::fabs(d) >= FIRST_OVERFLOW) return false;
        if (std::fabs(d) > LARGEST) value = d > 0 ? LARGEST : -LARGEST;  // a plain cast would leave float's range
        else value = static_cast<float>(d);
        return true;
    }
    if (json.is_number_integer()) {
        value = static_cast<float>(json.get<std::int64_t>());
        return true;
    }
    if (json.is_number_unsigned()) {
        value = static_cast<float>(json.get<std::uint64_t>());
        return true;
    }
    return false;
}

bool ReadInt(const OrderedJson& json, std::int64_t min, std::int64_t max, std::int64_t& value) {
    if (json.is_number_unsigned()) {
        std::uint64_t u = json.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max)) return false;
        value = static_cast<std::int64_t>(u);
        return true;
    }
    if (json.is_number_integer()) {
        std::int64_t n = json.get<std::int64_t>();
        if (n < min || n > max) return false;
        value = n;
        return true;
    }
    return false;
}

bool RecordJson::Parse(std::string_view text, OrderedJson& json, JsonReadReport& report) {
    json = OrderedJson::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        report.Problem("not valid JSON");
        return false;
    }
    return true;
}

} // namespace Zunt
