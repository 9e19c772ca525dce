#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "framework/core/sound/HeadAudioEmitter.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "tests/support/ExpectNear.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using Direction = HeadAudioEmitter::Direction;
namespace Math = Engine::Math;

namespace {

using TestSupport::ExpectNear;

class HeadAudioEmitterTest : public ::testing::Test {
protected:
    /// An emitter at the head with its eight child points, built inactive
    /// like a template so that creation sees the scene data.
    HeadAudioEmitter* MakeEmitter(float radius, const Vector3& position = Vector3(0.0f)) {
        SceneObject* head = world.CreateObject("HeadAudioEmitter");
        head->SetActive(false);
        head->GetTransform().SetPosition(position);
        auto* emitter = head->AddComponent<HeadAudioEmitter>();
        emitter->radius = radius;
        Engine::Ref<Transform>* fields[8] = {
            &emitter->emissionPoint0, &emitter->emissionPoint1, &emitter->emissionPoint2, &emitter->emissionPoint3,
            &emitter->emissionPoint4, &emitter->emissionPoint5, &emitter->emissionPoint6, &emitter->emissionPoint7,
        };
        for (int i = 0; i < 8; ++i) {
            points[i] = &world.CreateObject("Point" + std::to_string(i), head)->GetTransform();
            *fields[i] = points[i];
        }
        head->SetActive(true);
        return emitter;
    }

    Transform& Source(const Vector3& position) {
        Transform& t = world.CreateObject("Source")->GetTransform();
        t.SetPosition(position);
        return t;
    }

    Engine::World world;
    std::array<Transform*, 8> points{};
};

TEST_F(HeadAudioEmitterTest, CreationAndSetRadiusPlaceThePointsOnTheCircle) {
    HeadAudioEmitter* emitter = MakeEmitter(1.0f);
    const float s = 1.0f / std::sqrt(2.0f);
    const Vector3 atOne[8] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {-s, 0, s}, {-s, 0, -s}, {s, 0, s}, {s, 0, -s}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(points[i]->LocalPosition(), atOne[i]);
    }

    emitter->SetRadius(0.5f);
    EXPECT_FLOAT_EQ(emitter->radius, 0.5f);
    const float h = 0.3536f;
    const Vector3 diagonals[4] = {{-h, 0, h}, {-h, 0, -h}, {h, 0, h}, {h, 0, -h}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 4);
        ExpectNear(points[i + 4]->LocalPosition(), diagonals[i]);
    }
    ExpectNear(points[2]->LocalPosition(), Vector3(0, 0, 0.5f));
}

TEST_F(HeadAudioEmitterTest, AbsoluteLookupByTableAndOutOfRangeGivesPointZero) {
    HeadAudioEmitter* emitter = MakeEmitter(0.3f);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(emitter->GetAbsoluteEmissionPoint(static_cast<Direction>(i)), points[i]) << i;
    EXPECT_EQ(emitter->GetAbsoluteEmissionPoint(static_cast<Direction>(8)), points[0]);
    EXPECT_EQ(emitter->GetAbsoluteEmissionPoint(static_cast<Direction>(-1)), points[0]);
}

TEST_F(HeadAudioEmitterTest, RelativeLookupTurnsWithTheSourceAndKeepsTheTieBreak) {
    struct Case {
        Vector3 source;
        Direction direction;
        int expected;
    };
    // Source behind the head (on -z): its frame is the emitter's own. In front
    // (+z): turned half a turn. The diagonal tie-break keeps the point nearer an
    // axis in the left-forward and right-back quadrants.
    const Case cases[] = {
        {{0, 0, -3}, Direction::Forward, 2},      {{0, 0, -3}, Direction::Left, 0},
        {{0, 0, -3}, Direction::Right, 1},        {{0, 0, -3}, Direction::Back, 3},
        {{0, 0, -3}, Direction::RightForward, 6}, {{0, 0, -3}, Direction::LeftBack, 5},
        {{0, 0, -3}, Direction::LeftForward, 0},  {{0, 0, -3}, Direction::RightBack, 3},
        {{0, 0, 3}, Direction::Forward, 3},       {{0, 0, 3}, Direction::Left, 1},
        {{0, 0, 3}, Direction::Right, 0},         {{0, 0, 3}, Direction::Back, 2},
        // The source's height does not matter: the frame is horizontal.
        {{0, 5, -3}, Direction::Forward, 2},      {{0, -4, 3}, Direction::Left, 1},
        // From +x, looking toward -x: away is the head's left point, the source's left is -z.
        {{3, 0, 0}, Direction::Forward, 0},       {{3, 0, 0}, Direction::Left, 3},
    };
    HeadAudioEmitter* emitter = MakeEmitter(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.source.x << "," << c.source.y << "," << c.source.z
                                        << " direction " << static_cast<int>(c.direction));
        Transform& source = Source(c.source);
        EXPECT_EQ(emitter->GetRelativeEmissionPoint(c.direction, &source), points[c.expected]);
    }
}

