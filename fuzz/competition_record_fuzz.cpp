// A player's competition record as the room drives it: participants, event, rank
// and scores from the room, fish from other players, the species row from the input.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/records/FishingCompetitionData.h"

using namespace ZUNT::VR::Morv;

namespace {
constexpr int BIG_LENGTH_EVENT = 401;
constexpr int POINT_SUM_EVENT = 402;

// The order of reads is the input's layout: point, lengthMin and lengthMax take the first 12
// bytes, so reordering them changes what committed inputs mean. A shorter input fills the rest
// with zeros.
void LoadTables(MorvFuzz::ByteReader& in) {
    MasterFish fish;
    fish.id = 4;
    fish.point = in.Int();
    fish.lengthMin = in.Float();
    fish.lengthMax = in.Float();
    MasterFishCollection::Load(MasterFishCollection::Create({fish}));
    MasterEvent derby;
    derby.id = BIG_LENGTH_EVENT;
    derby.type = EventType::Competition;
    derby.fishingMatchType = FishingMatchType::BigLength;
    derby.competitionFishId = 4;
    // Copied from derby, so the type and competition fish 4 carry over and only the id and match
    // type differ.
    MasterEvent cup = derby;
    cup.id = POINT_SUM_EVENT;
    cup.fishingMatchType = FishingMatchType::PointSum;
    MasterEventCollection::Load(MasterEventCollection::Create({derby, cup}));
}
} // namespace

MORV_FUZZ_TARGET(competition_record) {
    MorvFuzz::QuietWorld q;
    MorvFuzz::ByteReader in(data, size);
    LoadTables(in);
    // The third choice may name an event that was never loaded. A selector byte of 5 gives 5 % 3 =
    // 2 and picks it.
    const int events[] = {BIG_LENGTH_EVENT, POINT_SUM_EVENT, in.Int()};
    const int participants = in.Int();
    FishingCompetitionData record(participants, events[in.Byte() % 3]);
    // Ends because each pass consumes at least its selector byte: 6 gives 6 % 4 = 2, an AddScore
    // that reads 8 more bytes.
    while (!in.Empty()) {
        switch (in.Byte() % 4) {
        case 0: record.SetRank(in.Int()); break;
        case 1: {
            // Read in its own statement because C++ leaves the evaluation order of arguments
            // unspecified, and compilers could otherwise split the bytes differently.
            const int score = in.Int();
            record.SetScore(score, in.Float());
            break;
        }
        case 2: {
            const int score = in.Int();
            record.AddScore(score, in.Float());
            break;
        }
        default: {
            // An odd byte picks the loaded species, which a random id would hardly ever hit.
            const int fishId = in.Byte() % 2 ? 4 : in.Int();
            const float length = in.Float();
            const float weight = in.Float();
            record.UpdateScore(FishInfo(fishId, 1, length, weight, std::nullopt), in.Float());
            break;
        }
        }
        // Checked after every step, so a failure stops at the step that caused it.
        const int medals = record.GetRewordModelCount();
        MorvFuzz::Require(medals >= 0 && medals <= 20, "medals come from the table or are none");
        MorvFuzz::Require(record.GetPointScore() >= 0, "the point score is never negative");
        record.GetLengthScore();
        record.IsPointScore();
    }
    return 0;
}
