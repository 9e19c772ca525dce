#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/rooms/RoomValue.h"

namespace Platform {

/// One value of a state update as the owner's copy wrote it. A value sent with
/// SendNext stays a RoomValue; Serialize writes the typed kinds.
using StreamValue = std::variant<bool, int, float, std::string, Engine::Vector3, Engine::Quaternion, RoomValue>;
/// The value as it travels on a connection (vectors and rotations as number arrays).
RoomValue ToRoomValue(const StreamValue& value);
RoomValue ToRoomValue(const std::vector<StreamValue>& values);

/// One state update of one view as it crosses the in-process hub: typed, with no
/// message built around it. sender is the member the room service says sent it
/// (-1 on the sending side).
struct StreamUpdate {
    int viewId = 0;
    int sender = -1;
    double time = 0.0;
    std::vector<StreamValue> values;
};
/// The update as the "stream" request a connection carries.
RoomValue ToStreamRequest(const StreamUpdate& update);

/// The values of one state update of one view: written in order by the
/// owner's copy at a send tick, read back in the same order by every other
/// copy when the update arrives. The same code serves both directions:
///     stream.Serialize(waitTime);
///     stream.Serialize(activityTime);
/// A received update is outside input: a value that is missing or of another
/// kind leaves the field unchanged and marks the stream bad (the service then
/// logs one error for the update). Typed values are judged as their encoded
/// form would be, so an update reads the same whichever way it came.
class ViewStream {
public:
    static ViewStream ForWriting();
    /// Writes into values held elsewhere (cleared first), so that their room is reused.
    static ViewStream WritingInto(std::vector<StreamValue>& values);
    static ViewStream ForReading(RoomValue values);
    /// Reads values held elsewhere, without a copy; they must outlive the stream.
    static ViewStream ReadingFrom(const RoomValue& values);
    static ViewStream ReadingFrom(const std::vector<StreamValue>& values);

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

    /// The written values, or the received ones, as they travel.
    RoomValue Values() const;
    std::size_t Count() const;
    /// Writing: hands the written values over, leaving the stream empty.
    RoomValue TakeValues();
    /// A read found a missing value or one of another kind.
    bool IsBad() const { return !problem.empty(); }
    const std::string& Problem() const { return problem; }

private:
    ViewStream(bool writing, RoomValue values) : writing(writing), values(std::move(values)) {}
    /// The next received value when it is of the kind, else none with the stream marked bad.
    /// Exactly one of the two is set for a value read: the encoded or the typed one.
    struct Read {
        const RoomValue* encoded = nullptr;
        const StreamValue* typed = nullptr;
        explicit operator bool() const { return encoded || typed; }
    };
    Read Next(RoomValueType kind);
    void Write(StreamValue value);
    std::vector<StreamValue>& Out() { return typedOut ? *typedOut : ownTyped; }
    const std::vector<StreamValue>& Out() const { return typedOut ? *typedOut : ownTyped; }

    bool writing;
    RoomValue values;
    const RoomValue* borrowed = nullptr;               // read in place instead of values
    std::vector<StreamValue> ownTyped;                  // written here when no buffer was given
    std::vector<StreamValue>* typedOut = nullptr;       // a buffer given to write into
    const std::vector<StreamValue>* typedIn = nullptr;  // typed values read in place
    std::size_t readIndex = 0;
    std::string problem;
};

} // namespace Platform
