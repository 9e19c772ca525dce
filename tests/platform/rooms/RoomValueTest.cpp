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
    EXPECT_TRUE((*back)[0].is_number_integer());
    EXPECT_TRUE((*back)[2].is_number_float());
    EXPECT_EQ(ToVector3((*back)[6]), Engine::Vector3(1.0f, 2.0f, 3.5f));
    EXPECT_FALSE(DecodeRoomValue({0xc1}));
    EXPECT_FALSE(DecodeRoomValue({}));
}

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

TEST(RpcSignature, CommandFirstArraysAreCheckedAgainstTheirCommand) {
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
            ASSERT_TRUE(problem) << c.params.dump();
            EXPECT_EQ(*problem, c.problem) << c.params.dump();
        } else {
            EXPECT_FALSE(problem) << c.params.dump() << ": " << *problem;
        }
    }
    const RpcSignature effect = RpcSignature::Fixed({T::String});
    EXPECT_FALSE(effect.Check(RoomValue::array({"Splash"})));
    EXPECT_TRUE(effect.Check(RoomValue::array({1})));
}

TEST(ViewStream, ReadsBackWhatWasWrittenInOrder) {
    ViewStream out = ViewStream::ForWriting();
    float wait = 1.5f, activity = 3.0f;
    Engine::Vector3 at(1.0f, 2.0f, 3.0f);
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
    EXPECT_TRUE(ViewStream::ForReading(RoomValue(5)).IsBad());
}

} // namespace
