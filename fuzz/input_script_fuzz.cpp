// Input scripts (the host's --input file): parsed, then played against a world's VR input.
#include <cmath>

#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"

MORV_FUZZ_TARGET(input_script) {
    MorvFuzz::QuietWorld q;
    auto script = Platform::InputScript::Parse(MorvFuzz::Text(data, size), "fuzz.json", q.world.console);
    if (!script) return 0;
    const auto& events = script->Events();
    for (size_t i = 0; i < events.size(); ++i) {
        MorvFuzz::Require(std::isfinite(events[i].time) && events[i].time >= 0.0, "an event time is finite and not negative");
        MorvFuzz::Require(i == 0 || events[i - 1].stretch < events[i].stretch || events[i - 1].time <= events[i].time,
                          "events run in time order within their stretch");
    }
    // Play every event at its own time, then well past the last, frame by frame as the poll would.
    Platform::InputScriptPlayer player(script);
    Platform::VrService& vr = Platform::VrService::Of(q.world);
    for (const Platform::ScriptEvent& e : events) player.Update(vr, e.time);
    if (!events.empty()) {
        for (int frame = 1; frame <= 3; ++frame) player.Update(vr, events.back().time + frame * 1e3);
    }
    q.world.Step();
    return 0;
}
