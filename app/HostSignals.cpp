/*
 * Keeps the latest SIGINT or SIGTERM number in one process-wide flag that the handler sets,
 * Received reads and Clear zeroes.
 */
#include "app/HostSignals.h"

#include <signal.h>

namespace Morv {

namespace {

volatile sig_atomic_t received = 0;

extern "C" void NoteSignal(int signal) { received = signal; }

// One pair per process, so lifetimes must not overlap: a nested instance would save NoteSignal
// over the original handlers.
struct sigaction previousInt, previousTerm;

} // namespace

HostSignals::HostSignals() {
    // Zeroed flags leave out SA_RESTART, so a signal can make a blocking call fail with EINTR.
    struct sigaction action = {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

HostSignals::~HostSignals() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

int HostSignals::Received() { return received; }

void HostSignals::Clear() { received = 0; }

const char* HostSignals::Describe(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT (Ctrl-C)";
    case SIGTERM: return "SIGTERM";
    default: return "a signal";
    }
}

} // namespace Morv
