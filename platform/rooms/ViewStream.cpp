#include "platform/rooms/ViewStream.h"

#include <utility>

namespace Platform {

ViewStream ViewStream::ForWriting() { return ViewStream(true, RoomValue::array()); }

ViewStream ViewStream::ForReading(RoomValue values) {
    const bool isArray = values.is_array();
    ViewStream stream(false, isArray ? std::move(values) : RoomValue::array());
    if (!isArray) stream.problem = "values are " + DescribeKind(values) + ", not an array";
    return stream;
}

ViewStream ViewStream::ReadingFrom(const RoomValue& values) {
    if (!values.is_array()) return ForReading(values);
    ViewStream stream(false, RoomValue());
    stream.borrowed = &values;
    return stream;
}

void ViewStream::SendNext(RoomValue value) {
    if (writing) values.push_back(std::move(value));
}

RoomValue ViewStream::ReceiveNext() {
    const RoomValue* v = Next(RoomValueType::Any);
    return v ? *v : RoomValue();
}

const RoomValue* ViewStream::Next(RoomValueType kind) {
    if (writing) return nullptr;
    const RoomValue& values = Values();
    if (readIndex >= values.size()) {
        if (problem.empty()) problem = "value " + std::to_string(readIndex) + " is missing";
        ++readIndex;
        return nullptr;
    }
    const RoomValue& v = values[readIndex];
    if (!Matches(v, kind)) {
        if (problem.empty())
            problem = "value " + std::to_string(readIndex) + " should be " + ToString(kind) + ", got " + DescribeKind(v);
        ++readIndex;
        return nullptr;
    }
    ++readIndex;
    return &v;
}

void ViewStream::Serialize(bool& value) {
    if (writing) return SendNext(value);
    if (const RoomValue* v = Next(RoomValueType::Bool)) value = v->get<bool>();
}

void ViewStream::Serialize(int& value) {
    if (writing) return SendNext(value);
    if (const RoomValue* v = Next(RoomValueType::Int)) value = v->get<int>();
}

void ViewStream::Serialize(float& value) {
    if (writing) return SendNext(value);
    if (const RoomValue* v = Next(RoomValueType::Float)) value = v->get<float>();
}

void ViewStream::Serialize(std::string& value) {
    if (writing) return SendNext(value);
    if (const RoomValue* v = Next(RoomValueType::String)) value = v->get<std::string>();
}

void ViewStream::Serialize(Engine::Vector3& value) {
    if (writing) return SendNext(ToRoomValue(value));
    if (const RoomValue* v = Next(RoomValueType::Vector3)) value = *ToVector3(*v);
}

void ViewStream::Serialize(Engine::Quaternion& value) {
    if (writing) return SendNext(ToRoomValue(value));
    if (const RoomValue* v = Next(RoomValueType::Quaternion)) value = *ToQuaternion(*v);
}

} // namespace Platform
