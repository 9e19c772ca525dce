#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/MathTypes.h"
#include "platform/rooms/RoomValue.h"

namespace Platform {

/// The values of one state update of one view: written in order by the
/// owner's copy at a send tick, read back in the same order by every other
/// copy when the update arrives. The same code serves both directions:
///     stream.Serialize(waitTime);
///     stream.Serialize(activityTime);
/// A received update is outside input: a value that is missing or of another
/// kind leaves the field unchanged and marks the stream bad (the service then
/// logs one error for the update).
class ViewStream {
public:
    static ViewStream ForWriting();
    static ViewStream ForReading(RoomValue values);
    /// Reads values held elsewhere, without a copy; they must outlive the stream.
    static ViewStream ReadingFrom(const RoomValue& values);

    bool IsWriting() const { return writing; }
    bool IsReading() const { return !writing; }

    /// Writing: appends the value.
    void SendNext(RoomValue value);
    /// Reading: the next value, or null (and the stream marked bad) past the end.
    RoomValue ReceiveNext();

    /// Writes the field, or reads the next value into it.
    void Serialize(bool& value);
    void Serialize(int& value);
    void Serialize(float& value);
    void Serialize(std::string& value);
    void Serialize(Engine::Vector3& value);
    void Serialize(Engine::Quaternion& value);

    /// The written values, or the received ones.
    const RoomValue& Values() const { return borrowed ? *borrowed : values; }
    std::size_t Count() const { return Values().size(); }
    /// Writing: hands the written values over, leaving the stream empty.
    RoomValue TakeValues() { return std::move(values); }
    /// A read found a missing value or one of another kind.
    bool IsBad() const { return !problem.empty(); }
    const std::string& Problem() const { return problem; }

private:
    ViewStream(bool writing, RoomValue values) : writing(writing), values(std::move(values)) {}
    /// The next received value when it is of the kind, else null with the stream marked bad.
    const RoomValue* Next(RoomValueType kind);

    bool writing;
    RoomValue values;
    const RoomValue* borrowed = nullptr;  // read in place instead of values
    std::size_t readIndex = 0;
    std::string problem;
};

} // namespace Platform
