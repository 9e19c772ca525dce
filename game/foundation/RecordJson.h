#pragma once

// JSON of plain data records: one object per record whose keys are the field
// names in declaration order. Reading ignores keys the record lacks, leaves the
// fields whose keys are missing as they are, and notes every value of the wrong
// type (the field keeps its value) so that callers can decide how strict to be.
//
// A record type lists its fields once:
//     static constexpr auto Fields() {
//         return std::make_tuple(Zunt::Field("id", &Self::id), ...);
//     }
// Other value types (texts keys, colours) specialise Zunt::JsonValue.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Zunt {

using OrderedJson = nlohmann::ordered_json;

template <class R, class M>
struct RecordField {
    std::string_view name;
    M R::*member;
};

template <class R, class M>
constexpr RecordField<R, M> Field(std::string_view name, M R::*member) {
    return {name, member};
}

/// Where reading went wrong; empty when the text matched the records exactly.
class JsonReadReport {
public:
    void Problem(std::string text) { problems.push_back(std::move(text)); }
    bool Ok() const { return problems.empty(); }
    const std::vector<std::string>& Problems() const { return problems; }
    /// The problems on one line, at most a few of them.
    std::string Summary() const;

    /// The field path of the value being read, for the problem texts.
    std::vector<std::string> path;
    std::string Here() const;

private:
    std::vector<std::string> problems;
};

template <class T>
concept JsonRecord = requires { T::Fields(); };

/// Conversion of one value type; specialised below and by value types elsewhere.
template <class T, class Enable = void>
struct JsonValue;

template <class T>
OrderedJson ToJsonValue(const T& value) {
    return JsonValue<T>::Write(value);
}

template <class T>
void FromJsonValue(const OrderedJson& json, T& value, JsonReadReport& report) {
    JsonValue<T>::Read(json, value, report);
}

/// Writes a float so that its JSON text is the float's shortest form (0.3, not 0.30000001192092896).
OrderedJson FloatToJson(float value);
/// The float a JSON number rounds to; false for anything else, and for numbers that round to infinity.
bool ReadFloat(const OrderedJson& json, float& value);
bool ReadInt(const OrderedJson& json, std::int64_t min, std::int64_t max, std::int64_t& value);

template <>
struct JsonValue<bool> {
    static OrderedJson Write(bool v) { return v; }
    static void Read(const OrderedJson& j, bool& v, JsonReadReport& r) {
        if (j.is_boolean()) v = j.get<bool>();
        else r.Problem(r.Here() + ": expected true or false");
    }
};

template <class T>
struct JsonValue<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static OrderedJson Write(T v) { return v; }
    static void Read(const OrderedJson& j, T& v, JsonReadReport& r) {
        std::int64_t n = 0;
        if (ReadInt(j, std::numeric_limits<T>::min(), static_cast<std::int64_t>(std::numeric_limits<T>::max()), n)) v = static_cast<T>(n);
        else r.Problem(r.Here() + ": expected an integer in range");
    }
};

/// Enumerations travel as their integer values.
template <class T>
struct JsonValue<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static OrderedJson Write(T v) { return static_cast<U>(v); }
    static void Read(const OrderedJson& j, T& v, JsonReadReport& r) {
        U u = static_cast<U>(v);
        JsonValue<U>::Read(j, u, r);
        v = static_cast<T>(u);
    }
};

template <>
struct JsonValue<float> {
    static OrderedJson Write(float v) { return FloatToJson(v); }
    static void Read(const OrderedJson& j, float& v, JsonReadReport& r) {
        if (!ReadFloat(j, v)) r.Problem(r.Here() + ": expected a number");
    }
};

template <>
struct JsonValue<std::string> {
    static OrderedJson Write(const std::string& v) { return v; }
    static void Read(const OrderedJson& j, std::string& v, JsonReadReport& r) {
        if (j.is_string()) v = j.get<std::string>();
        else if (j.is_null()) v.clear();
        else r.Problem(r.Here() + ": expected a text");
    }
};

template <class T>
struct JsonValue<std::vector<T>> {
    static OrderedJson Write(const std::vector<T>& list) {
        OrderedJson out = OrderedJson::array();
        for (const T& item : list) out.push_back(ToJsonValue(item));
        return out;
    }
    static void Read(const OrderedJson& j, std::vector<T>& list, JsonReadReport& r) {
        if (j.is_null()) return;
        if (!j.is_array()) {
            r.Problem(r.Here() + ": expected a list");
            return;
        }
        list.clear();
        list.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            r.path.push_back("[" + std::to_string(i) + "]");
            T item{};
            FromJsonValue(j[i], item, r);
            list.push_back(std::move(item));
            r.path.pop_back();
        }
    }
};

template <JsonRecord T>
struct JsonValue<T> {
    static OrderedJson Write(const T& record) {
        OrderedJson out = OrderedJson::object();
        std::apply([&](const auto&... f) { ((out[std::string(f.name)] = ToJsonValue(record.*(f.member))), ...); }, T::Fields());
        return out;
    }
    static void Read(const OrderedJson& j, T& record, JsonReadReport& r) {
        // A null nested record reads as one left at its defaults.
        if (j.is_null()) return;
        if (!j.is_object()) {
            r.Problem(r.Here() + ": expected an object");
            return;
        }
        std::apply(
            [&](const auto&... f) {
                (ReadField(j, f.name, record.*(f.member), r), ...);
            },
            T::Fields());
    }

private:
    template <class M>
    static void ReadField(const OrderedJson& j, std::string_view name, M& member, JsonReadReport& r) {
        auto it = j.find(std::string(name));
        if (it == j.end()) return;
        r.path.emplace_back(name);
        FromJsonValue(*it, member, r);
        r.path.pop_back();
    }
};

/// Whole texts.
class RecordJson {
public:
    /// Compact JSON text of a record, keys in declaration order.
    template <class T>
    static std::string ToJson(const T& record) {
        // Replace, never throw, on a text holding invalid UTF-8 (a room id typed by hand, say).
        return ToJsonValue(record).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    }

    /// Reads a record from text into `record` (missing keys keep its values).
    /// False when the text is not JSON at all; problems go to the report.
    template <class T>
    static bool FromJson(std::string_view text, T& record, JsonReadReport& report) {
        OrderedJson json;
        if (!Parse(text, json, report)) return false;
        FromJsonValue(json, record, report);
        return true;
    }

    /// Parses without exceptions; a failure is described in the report.
    static bool Parse(std::string_view text, OrderedJson& json, JsonReadReport& report);
};

} // namespace Zunt
