#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ZUNT::VR::Morv {

struct MasterFish;

/// One individual fish: its species, the event area it lives in and its two size
/// scales. Everything else about it (length, weight, grade, points, strength) is
/// derived from those on demand.
class FishInfo {
public:
    /// One element of the fish's network form (null, 32-bit integer, 32-bit float or text).
    using NetworkValue = std::variant<std::monostate, std::int32_t, float, std::string>;
    using ObjectArray = std::vector<NetworkValue>;
    static constexpr size_t NETWORK_ELEMENT_COUNT = 5;

    FishInfo() = default;
    /// Looks the species up by id (none when the fish table lacks it); the point factor starts at 1.
    FishInfo(int fishId, int areaId, float lengthScale, float weightScale, std::optional<std::string> areaName);

    std::shared_ptr<const MasterFish> masterData;
    int fishId = 0;
    int areaId = 0;
    float lengthScale = 0.0f;
    float weightScale = 0.0f;
    std::optional<std::string> areaName;  ///< the area's group name; may be null
    float fishingPointFactor = 1.0f;

    /// The five-element network form: fishId, areaId, lengthScale, weightScale, areaName.
    ObjectArray ToObjectArray() const;
    /// A record from the network form; none (with an error) when the array is not a
    /// fish: too short, elements of other types, or a species this client does not know.
    static std::optional<FishInfo> Load(const ObjectArray& array);

    void SetFishingPointFactor(float factor) { fishingPointFactor = factor; }
    /// Whether the species is known; every derived value needs it (and answers 0 without).
    bool HasMasterData() const { return masterData != nullptr; }

    /// Length in metres.
    float GetLength() const;
    /// Weight in the species' unit (grams), truncated.
    int GetWeight() const;
    float GetModelScale() const;
    /// Length over the species' shadow base length, at most 2.
    float GetShadowScale() const;
    /// 1 to 4: the larger grade point of the two scales.
    int GetGradePoint() const;
    /// point × the larger fishing-point grade factor × fishingPointFactor, truncated.
    int GetFishingPoint() const;
    /// The larger parameter grade factor of the two scales; it scales the fish's battle strength.
    float GetParameterFactor() const;

    std::string ToString() const;
};

} // namespace ZUNT::VR::Morv
