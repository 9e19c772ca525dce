// A fish as the room carries it ([fishId, areaId, lengthScale, weightScale, areaName]),
// against a species row whose numbers come from the input too: every derived value
// must be defined, and a loaded fish must survive its own network round trip.
#include <bit>
#include <cstdint>
#include <variant>

#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/masterdata/MasterFishCollection.h"

using namespace ZUNT::VR::Morv;

namespace {

/// The species the input describes, under id 1.
MasterFish Species(MorvFuzz::ByteReader& in) {
    MasterFish fish;
    fish.id = 1;
    fish.point = in.Int();
    fish.weightMin = in.Int();
    fish.weightMax = in.Int();
    fish.lengthMin = in.Float();
    fish.lengthMax = in.Float();
    fish.modelBaseLength = in.Float();
    fish.shadowBaseLength = in.Float();
    return fish;
}

FishInfo::ObjectArray Array(MorvFuzz::ByteReader& in) {
    FishInfo::ObjectArray array;
    for (int n = in.Byte() % 8; n > 0; --n) {
        switch (in.Byte() % 4) {
        case 0: array.emplace_back(std::monostate{}); break;
        case 1: array.emplace_back(in.Int()); break;
        case 2: array.emplace_back(in.Float()); break;
        default: array.emplace_back(in.Text()); break;
        }
    }
    return array;
}

/// Equal element by element, floats by their bits.
bool Same(const FishInfo::ObjectArray& a, const FishInfo::ObjectArray& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].index() != b[i].index()) return false;
        if (const auto* f = std::get_if<float>(&a[i])) {
            if (std::bit_cast<std::uint32_t>(*f) != std::bit_cast<std::uint32_t>(std::get<float>(b[i]))) return false;
        } else if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

MORV_FUZZ_TARGET(fish_info) {
    MorvFuzz::QuietWorld q;
    MorvFuzz::ByteReader in(data, size);
    MasterFishCollection::Load(MasterFishCollection::Create({Species(in)}));
    const FishInfo::ObjectArray array = Array(in);
    auto fish = FishInfo::Load(array);
    if (!fish) return 0;
    fish->SetFishingPointFactor(in.Float());
    fish->GetLength();
    fish->GetWeight();
    fish->GetModelScale();
    fish->GetShadowScale();
    fish->GetGradePoint();
    fish->GetFishingPoint();
    fish->GetParameterFactor();
    fish->ToString();

    const FishInfo::ObjectArray sent = fish->ToObjectArray();
    auto back = FishInfo::Load(sent);
    MorvFuzz::Require(back.has_value(), "a fish that loaded loads again from its own network form");
    MorvFuzz::Require(Same(back->ToObjectArray(), sent), "a fish reads back as it was sent");
    return 0;
}
