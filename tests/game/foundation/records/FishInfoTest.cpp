/*
 * Checks a fish record against one test species: how it packs into a five-value array and is
 * rebuilt from it, and how its two scales turn into length, weight, points and drawing scales. The
 * species comes from a shared collection that the fixture fills before each test, and the record
 * is tied to it by fish id. A malformed array or an unknown id in it gives no record and logs an
 * error, while a record built directly with an unknown id answers with zeros.
 */
#include "game/foundation/records/FishInfo.h"

#include <gtest/gtest.h>

#include "tests/game/foundation/GameDataTestSupport.h"
#include "game/foundation/masterdata/MasterFishCollection.h"

using namespace ZUNT::VR::Morv;

namespace {

class FishInfoTest : public GameDataTest::WorldTest {
protected:
    void SetUp() override {
        // The lengths span 1.0 m, so a length scale s gives 0.2 + s metres, 0.8 m for 0.6. The
        // weights span just 3 grams, so fractions show up and rounding can be told from
        // truncation.
        MasterFish fish;
        fish.id = 8;
        fish.point = 101;
        fish.lengthMin = 0.2f;
        fish.lengthMax = 1.2f;
        fish.weightMin = 10;
        fish.weightMax = 13;
        fish.modelBaseLength = 0.5f;
        fish.shadowBaseLength = 0.3f;
        MasterFishCollection::Load(MasterFishCollection::Create({fish}));
    }
};

TEST_F(FishInfoTest, NetworkFormRoundTripsItsFiveValuesAndResetsTheFactor) {
    FishInfo sent(8, 42, 0.625f, 0.3f, "Area2");
    // The factor is not among the five values sent, so the 1.2 set here is lost on the way and the
    // received fish starts at 1.0.
    sent.SetFishingPointFactor(1.2f);
    const FishInfo::ObjectArray array = sent.ToObjectArray();
    ASSERT_EQ(array.size(), 5u);
    EXPECT_EQ(std::get<std::int32_t>(array[0]), 8);
    EXPECT_EQ(std::get<std::int32_t>(array[1]), 42);
    EXPECT_EQ(std::get<float>(array[2]), 0.625f);
    EXPECT_EQ(std::get<float>(array[3]), 0.3f);
    EXPECT_EQ(std::get<std::string>(array[4]), "Area2");

    auto received = FishInfo::Load(array);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->fishId, 8);
    EXPECT_EQ(received->areaId, 42);
    EXPECT_EQ(received->lengthScale, 0.625f);
    EXPECT_EQ(received->weightScale, 0.3f);
    EXPECT_EQ(received->areaName, "Area2");
    EXPECT_EQ(received->fishingPointFactor, 1.0f);
    ASSERT_TRUE(received->masterData);
    EXPECT_EQ(received->masterData->point, 101);
}

TEST_F(FishInfoTest, ANullAreaNameArrivesAsNull) {
    const FishInfo sent(8, 1, 0.5f, 0.5f, std::nullopt);
    const auto array = sent.ToObjectArray();
    // The missing name still fills its slot with an empty value. Leaving the slot out would make a
    // four-value array, which Load refuses as short.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(array[4]));
    auto received = FishInfo::Load(array);
    ASSERT_TRUE(received);
    EXPECT_FALSE(received->areaName.has_value());
}

TEST_F(FishInfoTest, MalformedCreationDataIsRefused) {
    using V = FishInfo::NetworkValue;
    const std::vector<FishInfo::ObjectArray> bad = {
        {},
        {V(std::int32_t{8}), V(std::int32_t{1}), V(0.5f), V(0.5f)},                          // short
        {V(std::string("8")), V(std::int32_t{1}), V(0.5f), V(0.5f), V(std::string("A"))},    // id as text
        {V(std::int32_t{8}), V(std::int32_t{1}), V(std::int32_t{1}), V(0.5f), V(std::monostate{})},  // scale as integer
        {V(std::int32_t{8}), V(std::int32_t{1}), V(0.5f), V(0.5f), V(0.5f)},                  // name as a number
        {V(std::int32_t{8}), V(std::int32_t{1}), V(NAN), V(0.5f), V(std::monostate{})},      // not a number
        {V(std::int32_t{99}), V(std::int32_t{1}), V(0.5f), V(0.5f), V(std::monostate{})},    // unknown species
    };
    for (const auto& array : bad) EXPECT_FALSE(FishInfo::Load(array).has_value());
    // Each of the seven arrays must log one tagged error, so a refusal that stays silent or
    // reports twice fails here.
    EXPECT_EQ(Errors("[FishInfo]"), static_cast<int>(bad.size()));
    EXPECT_EQ(Errors("Unknown fish species 99"), 1);
}

TEST_F(FishInfoTest, ScalesSpanTheSpeciesRanges) {
    const FishInfo smallest(8, 1, 0.0f, 0.0f, std::nullopt);
    const FishInfo largest(8, 1, 1.0f, 1.0f, std::nullopt);
    EXPECT_FLOAT_EQ(smallest.GetLength(), 0.2f);
    EXPECT_EQ(smallest.GetWeight(), 10);
    EXPECT_FLOAT_EQ(largest.GetLength(), 1.2f);
    EXPECT_EQ(largest.GetWeight(), 13);
    // The model scale is the length over the model's base length, 1.2 / 0.5 = 2.4. Unlike the
    // shadow scale it may exceed two.
    EXPECT_FLOAT_EQ(largest.GetModelScale(), 2.4f);
}

TEST_F(FishInfoTest, WeightsAndPointsAreTruncated) {
    // 10 + 3 × 0.9667 = 12.9 grams.
    const FishInfo fish(8, 1, 0.6f, 0.9667f, std::nullopt);
    EXPECT_EQ(fish.GetWeight(), 12);
    // Grade factors: length 0.6 → 1.2, weight 0.9667 → 3.0; 101 × 3.0 × 1.0 = 303.
    EXPECT_EQ(fish.GetFishingPoint(), 303);
    // The factor goes onto a copy, so the grade and parameter checks below still read the
    // unboosted fish.
    FishInfo boosted = fish;
    boosted.SetFishingPointFactor(1.15f);  // 303 × 1.15 = 348.45
    EXPECT_EQ(boosted.GetFishingPoint(), 348);
    EXPECT_EQ(fish.GetGradePoint(), 4);
    EXPECT_FLOAT_EQ(fish.GetParameterFactor(), 1.3f);
}

TEST_F(FishInfoTest, ShadowScaleIsCappedAtTwo) {
    const FishInfo small(8, 1, 0.1f, 0.5f, std::nullopt);  // 0.3 m over 0.3 m
    EXPECT_FLOAT_EQ(small.GetShadowScale(), 1.0f);
    const FishInfo large(8, 1, 0.9f, 0.5f, std::nullopt);  // 1.1 m, more than twice 0.3 m
    EXPECT_FLOAT_EQ(large.GetShadowScale(), 2.0f);
}

TEST_F(FishInfoTest, AFishWithoutSpeciesAnswersZeroWithoutFailing) {
    // The constructor accepts id 77 where Load would refuse it, so the getters have to cope with a
    // species that was not found.
    const FishInfo stray(77, 1, 0.5f, 0.5f, std::nullopt);
    EXPECT_FALSE(stray.HasMasterData());
    EXPECT_EQ(stray.GetLength(), 0.0f);
    EXPECT_EQ(stray.GetWeight(), 0);
    EXPECT_EQ(stray.GetFishingPoint(), 0);
    EXPECT_EQ(stray.ToString(), "id=77, areaId=1 length scale=0.5, weight scale=0.5");
}

} // namespace
