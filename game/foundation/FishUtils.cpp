/*
 * Draws a fish's size scales at random from a size table and converts scales into grades, factors,
 * lengths, weights and model sizes. The length scale is drawn first and its band then limits the
 * weight draw, so a long fish is also a heavy one for its species. Draws use the current world's
 * random source; without a world they fall back to the lowest choice.
 */
#include "game/foundation/FishUtils.h"

#include <cmath>
#include <limits>

#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterFishSizeTableCollection.h"
#include "game/foundation/userdata/PlayerData.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {
// The five inner bounds repeat FISH_SCALE_TABLE. Change both together, or a scale drawn for one
// band would be graded as another.
constexpr float BAND_BOUNDS[7] = {0.0f, 0.05f, 0.25f, 0.5f, 0.75f, 0.95f, 1.0f};

// The band must be 0 to 5, because the bound after it is read too.
float DrawInBand(int band) {
    Engine::World* world = Engine::World::Current();
    if (!world) return BAND_BOUNDS[band];
    return world->random.Range(BAND_BOUNDS[band], BAND_BOUNDS[band + 1]);
}

// The sum is taken in 64 bits and capped here: two weights of 2,000,000,000 add up to more than an
// int holds.
int DrawBelow(long long sumOfWeights) {
    Engine::World* world = Engine::World::Current();
    if (!world || sumOfWeights <= 0) return 0;
    if (sumOfWeights > std::numeric_limits<int>::max()) sumOfWeights = std::numeric_limits<int>::max();
    return world->random.Range(0, static_cast<int>(sumOfWeights));
}

int Weight(int w) { return w > 0 ? w : 0; }
} // namespace

// A scale on a bound belongs to the band above it: 0.25 is not below 0.25, so it gives 2. Scales
// below 0 give 0 and those above 1 give 5.
int FishUtils::GetGradeIndex(float scale) {
    for (int i = 0; i < static_cast<int>(FISH_SCALE_TABLE.size()); ++i)
        if (scale < FISH_SCALE_TABLE[i]) return i;
    return 5;
}

int FishUtils::GetFishGradePoint(float scale) {
    switch (GetGradeIndex(scale)) {
    case 0:
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    default: return 4;
    }
}

int FishUtils::GetFishGradePoint(float weightScale, float lengthScale) {
    int weightGrade = GetFishGradePoint(weightScale);
    int lengthGrade = GetFishGradePoint(lengthScale);
    return weightGrade > lengthGrade ? weightGrade : lengthGrade;
}

int FishUtils::GetFishGradePoint(const FishData& fishData) {
    return GetFishGradePoint(fishData.MaxWeightScale(), fishData.MaxLengthScale());
}

float FishUtils::GetFishingPointGradeFactor(float scale) { return FISHING_POINT_GRADE_FACTOR[GetGradeIndex(scale)]; }

float FishUtils::GetFishParameterGradeFactor(float scale) { return PARAMETER_GRADE_FACTOR[GetGradeIndex(scale)]; }

float FishUtils::ChoiceFishLengthScale(const MasterFishSizeTable& table) {
    const int weights[6] = {Weight(table.min), Weight(table.rank1), Weight(table.rank2),
                            Weight(table.rank3), Weight(table.rank4), Weight(table.max)};
    long long sums[6];
    long long running = 0;
    // Running sums turn the weights into ranges. Weights 10, 20, 40, 20, 8, 2 give 10, 30, 70, 90,
    // 98, 100, so a draw of 75 lands in band 3. A zero weight repeats the previous sum and cannot
    // be chosen.
    for (int i = 0; i < 6; ++i) sums[i] = running += weights[i];
    int r = DrawBelow(sums[5]);
    for (int band = 0; band < 6; ++band)
        if (r < sums[band]) return DrawInBand(band);
    return 0.0f;
}

// Bands 0 and 1 share grade point 1, and bands 4 and 5 share 4, so drawing again within a pair
// keeps the grade point but may change the grade factors.
float FishUtils::ChoiceFishWeightScale(float lengthScale, const MasterFishSizeTable& table) {
    switch (GetGradeIndex(lengthScale)) {
    case 0:
    case 1: {
        int r = DrawBelow(static_cast<long long>(Weight(table.min)) + Weight(table.rank1));
        return DrawInBand(r < Weight(table.min) ? 0 : 1);
    }
    case 2: return DrawInBand(2);
    case 3: return DrawInBand(3);
    default: {
        int r = DrawBelow(static_cast<long long>(Weight(table.rank4)) + Weight(table.max));
        // The top band is tested first here: with rank4 8 and max 2, draws 0 and 1 give band 5 and
        // the rest band 4.
        return DrawInBand(r < Weight(table.max) ? 5 : 4);
    }
    }
}

float FishUtils::GetFishLength(const MasterFish& master, float scale) {
    return master.lengthMin + (master.lengthMax - master.lengthMin) * scale;
}

int FishUtils::GetFishWeight(const MasterFish& master, float scale) {
    // In float, as the weight tables were tuned; then truncated toward zero. The span is taken
    // in 64 bits: a master row may hold weights whose difference fits no int.
    const long long span = static_cast<long long>(master.weightMax) - master.weightMin;
    float weight = static_cast<float>(master.weightMin) + static_cast<float>(span) * scale;
    if (!std::isfinite(weight)) return 0;
    // Converting a float outside int's range is undefined, so the result is clamped first.
    // 2147483520 is the largest float below 2^31.
    if (weight >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (weight <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(weight);
}

float FishUtils::GetModelScale(const MasterFish& master, float scale) {
    // Written as a negation so that a NaN base length also gives 1.
    if (!(master.modelBaseLength > 0.0f)) return 1.0f;
    return GetFishLength(master, scale) / master.modelBaseLength;
}

} // namespace ZUNT::VR::Morv
