/*
 * Describes one caught or hooked fish by species, area and two size scales, and derives its
 * measures, scores and display scales from them. The species row is looked up once, at
 * construction, and the getters that need it fall back to neutral values when it is null.
 * ToObjectArray() and Load() form a pair that carries a fish over the network by position; Load()
 * refuses malformed data and unknown species.
 */
#include "game/foundation/records/FishInfo.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Debug.h"
#include "game/foundation/FishUtils.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "platform/engine/Format.h"

namespace ZUNT::VR::Morv {

// An unknown fishId is accepted here and leaves masterData null; only Load() turns it into a
// failure.
FishInfo::FishInfo(int fishId, int areaId, float lengthScale, float weightScale, std::optional<std::string> areaName)
    : masterData(MasterFishCollection::Get(fishId)),
      fishId(fishId),
      areaId(areaId),
      lengthScale(lengthScale),
      weightScale(weightScale),
      areaName(std::move(areaName)) {}

FishInfo::ObjectArray FishInfo::ToObjectArray() const {
    ObjectArray array;
    array.reserve(NETWORK_ELEMENT_COUNT);
    // The order of these pushes is the wire format, since Load() reads by index. The casts select
    // the std::int32_t alternative that Load() tests for.
    array.emplace_back(static_cast<std::int32_t>(fishId));
    array.emplace_back(static_cast<std::int32_t>(areaId));
    array.emplace_back(lengthScale);
    array.emplace_back(weightScale);
    // A missing name still fills its slot, so the array keeps its length and Load() can tell no
    // name from an empty one.
    if (areaName) array.emplace_back(*areaName);
    else array.emplace_back(std::monostate{});
    return array;
}

std::optional<FishInfo> FishInfo::Load(const ObjectArray& array) {
    // The size test comes first so that short-circuiting prevents reads past the end. Longer
    // arrays pass, and their extra elements are ignored.
    const bool shaped = array.size() >= NETWORK_ELEMENT_COUNT && std::holds_alternative<std::int32_t>(array[0]) &&
                        std::holds_alternative<std::int32_t>(array[1]) && std::holds_alternative<float>(array[2]) &&
                        std::holds_alternative<float>(array[3]) &&
                        (std::holds_alternative<std::string>(array[4]) || std::holds_alternative<std::monostate>(array[4]));
    if (!shaped) {
        DEBUG_LOG_ERROR("Malformed fish data: expected [fishId, areaId, lengthScale, weightScale, areaName], got {0} elements",
                        static_cast<int>(array.size()));
        return std::nullopt;
    }
    const float lengthScale = std::get<float>(array[2]);
    const float weightScale = std::get<float>(array[3]);
    // NaN and infinity are valid float values and pass the type check, so they are stopped here
    // before they can spread into lengths and points.
    if (!std::isfinite(lengthScale) || !std::isfinite(weightScale)) {
        DEBUG_LOG_ERROR("Malformed fish data: the size scales are not numbers");
        return std::nullopt;
    }
    std::optional<std::string> areaName;
    // get_if returns null for the monostate case, which leaves areaName unset.
    if (const auto* name = std::get_if<std::string>(&array[4])) areaName = *name;
    FishInfo info(std::get<std::int32_t>(array[0]), std::get<std::int32_t>(array[1]), lengthScale, weightScale,
                  std::move(areaName));
    if (!info.masterData) {
        DEBUG_LOG_ERROR("Unknown fish species {0}; the fish is refused", info.fishId);
        return std::nullopt;
    }
    return info;
}

float FishInfo::GetLength() const { return masterData ? FishUtils::GetFishLength(*masterData, lengthScale) : 0.0f; }

int FishInfo::GetWeight() const { return masterData ? FishUtils::GetFishWeight(*masterData, weightScale) : 0; }

float FishInfo::GetModelScale() const { return masterData ? FishUtils::GetModelScale(*masterData, lengthScale) : 1.0f; }

float FishInfo::GetShadowScale() const {
    // Written as a negated comparison so that NaN is caught along with zero and negative lengths,
    // before the division.
    if (!masterData || !(masterData->shadowBaseLength > 0.0f)) return 1.0f;
    // A fish of length 30 with a base of 20 gives 1.5; one of length 50 would give 2.5 and is
    // capped at 2. There is no lower limit.
    return std::min(2.0f, GetLength() / masterData->shadowBaseLength);
}

// Needs no species row, as the grade depends on the two scales alone. The weight scale is passed
// first.
int FishInfo::GetGradePoint() const { return FishUtils::GetFishGradePoint(weightScale, lengthScale); }

int FishInfo::GetFishingPoint() const {
    if (!masterData) return 0;
    // The better of the two grades counts. With 100 base points, factors 1.2 and 1.5 and a
    // fishingPointFactor of 2, the result is 300.
    const float factor = std::max(FishUtils::GetFishingPointGradeFactor(lengthScale), FishUtils::GetFishingPointGradeFactor(weightScale));
    const float points = static_cast<float>(masterData->point) * factor * fishingPointFactor;
    // Converting an out-of-range float to int is undefined, so large values are clamped first.
    // 2147483520 is the largest float below 2 to the power 31. NaN and negative infinity give 0.
    if (!std::isfinite(points) || points >= 2147483520.0f) return points > 0 ? 2147483647 : 0;
    // The minimum is written as a subtraction because 2147483648 does not fit an int literal.
    if (points <= -2147483648.0f) return -2147483647 - 1;
    // The cast drops the fraction, so 99.9 points become 99.
    return static_cast<int>(points);
}

// Takes the larger factor, like GetFishingPoint(), but works without a species row.
float FishInfo::GetParameterFactor() const {
    return std::max(FishUtils::GetFishParameterGradeFactor(lengthScale), FishUtils::GetFishParameterGradeFactor(weightScale));
}

std::string FishInfo::ToString() const {
    // Formatting can fail, in which case the text is empty. The area name is not included.
    auto text = Engine::TryFormat("id={0}, areaId={1} length scale={2}, weight scale={3}", fishId, areaId, lengthScale, weightScale);
    return text ? *text : std::string();
}

} // namespace ZUNT::VR::Morv
