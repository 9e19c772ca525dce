// Sound bank definitions (resources/Sound/*.json).
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "platform/sound/SoundBankDefinition.h"

MORV_FUZZ_TARGET(sound_bank) {
    MorvFuzz::QuietWorld q;
    auto bank = Platform::SoundBankDefinition::Parse("Fuzz", MorvFuzz::Text(data, size), "fuzz.json", q.world.console);
    if (!bank) return 0;
    for (const Platform::SoundEventDefinition& event : bank->events) {
        // Comparing addresses asks for this very event, not an equal one, so a bank that parsed
        // with two events under one id would fail here.
        MorvFuzz::Require(bank->FindEvent(event.id) == &event, "each event is found by its id");
        MorvFuzz::Require(!event.name.empty(), "each event has a name");
    }
    return 0;
}
