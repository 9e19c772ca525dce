// The saved document (the key-value store's "UserData"): whatever reads must
// write a text that reads back exactly as it was written.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/foundation/userdata/UserData.h"

using ZUNT::VR::Morv::UserData;

MORV_FUZZ_TARGET(saved_document) {
    MorvFuzz::QuietWorld q;
    UserData::ReadResult result;
    const UserData document = UserData::CreateFromJson(MorvFuzz::Text(data, size), &result);
    if (result.outcome == UserData::ReadResult::Outcome::Unparseable) return 0;
    const std::string written = document.ToJson();
    UserData::ReadResult again;
    const UserData back = UserData::CreateFromJson(written, &again);
    MorvFuzz::Require(again.outcome == UserData::ReadResult::Outcome::Read, "a saved document reads back without problems");
    MorvFuzz::Require(back.ToJson() == written, "a saved document reads back as it was written");
    return 0;
}
