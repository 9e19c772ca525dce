// Readers of outside input at sizes a peer or a damaged save can reach: each must
// take time in proportion to its input.
#include <benchmark/benchmark.h>

#include <string>

#include "game/foundation/records/AvatarSettingsData.h"
#include "game/foundation/userdata/UserData.h"
#include "platform/ui/Text.h"

namespace {

/// An object of `keys` members (about 11 bytes each) with the record's own key last.
std::string ObjectOfManyKeys(int keys, const std::string& last) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return text + last + "}";
}

void BM_AvatarSettingsOfManyKeys(benchmark::State& state) {
    const std::string text = ObjectOfManyKeys(static_cast<int>(state.range(0)), R"("coverId":100002)");
    for (auto _ : state) benchmark::DoNotOptimize(ZUNT::VR::Morv::AvatarSettingsData::FromJSON(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_AvatarSettingsOfManyKeys)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_SavedDocumentOfManyKeys(benchmark::State& state) {
    const std::string text =
        R"({"version":"1.0.0","player":)" + ObjectOfManyKeys(static_cast<int>(state.range(0)), R"("level":3)") + "}";
    for (auto _ : state) benchmark::DoNotOptimize(ZUNT::VR::Morv::UserData::CreateFromJson(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SavedDocumentOfManyKeys)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_RichTextOfManyOpenTags(benchmark::State& state) {
    std::string text;
    for (int64_t i = 0; i < state.range(0); ++i) text += "<b>x";
    for (auto _ : state) benchmark::DoNotOptimize(Engine::UI::Text::Layout(text, true));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RichTextOfManyOpenTags)->Arg(6600)->Arg(66000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
