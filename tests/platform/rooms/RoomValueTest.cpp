/*
 * Checks how room values are typed, matched against call signatures and carried through view
 * streams. Where the encoding matters, values go through EncodeRoomValue and DecodeRoomValue, so a
 * test reads what a peer would. Two rules run through the cases: a finite double too large for a
 * float fits no float kind, and a stream value that does not fit leaves the reader's field as it
 * was. The tests share no state, and the larger ones walk tables and print the case that failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rooms/RoomValue.h"
#include "platform/rooms/RpcSignature.h"
#include "platform/rooms/ViewStream.h"

using namespace Platform;
using T = RoomValueType;

namespace {

TEST(RoomValue, CrossesAsMessagePackWithIntsFloatsAndVectorsIntact) {
    const RoomValue value = RoomValue::array({3, -7, 2.5f, "text", true, nullptr, ToRoomValue(Engine::Vector3(1.0f, 2.0f, 3.5f)),
                                              RoomValue{{"Level", 12}, {"Avatar Settings", "{}"}}});
    const auto back = DecodeRoomValue(EncodeRoomValue(value));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, value);
    // Equality alone would not show a changed kind, because JSON numbers compare by value and 3
    // equals 3.0. The kinds are therefore asked for separately.
    EXPECT_TRUE((*back)[0].is_number_integer());
    EXPECT_TRUE((*back)[2].is_number_float());
    EXPECT_EQ(ToVector3((*back)[6]), Engine::Vector3(1.0f, 2.0f, 3.5f));
    // 0xc1 is the one byte that MessagePack leaves unassigned, so no value can start with it, and
    // empty input holds no value at all. Both must give no result, which is different from a
    // result holding null.
    EXPECT_FALSE(DecodeRoomValue({0xc1}));
    EXPECT_FALSE(DecodeRoomValue({}));
}

// Each row asks whether one value may be read as one kind. An integer fits Float, but 7.0 does not
// fit Int although it is whole, and 1 << 40 is refused because it is past a 32-bit int. The
// largest int64, about 9.2e18, fits Float since only the range counts, not exactness. Arrays apply
// the same rules to their elements: a Vector3 needs three numbers, while an empty FloatArray still
// fits.
TEST(RoomValue, KindsAreMatchedStrictly) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        RoomValue value;
        RoomValueType type;
        bool matches;
    } cases[] = {
        {7, T::Int, true},
        {7.0, T::Int, false},
        {int64_t(1) << 40, T::Int, false},
        {7, T::Float, true},
        {7.5, T::Float, true},
        {nan, T::Float, false},
        // Finite doubles that a float cannot hold would read as infinity once narrowed.
        {1e39, T::Float, false},
        {-1e39, T::Float, false},
        {double(std::numeric_limits<float>::max()), T::Float, true},
        {-double(std::numeric_limits<float>::max()), T::Float, true},
        {std::numeric_limits<double>::max(), T::Float, false},
        {std::numeric_limits<int64_t>::max(), T::Float, true},
        {RoomValue::array({0, 1e39, 0}), T::Vector3, false},
        {RoomValue::array({0, 0, 0, -1e39}), T::Quaternion, false},
        {RoomValue::array({1.5, 1e39}), T::FloatArray, false},
        {"7", T::Float, false},
        {RoomValue::array({1, 2, 3}), T::Vector3, true},
        {RoomValue::array({1, 2}), T::Vector3, false},
        {RoomValue::array({1, "2", 3}), T::Vector3, false},
        {RoomValue::array({1, 2, 3, 4}), T::Quaternion, true},
        {RoomValue::array({1, 2}), T::IntArray, true},
        {RoomValue::array({1, 2.5}), T::IntArray, false},
        {RoomValue::array(), T::FloatArray, true},
        {RoomValue::array({"a"}), T::StringArray, true},
        {RoomValue::object(), T::Object, true},
        {nullptr, T::Any, true},
        {true, T::Bool, true},
        {1, T::Bool, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Matches(c.value, c.type), c.matches) << c.value.dump() << " as " << ToString(c.type);
}

// The largest float is about 3.4e38, so a single 1e39 costs the whole vector or rotation. The
// largest float itself, in either sign, still converts.
TEST(RoomValue, NumbersPastAFloatsRangeGiveNoVectorOrRotation) {
    EXPECT_FALSE(ToVector3(RoomValue::array({0.0, 1e39, 4.0})));
    EXPECT_FALSE(ToVector3(RoomValue::array({-1e300, 0.0, 0.0})));
    EXPECT_FALSE(ToQuaternion(RoomValue::array({0.0, 0.0, 0.0, 1e39})));
    const float largest = std::numeric_limits<float>::max();
    EXPECT_EQ(ToVector3(RoomValue::array({double(largest), 0.0, -double(largest)})), Engine::Vector3(largest, 0.0f, -largest));
    // The texts keep a finite double that is merely too large apart from one that was infinite
    // already.
    EXPECT_EQ(DescribeKind(1e39), "number past float's range");
    EXPECT_EQ(DescribeKind(std::numeric_limits<double>::infinity()), "non-finite number");
    EXPECT_EQ(DescribeKind(2.5), "float");
}

TEST(RpcSignature, CommandFirstArraysAreCheckedAgainstTheirCommand) {
    // The first element picks what must follow: command 0 takes a float, 1 takes nothing and 5
    // takes an int. The command counts as element 0, so {5} is reported as 1 element where 2 are
    // expected, and in {5, 3.5} the wrong value is element 1.
    const RpcSignature fish = RpcSignature::Commands({{0, {T::Float}}, {1, {}}, {5, {T::Int}}});
    const struct {
        RoomValue params;
        const char* problem;  // null: fits
    } cases[] = {
        {RoomValue::array({0, -1.0}), nullptr},
        {RoomValue::array({0, 2}), nullptr},
        {RoomValue::array({1}), nullptr},
        {RoomValue::array({5, 3}), nullptr},
        {RoomValue::array({5, 3.5}), "element 1 should be int, got float"},
        {RoomValue::array({0, 1e39}), "element 1 should be float, got number past float's range"},
        {RoomValue::array({5}), "expected 2 elements, got 1"},
        {RoomValue::array({1, 9}), "expected 1 elements, got 2"},
        {RoomValue::array({4}), "unknown command 4"},
        {RoomValue::array({"Wait"}), "command should be int, got text"},
        {RoomValue::array(), "no command"},
        {RoomValue{{"cmd", 0}}, "parameters are table, not an array"},
    };
    for (const auto& c : cases) {
        const auto problem = fish.Check(c.params);
        if (c.problem) {
            // Asserted rather than expected, because the next line dereferences the problem.
            ASSERT_TRUE(problem) << c.params.dump();
            EXPECT_EQ(*problem, c.problem) << c.params.dump();
        } else {
            EXPECT_FALSE(problem) << c.params.dump() << ": " << *problem;
        }
    }
    // A fixed signature has no command, so its kinds start at element 0. An empty answer from
    // Check means that the parameters fit.
    const RpcSignature effect = RpcSignature::Fixed({T::String});
    EXPECT_FALSE(effect.Check(RoomValue::array({"Splash"})));
    EXPECT_TRUE(effect.Check(RoomValue::array({1})));
}

TEST(ViewStream, ReadsBackWhatWasWrittenInOrder) {
    ViewStream out = ViewStream::ForWriting();
    float wait = 1.5f, activity = 3.0f;
    Engine::Vector3 at(1.0f, 2.0f, 3.0f);
    // The values travel without names, so the reader below has to ask for the same kinds in the
    // same order.
    out.Serialize(wait);
    out.Serialize(activity);
    out.Serialize(at);
    ViewStream in = ViewStream::ForReading(*DecodeRoomValue(EncodeRoomValue(out.Values())));
    float w = 0, a = 0;
    Engine::Vector3 p(0.0f);
    in.Serialize(w);
    in.Serialize(a);
    in.Serialize(p);
    EXPECT_FALSE(in.IsBad());
    EXPECT_EQ(w, 1.5f);
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(p, at);
}

// Two faults happen here: text where speed is read, then nothing left for count. Problem still
// names value 0 afterwards, so the first fault is the one kept.
TEST(ViewStream, AMissingOrWrongValueLeavesTheFieldAndMarksTheStream) {
    ViewStream in = ViewStream::ForReading(RoomValue::array({"fast"}));
    float speed = 2.0f;
    int count = 4;
    in.Serialize(speed);
    in.Serialize(count);
    EXPECT_EQ(speed, 2.0f);
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(in.IsBad());
    EXPECT_EQ(in.Problem(), "value 0 should be float, got text");
    // The values must form an array; a bare number marks the stream bad before anything is read
    // from it.
    EXPECT_TRUE(ViewStream::ForReading(RoomValue(5)).IsBad());
}

// A refused value still uses up its place. With 1e39 sent as the speed, the position after it must
// still read as (4, 5, 6) and not shift by one. Each row spoils one field and expects the old
// value there and the sent values in the other two.
TEST(ViewStream, ANumberPastAFloatsRangeLeavesTheFieldAsIfItWereAbsent) {
    const Engine::Vector3 oldPosition(1.0f, 2.0f, 3.0f), sentPosition(4.0f, 5.0f, 6.0f);
    const Engine::Quaternion oldRotation(1.0f, 0.0f, 0.0f, 0.0f), sentRotation(0.0f, 0.0f, 1.0f, 0.0f);
    const RoomValue position = ToRoomValue(sentPosition), rotation = ToRoomValue(sentRotation);
    const struct {
        const char* what;
        RoomValue values;
        float speed;
        Engine::Vector3 position;
        Engine::Quaternion rotation;
        // The problem names the kind of the whole value, so a vector with one number too large is
        // described as array(3) and the number itself is not mentioned.
        const char* problem;
    } cases[] = {
        {"speed", RoomValue::array({1e39, position, rotation}), 2.0f, sentPosition, sentRotation,
         "value 0 should be float, got number past float's range"},
        {"position", RoomValue::array({0.5, RoomValue::array({0.0, -1e39, 0.0}), rotation}), 0.5f, oldPosition, sentRotation,
         "value 1 should be vector3, got array(3)"},
        {"rotation", RoomValue::array({0.5, position, RoomValue::array({0.0, 0.0, 1e39, 1.0})}), 0.5f, sentPosition, oldRotation,
         "value 2 should be quaternion, got array(4)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Through MessagePack, as the values arrive from a peer.
        ViewStream in = ViewStream::ForReading(*DecodeRoomValue(EncodeRoomValue(c.values)));
        // These starting values are the ones a row expects to survive: 2.0 stays only in the row
        // that spoils the speed.
        float speed = 2.0f;
        Engine::Vector3 p = oldPosition;
        Engine::Quaternion q = oldRotation;
        in.Serialize(speed);
        in.Serialize(p);
        in.Serialize(q);
        EXPECT_EQ(speed, c.speed);
        EXPECT_EQ(p, c.position);
        EXPECT_EQ(q, c.rotation);
        EXPECT_TRUE(in.IsBad());
        EXPECT_EQ(in.Problem(), c.problem);
    }
}

// What an owner's copy writes reaches the hub's receivers typed and a network peer's
// encoded: both must read the same fields and find the same fault.
TEST(ViewStream, ATypedUpdateReadsAsItsEncodedFormWould) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        // Listed in the order the reader asks: bool, int, float, string, vector, rotation. A row
        // may stop early, which also tests running out of values.
        std::vector<StreamValue> written;
    } cases[] = {
        {"every kind", {true, 7, 2.5f, std::string("Splash"), Engine::Vector3(1.0f, 2.0f, 3.0f), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)}},
        {"an int where a float is read", {true, 7, 3, std::string("a"), Engine::Vector3(0.0f), Engine::IdentityRotation()}},
        {"a float where an int is read", {true, 7.0f}},
        {"a non-finite float", {false, 1, nan}},
        {"a non-finite vector", {true, 1, 0.5f, std::string("b"), Engine::Vector3(0.0f, nan, 0.0f)}},
        {"a rotation where a vector is read", {true, 1, 0.5f, std::string("c"), Engine::IdentityRotation()}},
        {"a value sent as it stands", {RoomValue(1), 2, RoomValue(0.5), RoomValue("d"), RoomValue::array({1.0, 2.0, 3.0})}},
        {"values missing", {true}},
    };
    // Apart from b, no starting value appears in any row, so a field that was left alone can be
    // told from one that was read.
    struct Fields {
        bool b = false;
        int i = -1;
        float f = -1.0f;
        std::string s = "unset";
        Engine::Vector3 v{-1.0f};
        Engine::Quaternion q{0.0f, 0.0f, 0.0f, 1.0f};
        std::string problem;
    };
    // Reads all six fields even after a fault, so what happens to the fields behind it is compared
    // as well.
    auto read = [](ViewStream in) {
        Fields got;
        in.Serialize(got.b);
        in.Serialize(got.i);
        in.Serialize(got.f);
        in.Serialize(got.s);
        in.Serialize(got.v);
        in.Serialize(got.q);
        got.problem = in.Problem();
        return got;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Fields typed = read(ViewStream::ReadingFrom(c.written));
        // Takes the way of a network peer: the typed values become one array, are encoded and are
        // decoded again before being read.
        const RoomValue encoded = *DecodeRoomValue(EncodeRoomValue(ToRoomValue(c.written)));
        const Fields decoded = read(ViewStream::ForReading(encoded));
        EXPECT_EQ(typed.b, decoded.b);
        EXPECT_EQ(typed.i, decoded.i);
        EXPECT_EQ(typed.f, decoded.f);
        EXPECT_EQ(typed.s, decoded.s);
        EXPECT_EQ(typed.v, decoded.v);
        EXPECT_EQ(typed.q, decoded.q);
        EXPECT_EQ(typed.problem, decoded.problem);
    }
    // The first case reads cleanly and in full.
    const Fields all = read(ViewStream::ReadingFrom(cases[0].written));
    // The comparisons above would also hold if both reads failed alike, so one case is checked
    // against fixed values.
    EXPECT_EQ(all.problem, "");
    EXPECT_EQ(all.s, "Splash");
    EXPECT_EQ(all.v, Engine::Vector3(1.0f, 2.0f, 3.0f));
}

TEST(ViewStream, WritesIntoAGivenBufferAndHandsTheValuesOverAsTheyTravel) {
    // The old entry must be gone after writing: two values have to leave a size of 2, not 3.
    std::vector<StreamValue> buffer{std::string("left over")};
    ViewStream out = ViewStream::WritingInto(buffer);
    float speed = 1.5f;
    Engine::Vector3 at(1.0f, 2.0f, 3.0f);
    out.Serialize(speed);
    out.Serialize(at);
    EXPECT_EQ(out.Count(), 2u);
    ASSERT_EQ(buffer.size(), 2u);
    EXPECT_EQ(out.Values(), RoomValue::array({1.5f, ToRoomValue(at)}));
    // The -1 does not appear in the expected request, which carries only the view id 12, the
    // values and the time 3.0.
    const StreamUpdate update{12, -1, 3.0, buffer};
    EXPECT_EQ(ToStreamRequest(update),
              (RoomValue{{"type", "stream"}, {"viewId", 12}, {"values", RoomValue::array({1.5f, ToRoomValue(at)})}, {"time", 3.0}}));
}

} // namespace
