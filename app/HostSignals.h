#pragma once

namespace Morv {

/// While it lives, Ctrl-C (SIGINT) and SIGTERM no longer end the process at once: they are noted, and
/// the run stops at the end of its frame, saves and prints its summary. The handlers before it come back
/// when it goes.
class HostSignals {
public:
    HostSignals();
    ~HostSignals();
    HostSignals(const HostSignals&) = delete;
    HostSignals& operator=(const HostSignals&) = delete;

    /// The signal that asked the run to stop; 0 while none has.
    static int Received();
    /// Forgets a noted signal (a new run starts afresh).
    static void Clear();
    /// "SIGINT (Ctrl-C)", "SIGTERM" or "signal N".
    static const char* Describe(int signal);
};

} // namespace Morv
