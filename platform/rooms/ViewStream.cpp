/*
 * Carries the fields of one state update in order, in either direction, through the same Serialize
 * calls. Writing appends typed values to the stream's own list or to a lent one; reading goes
 * through Next, which checks the value at readIndex against the kind asked for and hands back a
 * pointer to it. The received values may be typed or encoded, owned or borrowed, and both forms
 * are judged by the same rules. The first mismatch is kept as the stream's problem, while later
 * reads go on.
 */
#include "platform/rooms/ViewStream.h"

#include <cmath>
#include <utility>

#include "platform/rooms/RoomProtocol.h"

namespace Platform {

namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

bool Finite(const Engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Engine::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

/// Whether a typed value is of the kind, as its encoded form would be judged on arrival.
bool TypedMatches(const StreamValue& v, RoomValueType kind) {
    if (const auto* encoded = std::get_if<RoomValue>(&v)) return Matches(*encoded, kind);
    switch (kind) {
        case RoomValueType::Any: return true;
        case RoomValueType::Bool: return std::holds_alternative<bool>(v);
        case RoomValueType::Int: return std::holds_alternative<int>(v);
        // An int passes as a float, as it does in encoded form, while an infinite or NaN float is
        // refused.
        case RoomValueType::Float:
            if (const auto* f = std::get_if<float>(&v)) return std::isfinite(*f);
            return std::holds_alternative<int>(v);
        case RoomValueType::String: return std::holds_alternative<std::string>(v);
        case RoomValueType::Vector3: {
            const auto* p = std::get_if<Engine::Vector3>(&v);
            return p && Finite(*p);
        }
        case RoomValueType::Quaternion: {
            const auto* q = std::get_if<Engine::Quaternion>(&v);
            return q && Finite(*q);
        }
        // The typed kinds have no array or table of their own, so the value is converted and
        // judged by Matches; a vector, for example, is then an array of three numbers.
        default: return Matches(ToRoomValue(v), kind);  // arrays and tables: as encoded
    }
}

} // namespace

RoomValue ToRoomValue(const StreamValue& value) {
    // The named lambdas win over the generic one for their exact types; the generic one takes the
    // bool, int, float and text, which RoomValue can be built from directly.
    return std::visit(Overloaded{[](const Engine::Vector3& p) { return ToRoomValue(p); },
                                 [](const Engine::Quaternion& q) { return ToRoomValue(q); },
                                 [](const RoomValue& v) { return v; }, [](const auto& v) { return RoomValue(v); }},
                      value);
}

RoomValue ToRoomValue(const std::vector<StreamValue>& values) {
    RoomValue out = RoomValue::array();
    for (const StreamValue& v : values) out.push_back(ToRoomValue(v));
    return out;
}

RoomValue ToStreamRequest(const StreamUpdate& update) {
    return RoomValue{{"type", RoomProtocol::STREAM}, {"viewId", update.viewId}, {"values", ToRoomValue(update.values)},
                     {"time", update.time}};
}

ViewStream ViewStream::ForWriting() { return ViewStream(true, RoomValue()); }

ViewStream ViewStream::WritingInto(std::vector<StreamValue>& values) {
    ViewStream stream(true, RoomValue());
    values.clear();
    stream.typedOut = &values;
    return stream;
}

ViewStream ViewStream::ForReading(RoomValue values) {
    const bool isArray = values.is_array();
    // The values are moved out only when they are an array. Anything else stays intact for
    // DescribeKind on the next line, and the stream then reads as an empty one that is already
    // bad.
    ViewStream stream(false, isArray ? std::move(values) : RoomValue::array());
    if (!isArray) stream.problem = "values are " + DescribeKind(values) + ", not an array";
    return stream;
}

ViewStream ViewStream::ReadingFrom(const RoomValue& values) {
    // A value that is not an array goes through the copying path, which records the problem, so
    // borrowed only ever points to an array.
    if (!values.is_array()) return ForReading(values);
    ViewStream stream(false, RoomValue());
    stream.borrowed = &values;
    return stream;
}

ViewStream ViewStream::ReadingFrom(const std::vector<StreamValue>& values) {
    ViewStream stream(false, RoomValue());
    stream.typedIn = &values;
    return stream;
}

RoomValue ViewStream::Values() const {
    // The source follows from how the stream was made: the written list first, then typed values
    // read in place, then the borrowed array, and last the stream's own. Count and Next keep to
    // the same precedence.
    if (writing) return ToRoomValue(Out());
    if (typedIn) return ToRoomValue(*typedIn);
    return borrowed ? *borrowed : values;
}

std::size_t ViewStream::Count() const {
    if (writing) return Out().size();
    if (typedIn) return typedIn->size();
    return borrowed ? borrowed->size() : values.size();
}

RoomValue ViewStream::TakeValues() {
    RoomValue taken = ToRoomValue(Out());
    // After WritingInto this empties the caller's buffer, not just the stream.
    Out().clear();
    return taken;
}

void ViewStream::Write(StreamValue value) {
    // On a reading stream the value is dropped without marking the stream bad.
    if (writing) Out().push_back(std::move(value));
}

void ViewStream::SendNext(RoomValue value) { Write(std::move(value)); }

RoomValue ViewStream::ReceiveNext() {
    // Any fits whatever is there, so only running past the end marks the stream bad here.
    const Read v = Next(RoomValueType::Any);
    if (v.typed) return ToRoomValue(*v.typed);
    return v.encoded ? *v.encoded : RoomValue();
}

ViewStream::Read ViewStream::Next(RoomValueType kind) {
    if (writing) return {};
    const std::size_t count = Count();
    if (readIndex >= count) {
        // Only the first problem is kept, since later ones are often its consequence.
        if (problem.empty()) problem = "value " + std::to_string(readIndex) + " is missing";
        ++readIndex;
        return {};
    }
    Read read;
    if (typedIn) {
        const StreamValue& v = (*typedIn)[readIndex];
        // The pointer leads into the stored values, so it must be used before they change or go
        // away.
        if (TypedMatches(v, kind)) read.typed = &v;
        else if (problem.empty())
            problem = "value " + std::to_string(readIndex) + " should be " + ToString(kind) + ", got " + DescribeKind(ToRoomValue(v));
    } else {
        const RoomValue& v = (borrowed ? *borrowed : values)[readIndex];
        if (Matches(v, kind)) read.encoded = &v;
        else if (problem.empty())
            problem = "value " + std::to_string(readIndex) + " should be " + ToString(kind) + ", got " + DescribeKind(v);
    }
    // The index moves on after a mismatch too, so later fields stay aligned: if value 1 of three
    // is of the wrong kind, value 2 still reaches its own field.
    ++readIndex;
    return read;
}

// A typed value that passed Next holds the kind asked for (a float's may be an int), or is a RoomValue.
template <class T>
static T TypedAs(const StreamValue& v) {
    if (const auto* encoded = std::get_if<RoomValue>(&v)) return encoded->get<T>();
    // Next lets an int through for a float, and std::get<float> would throw on it; an int 3
    // becomes 3.0f here.
    if constexpr (std::is_same_v<T, float>)
        if (const auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return std::get<T>(v);
}

void ViewStream::Serialize(bool& value) {
    if (writing) return Write(value);
    // A failed read gives an empty Read, which tests false, so the field keeps its old value. The
    // other Serialize overloads rely on the same test.
    if (const Read v = Next(RoomValueType::Bool)) value = v.typed ? TypedAs<bool>(*v.typed) : v.encoded->get<bool>();
}

void ViewStream::Serialize(int& value) {
    if (writing) return Write(value);
    if (const Read v = Next(RoomValueType::Int)) value = v.typed ? TypedAs<int>(*v.typed) : v.encoded->get<int>();
}

void ViewStream::Serialize(float& value) {
    if (writing) return Write(value);
    if (const Read v = Next(RoomValueType::Float)) value = v.typed ? TypedAs<float>(*v.typed) : v.encoded->get<float>();
}

void ViewStream::Serialize(std::string& value) {
    if (writing) return Write(value);
    if (const Read v = Next(RoomValueType::String))
        value = v.typed ? TypedAs<std::string>(*v.typed) : v.encoded->get<std::string>();
}

void ViewStream::Serialize(Engine::Vector3& value) {
    if (writing) return Write(value);
    if (const Read v = Next(RoomValueType::Vector3)) {
        // The pointer is null both for an encoded value and for a typed entry that holds a
        // RoomValue; the else branch serves both. Its dereference relies on ToVector3 accepting
        // every array that Matches took for a Vector3.
        if (const auto* p = v.typed ? std::get_if<Engine::Vector3>(v.typed) : nullptr) value = *p;
        else value = *ToVector3(v.typed ? std::get<RoomValue>(*v.typed) : *v.encoded);
    }
}

void ViewStream::Serialize(Engine::Quaternion& value) {
    if (writing) return Write(value);
    if (const Read v = Next(RoomValueType::Quaternion)) {
        // Split as for the vector: a typed rotation is copied directly, and a four-number array
        // goes through ToQuaternion.
        if (const auto* q = v.typed ? std::get_if<Engine::Quaternion>(v.typed) : nullptr) value = *q;
        else value = *ToQuaternion(v.typed ? std::get<RoomValue>(*v.typed) : *v.encoded);
    }
}

} // namespace Platform