TEST_F(HeadAudioEmitterTest, RelativeLookupFollowsTheEmitterPoseNotTheWorldAxes) {
    // A head turned to face +x and standing away from the origin: a source
    // straight behind it sees the head's own left as left.
    HeadAudioEmitter* emitter = MakeEmitter(0.5f, Vector3(10, 1.6f, -4));
    emitter->GetTransform().SetRotation(Math::Euler(0, 90, 0));
    Transform& behind = Source(Vector3(7, 1.6f, -4));
    EXPECT_EQ(emitter->GetRelativeEmissionPoint(Direction::Left, &behind), points[0]);
    EXPECT_EQ(emitter->GetRelativeEmissionPoint(Direction::Forward, &behind), points[2]);
    // The absolute lookup ignores the source.
    EXPECT_EQ(emitter->GetAbsoluteEmissionPoint(Direction::Back), points[3]);
}

TEST_F(HeadAudioEmitterTest, RelativeLookupLeavesTheSourceAndItsChildrenUntouched) {
    HeadAudioEmitter* emitter = MakeEmitter(0.5f);
    Transform& source = Source(Vector3(2, 3, -5));
    const Engine::Quaternion rolled = Math::Euler(20, 70, 35);
    source.SetRotation(rolled);
    Transform& child = world.CreateObject("Child", &source.Owner())->GetTransform();
    child.SetLocalPosition(Vector3(0, 0, 1));
    const Vector3 childBefore = child.Position();

    emitter->GetRelativeEmissionPoint(Direction::RightBack, &source);

    ExpectNear(source.Position(), Vector3(2, 3, -5));
    EXPECT_LT(Math::Angle(source.Rotation(), rolled), 1e-3f);  // roll included
    ExpectNear(child.Position(), childBefore);
}

TEST_F(HeadAudioEmitterTest, EdgeInputs) {
    HeadAudioEmitter* emitter = MakeEmitter(0.0f);
    Transform& source = Source(Vector3(0, 0, -2));
    // All points at the centre: the relative lookup keeps point 0, the absolute one still goes by the table.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(emitter->GetRelativeEmissionPoint(static_cast<Direction>(i), &source), points[0]);
        EXPECT_EQ(emitter->GetAbsoluteEmissionPoint(static_cast<Direction>(i)), points[i]);
    }
    emitter->SetRadius(1.0f);
    EXPECT_EQ(emitter->GetRelativeEmissionPoint(static_cast<Direction>(42), &source), points[0]);

    // No source: an error, and the absolute point instead of a crash.
    ConsoleCapture capture{world.console};
    EXPECT_EQ(emitter->GetRelativeEmissionPoint(Direction::Back, nullptr), points[3]);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "No source transform for a relative emission point"), 1);
}

TEST(HeadAudioEmitterRuleTest, IsCloserRelativePoint) {
    struct Case {
        Direction direction;
        Vector3 candidate, best;
        bool closer;
    };
    const Case cases[] = {
        {Direction::Left, {-1, 0, 0}, {-0.5f, 0, 0}, true},
        {Direction::Left, {-1, 0, 0}, {-1, 0, 0}, false},  // strict: ties keep the earlier point
        {Direction::Right, {1, 0, 0}, {0, 0, 0}, true},
        {Direction::Forward, {0, 0, 1}, {0, 0, 0.9f}, true},
        {Direction::Back, {0, 0, -1}, {0, 0, 0}, true},
        {Direction::Back, {0, 0, 1}, {0, 0, 0}, false},
        // Candidate outside the quadrant never wins; a best outside it always loses.
        {Direction::RightForward, {-0.1f, 0, 1}, {5, 0, 5}, false},
        {Direction::RightForward, {0, 0, 1}, {-1, 0, 0}, true},
        {Direction::LeftBack, {-1, 0, -0.1f}, {1, 0, -1}, true},
        // Both inside: the smaller |x - z| of the normalised points wins.
        {Direction::RightForward, {1, 0, 1}, {1, 0, 0}, true},   // nearer the diagonal
        {Direction::LeftForward, {-1, 0, 0}, {-1, 0, 1}, true},  // nearer an axis
        {Direction::RightBack, {0, 0, -1}, {1, 0, -1}, true},
        {Direction::RightBack, {1, 0, -1}, {0, 0, -1}, false},
        // The measure normalises with y included.
        {Direction::RightForward, {1, 10, 0}, {1, 0, 0}, true},
        {static_cast<Direction>(9), {-1, 0, 0}, {1, 0, 0}, false},
    };
    Engine::World world;
    auto* emitter = world.CreateObject("Emitter")->AddComponent<HeadAudioEmitter>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(c.direction) << " candidate " << c.candidate.x
                                        << "," << c.candidate.y << "," << c.candidate.z);
        EXPECT_EQ(emitter->IsCloserRelativePoint(c.direction, c.candidate, c.best), c.closer);
    }
}

} // namespace
