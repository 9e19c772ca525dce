// WAV clips (resources/**/*.wav).
#include <cmath>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "platform/audio/AudioClip.h"

MORV_FUZZ_TARGET(wav) {
    MorvFuzz::QuietWorld q;
    auto clip = Platform::AudioClip::FromWav("fuzz.wav", MorvFuzz::Text(data, size));
    if (!clip) return 0;
    MorvFuzz::Require(clip->Channels() >= 1 && clip->Frequency() >= 1, "a clip has channels and a rate");
    const int values = clip->Samples() * clip->Channels();
    // An empty clip stops here, since front() and back() below need at least one value.
    if (values == 0) return 0;
    std::vector<float> all(static_cast<size_t>(values));
    MorvFuzz::Require(clip->GetData(all, 0), "a clip with samples reads from its start");
    for (float v : all) MorvFuzz::Require(std::isfinite(v) && v >= -1.0f && v <= 1.0f, "every sample lies in -1..1");
    // A read running past the end wraps round.
    std::vector<float> wrapped(3);
    // The offset counts single values across all channels. With 6 values the read starts at 5, so
    // wrapped[0] is all[5] and wrapped[1] is all[0]; with one value both are all[0].
    MorvFuzz::Require(clip->GetData(wrapped, values - 1), "the last sample reads");
    MorvFuzz::Require(wrapped[0] == all.back() && wrapped[1] == all.front(), "a read past the end wraps to the start");
    return 0;
}
