#include "game/foundation/RecordJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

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

namespace {

/// Builds an ordered document as nlohmann's own parser does (key order kept, the
/// last of repeated keys wins in the place of the first), but in linear time:
/// the ordered map looks keys up one by one, so an object of n keys from a peer
/// took n² steps. Each open object collects its members with a hash index of
/// their keys and hands them over, moved, when it closes.
class OrderedDocumentBuilder {
public:
    using Json = OrderedJson;

    explicit OrderedDocumentBuilder(Json& root) : root(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) {
        Put(Json::object());
        open.push_back({slot, {}, {}});
        return true;
    }
    bool key(Json::string_t& name) {
        Open& object = open.back();
        auto [at, added] = object.index.try_emplace(name, object.members.size());
        if (added) {
            object.members.emplace_back(std::move(name), nullptr);
        } else {
            object.members[at->second].second = nullptr;
        }
        member = &object.members[at->second].second;
        return true;
    }
    bool end_object() {
        Open& object = open.back();
        auto& members = object.value->get_ref<Json::object_t&>();
        members.reserve(object.members.size());
        // The ordered map is a vector underneath: append without its key-by-key search.
        for (auto& [name, value] : object.members) members.Json::object_t::Container::emplace_back(std::move(name), std::move(value));
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        Put(Json::array());
        open.push_back({slot, {}, {}});
        return true;
    }
    bool end_array() {
        open.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    struct Open {
        Json* value;                                           // the object or array in its parent
        std::vector<std::pair<std::string, Json>> members;     // objects: collected until they close
        std::unordered_map<std::string, size_t> index;         // objects: where each key is
    };

    /// Places a value where the document expects the next one; slot points at it.
    template <class V>
    bool Put(V&& value) {
        if (open.empty()) {
            root = Json(std::forward<V>(value));
            slot = &root;
        } else if (open.back().value->is_array()) {
            auto& items = open.back().value->get_ref<Json::array_t&>();
            items.emplace_back(std::forward<V>(value));
            slot = &items.back();
        } else {
            *member = Json(std::forward<V>(value));
            slot = member;
        }
        return true;
    }

    Json& root;
    std::vector<Open> open;
    Json* member = nullptr;  // the member slot the last key named
    Json* slot = nullptr;    // the value placed last
};

} // namespace

bool RecordJson::Parse(std::string_view text, OrderedJson& json, JsonReadReport& report) {
    json = OrderedJson();
    OrderedDocumentBuilder builder(json);
    if (!OrderedJson::sax_parse(text.begin(), text.end(), &builder)) {
        json = OrderedJson();
        report.Problem("not valid JSON");
        return false;
    }
    return true;
}

} // namespace Zunt
