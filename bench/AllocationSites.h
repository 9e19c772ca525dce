// Where a benchmark's heap allocations come from: with MORV_ALLOCATION_SITES set
// (to the number of sites to list, e.g. 40), every allocation made between
// Begin and End is counted by its call stack, and End prints the busiest stacks
// to stderr. Off (one relaxed load per allocation) when the variable is unset.
// Call Note from the benchmark's counting operator new.
#pragma once

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace AllocationSites {

constexpr int DEPTH = 14;
/// Frames of the recorder and operator new itself, left off the stacks.
constexpr int SKIPPED = 2;

struct Stack {
    std::array<void*, DEPTH> frames{};
    bool operator==(const Stack& o) const { return frames == o.frames; }
};
struct StackHash {
    std::size_t operator()(const Stack& s) const {
        std::size_t h = 1469598103934665603ull;
        for (void* f : s.frames) h = (h ^ reinterpret_cast<std::size_t>(f)) * 1099511628211ull;
        return h;
    }
};

inline std::atomic<bool> recording{false};
inline thread_local bool inside = false;
inline std::unordered_map<Stack, long long, StackHash>* counts = nullptr;

/// The number of sites to list; 0 when off.
inline int Wanted() {
    const char* v = std::getenv("MORV_ALLOCATION_SITES");
    return v ? std::max(0, std::atoi(v)) : 0;
}

[[gnu::noinline]] inline void Note() {
    if (!recording.load(std::memory_order_relaxed) || inside) return;
    inside = true;
    void* raw[DEPTH + SKIPPED] = {};
    const int n = backtrace(raw, DEPTH + SKIPPED);
    Stack s;
    for (int i = SKIPPED; i < n; ++i) s.frames[i - SKIPPED] = raw[i];
    ++(*counts)[s];
    inside = false;
}

inline void Begin() {
    if (Wanted() == 0) return;
    inside = true;
    void* warm[4];
    backtrace(warm, 4);  // loads the unwinder before anything is counted
    if (!counts) counts = new std::unordered_map<Stack, long long, StackHash>();
    counts->clear();
    inside = false;
    recording = true;
}

inline std::string Name(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info)) return "?";
    if (!info.dli_sname) {
        // Not exported (the benchmark's own code): its offset in its file, for nm or addr2line.
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, "%s+0x%lx", info.dli_fname ? info.dli_fname : "?",
                      static_cast<unsigned long>(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase)));
        return buffer;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : info.dli_sname;
    std::free(demangled);
    if (name.size() > 150) name = name.substr(0, 150) + "...";
    return name;
}

/// Stops recording and prints the busiest stacks, per unit (e.g. per world frame).
inline void End(const char* what, double units) {
    recording = false;
    const int wanted = Wanted();
    if (wanted == 0 || !counts) return;
    inside = true;
    std::vector<std::pair<Stack, long long>> sorted(counts->begin(), counts->end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    long long total = 0;
    for (const auto& e : sorted) total += e.second;
    std::fprintf(stderr, "== allocation sites of %s: %.1f per unit in %zu stacks ==\n", what, total / units, sorted.size());
    for (int i = 0; i < wanted && i < static_cast<int>(sorted.size()); ++i) {
        std::fprintf(stderr, "-- %.2f per unit\n", sorted[i].second / units);
        for (void* f : sorted[i].first.frames) {
            if (!f) break;
            std::fprintf(stderr, "     %s\n", Name(f).c_str());
        }
    }
    inside = false;
}

} // namespace AllocationSites
