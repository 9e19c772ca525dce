#pragma once

#include <array>

namespace ZUNT::VR::Morv {

struct MasterFish;
struct MasterFishSizeTable;
class FishData;

/// The formulas that turn a fish's two size scales (0 to 1) into grades, points,
/// lengths, weights and model sizes. Scales fall into six bands:
/// [0, 0.05), [0.05, 0.25), [0.25, 0.5), [0.5, 0.75), [0.75, 0.95), [0.95, 1].
class FishUtils {
public:
    static constexpr std::array<float, 5> FISH_SCALE_TABLE = {0.05f, 0.25f, 0.5f, 0.75f, 0.95f};
    static constexpr std::array<float, 6> FISHING_POINT_GRADE_FACTOR = {2.0f, 1.0f, 1.0f, 1.2f, 1.5f, 3.0f};
    static constexpr std::array<float, 6> PARAMETER_GRADE_FACTOR = {1.3f, 0.9f, 1.0f, 1.1f, 1.2f, 1.3f};

    /// The band 0 to 5 of a scale: the first i with scale < FISH_SCALE_TABLE[i], else 5.
    static int GetGradeIndex(float scale);
    /// Grade point 1 to 4 of one scale (bands 0 and 1 give 1, bands 4 and 5 give 4).
    static int GetFishGradePoint(float scale);
    /// The grade of a fish: the larger grade point of its two scales.
    static int GetFishGradePoint(float weightScale, float lengthScale);
    /// The grade of a caught species: from its largest weight and length scales.
    static int GetFishGradePoint(const FishData& fishData);
    static float GetFishingPointGradeFactor(float scale);
    static float GetFishParameterGradeFactor(float scale);

    /// A random length scale drawn by the size table's band weights (0 when all weights are 0).
    static float ChoiceFishLengthScale(const MasterFishSizeTable& sizeTable);
    /// A random weight scale in the length's band; the two lowest and the two highest
    /// bands are drawn again between themselves by the table's weights.
    static float ChoiceFishWeightScale(float lengthScale, const MasterFishSizeTable& sizeTable);

    /// lengthMin + (lengthMax − lengthMin) × scale, in metres.
    static float GetFishLength(const MasterFish& master, float scale);
    static float GetFishModelSize(const MasterFish& master, float scale) { return GetFishLength(master, scale); }
    /// weightMin + (weightMax − weightMin) × scale, truncated toward zero (grams).
    static int GetFishWeight(const MasterFish& master, float scale);
    /// The fish model's scale: its length over modelBaseLength (1 when the base length is not positive).
    static float GetModelScale(const MasterFish& master, float scale);
};

} // namespace ZUNT::VR::Morv
