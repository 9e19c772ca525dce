#pragma once

// A scenario that plays two game processes runs its own test binary again as the other
// process: only the named test, with the extra environment telling it what it needs.

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

extern char** environ;

namespace ScenarioPeer {

/// This binary again, running only the test of that filter (a disabled one included) with
/// the extra "NAME=value" entries before the present environment; 0 when it could not start.
inline pid_t Spawn(const std::string& testFilter, const std::vector<std::string>& extraEnvironment) {
    std::string self = "/proc/self/exe";
    std::vector<std::string> args = {self, "--gtest_filter=" + testFilter, "--gtest_also_run_disabled_tests"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = extraEnvironment;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t peer = 0;
    if (posix_spawn(&peer, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return 0;
    return peer;
}

} // namespace ScenarioPeer
