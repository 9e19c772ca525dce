/*
 * Checks how a competition record turns caught fish into a score, and a final rank into medals.
 * The record holds an event id, and the event loaded by the fixture decides the rule: the longest
 * fish of one species, or the sum of points. Each catch brings a time, which is stored when the
 * score changes, so a tie leaves the earlier time in place. The last tests feed in an unknown
 * event and extreme numbers, which must neither fail nor overflow.
 */
#include "game/foundation/records/FishingCompetitionData.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/game/foundation/GameDataTestSupport.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"

using namespace ZUNT::VR::Morv;

namespace {

constexpr int BIG_LENGTH_EVENT = 401;
constexpr int POINT_SUM_EVENT = 402;

class FishingCompetitionDataTest : public GameDataTest::WorldTest {
protected:
    void SetUp() override {
        MasterFish trout;
        trout.id = 4;
        trout.point = 100;
        trout.lengthMin = 0.2f;
        trout.lengthMax = 0.7f;
        MasterFish chub = trout;
        chub.id = 2;
        MasterFishCollection::Load(MasterFishCollection::Create({trout, chub}));
        MasterEvent derby;
        derby.id = BIG_LENGTH_EVENT;
        derby.type = EventType::Competition;
        derby.fishingMatchType = FishingMatchType::BigLength;
        derby.competitionFishId = 4;
        // The cup copies the derby, target species 4 included, and differs in its id and match
        // type.
        MasterEvent cup = derby;
        cup.id = POINT_SUM_EVENT;
        cup.fishingMatchType = FishingMatchType::PointSum;
        MasterEventCollection::Load(MasterEventCollection::Create({derby, cup}));
    }
};

TEST_F(FishingCompetitionDataTest, BigLengthBeforeTheFirstFishOfTheSpecies) {
    FishingCompetitionData record(3, BIG_LENGTH_EVENT);
    // A score of -1 means no catch yet. It differs from 0, which a matching fish of the shortest
    // length would score, and the getters below report it as 0.
    record.SetScore(-1, 0.0f);
    record.UpdateScore(FishInfo(2, 1, 0.9f, 0.9f, std::nullopt), 5.0f);  // another species
    EXPECT_EQ(record.Score(), -1);
    EXPECT_EQ(record.ScoreLastUpdateTime(), 0.0f);
    EXPECT_EQ(record.GetLengthScore(), 0.0f);
    EXPECT_EQ(record.GetPointScore(), 0);
    EXPECT_FALSE(record.IsPointScore());
}

TEST_F(FishingCompetitionDataTest, BigLengthKeepsTheLongestAndTheEarlierTimeOnATie) {
    FishingCompetitionData record(3, BIG_LENGTH_EVENT);
    record.SetScore(-1, 0.0f);
    record.UpdateScore(FishInfo(4, 1, 0.73456f, 0.5f, std::nullopt), 10.0f);
    // The score is the length scale times 10000 with the fraction cut off: 7345.6 becomes 7345.
    EXPECT_EQ(record.Score(), 7345);
    EXPECT_EQ(record.ScoreLastUpdateTime(), 10.0f);
    // The same length with a higher weight scale is still a tie, because weight plays no part in
    // this match.
    record.UpdateScore(FishInfo(4, 1, 0.73456f, 0.9f, std::nullopt), 20.0f);
    EXPECT_EQ(record.ScoreLastUpdateTime(), 10.0f);
    record.UpdateScore(FishInfo(4, 1, 0.5f, 0.9f, std::nullopt), 30.0f);
    EXPECT_EQ(record.Score(), 7345);
    // 0.2 + 0.5 × 0.7345 m, in centimetres.
    EXPECT_NEAR(record.GetLengthScore(), (0.2f + 0.5f * 0.7345f) * 100.0f, 1e-3f);
}

TEST_F(FishingCompetitionDataTest, PointSumAddsEveryFish) {
    MasterFish a, b, c;
    a.id = 11;
    a.point = 120;
    b.id = 12;
    b.point = 45;
    c.id = 13;
    c.point = 300;
    MasterFishCollection::Load(MasterFishCollection::Create({a, b, c}));
    // The cup names species 4, yet fish 11, 12 and 13 count: the species filter applies to the
    // length match. The sum is 120 + 45 + 300 = 465, and the stored time is the third fish's.
    FishingCompetitionData record(2, POINT_SUM_EVENT);
    EXPECT_TRUE(record.IsPointScore());
    float time = 1.0f;
    for (int id : {11, 12, 13}) record.UpdateScore(FishInfo(id, 1, 0.3f, 0.3f, std::nullopt), time++);  // factor 1.0 each
    EXPECT_EQ(record.Score(), 465);
    EXPECT_EQ(record.ScoreLastUpdateTime(), 3.0f);
}

TEST_F(FishingCompetitionDataTest, MedalsByPlaceCountedFromTheLast) {
    struct Case {
        int participants;
        int rank;
        int medals;
    };
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    // The room sends both numbers: places and counts far outside int's middle give no medal, not overflow.
    for (Case c : {Case{6, 6, 1}, Case{6, 1, 20}, Case{4, 2, 4}, Case{3, 1, 4}, Case{2, 1, 2}, Case{1, 1, 1},
                   Case{3, 4, 0}, Case{7, 1, 0}, Case{6, 0, 0}, Case{MAX, MIN, 0}, Case{MIN, MAX, 0}, Case{MAX, -1, 0},
                   Case{MIN, 1, 0}, Case{MAX, MAX - 5, 20}}) {
        // The medals follow participants minus rank: 0, 1 and 2 give 1, 2 and 4, a difference of 5
        // gives 20, and -1 or 6 gives none. For {MIN, MAX} a wrapped int subtraction would come
        // out as 1 and earn two medals, so the range must be settled without overflow.
        FishingCompetitionData record(c.participants, BIG_LENGTH_EVENT);
        record.SetRank(c.rank);
        EXPECT_EQ(record.GetRewordModelCount(), c.medals) << c.participants << " players, rank " << c.rank;
    }
}

TEST_F(FishingCompetitionDataTest, AnUnknownEventChangesNothing) {
    FishingCompetitionData record(2, 999);
    // Event 999 was not loaded, so there is no rule to score by and the score keeps its starting
    // 0.
    record.UpdateScore(FishInfo(4, 1, 0.9f, 0.9f, std::nullopt), 3.0f);
    EXPECT_EQ(record.Score(), 0);
    EXPECT_EQ(record.GetLengthScore(), 0.0f);
}

TEST_F(FishingCompetitionDataTest, ScoresFromOtherClientsStayWithinRange) {
    // A corrupt broadcast score, then a catch; and a peer's fish with an impossible length scale.
    FishingCompetitionData points(2, POINT_SUM_EVENT);
    points.SetScore(std::numeric_limits<int>::max() - 10, 1.0f);
    // This fish is worth 100 points, and MAX - 10 + 100 does not fit an int. The sum has to stop
    // at MAX instead of wrapping to a negative score.
    points.UpdateScore(FishInfo(4, 1, 0.3f, 0.3f, std::nullopt), 2.0f);
    EXPECT_EQ(points.Score(), std::numeric_limits<int>::max());
    points.AddScore(50, 3.0f);
    EXPECT_EQ(points.Score(), std::numeric_limits<int>::max());

    FishingCompetitionData length(2, BIG_LENGTH_EVENT);
    length.SetScore(-1, 0.0f);
    // 1e30 times 10000 is far outside int, and C++ leaves such a float-to-int conversion
    // undefined, so the limit must be applied before converting.
    length.UpdateScore(FishInfo(4, 1, 1e30f, 0.5f, std::nullopt), 4.0f);
    EXPECT_EQ(length.Score(), std::numeric_limits<int>::max());
}

} // namespace
