/*
 * Checks how command-line arguments and environment variables become a HostOptions value or a
 * one-line refusal. Most tests walk a table of cases and pass each one through Parse, which hands
 * the arguments, an error string and an environment lookup to the parser. That lookup is a
 * function over a map made by Environment, so a case can set, empty or leave out a variable
 * without touching the process. Room server addresses and the default data folder are also checked
 * by calling their own functions directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/HostOptions.h"

namespace {

using Morv::HostOptions;

/// An environment of the test's own, so the real HOME never decides a case.
Morv::EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
    // The map is captured by value, so the returned lookup owns its variables and stays usable
    // after this call's parameter is gone. A variable set to "" comes back as an empty string,
    // while an absent one comes back as nullopt, so cases can tell the two apart.
    return [variables](std::string_view name) -> std::optional<std::string> {
        auto it = variables.find(std::string(name));
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

// With only HOME set, the default data folder is /home/player/.local/share/morv and no room server
// comes from the environment, which is what the tables below expect.
const Morv::EnvironmentLookup HOME_ONLY = Environment({{"HOME", "/home/player"}});

// The arguments leave out the program name, so {} stands for a bare start. They are views, so the
// text behind them has to live until the call returns; string literals do.
std::optional<HostOptions> Parse(std::vector<std::string_view> args, std::string& error,
                                 const Morv::EnvironmentLookup& environment = HOME_ONLY) {
    return Morv::ParseHostOptions(args, error, environment);
}

TEST(HostOptionsTest, AcceptedArgumentsGiveTheseOptions) {
    struct Case {
        const char* name;
        std::vector<std::string_view> args;
        int frames;
        // Compared as an optional, so a row with nullopt also proves that the option stays unset
        // rather than becoming 0.
        std::optional<double> seconds;
        uint32_t seed;
        const char* dataDir;
        const char* input;
        bool realtime;
    };
    const char* home = "/home/player/.local/share/morv";
    // Each row spells out the full outcome, so an option that disturbs another one shows up.
    // Frames stay at 600 when only seconds are given, so a reader of the options has to look at
    // seconds first. The numeric limits are the largest 32-bit signed and unsigned values, and
    // "--data-dir=a=b" is split at its first '=' only, leaving "a=b".
    const Case cases[] = {
        {"defaults", {}, 600, std::nullopt, 1, home, "", false},
        {"frames", {"--frames", "1"}, 1, std::nullopt, 1, home, "", false},
        {"most frames", {"--frames", "2147483647"}, 2147483647, std::nullopt, 1, home, "", false},
        {"seconds", {"--seconds", "2.5"}, 600, 2.5, 1, home, "", false},
        {"seed zero", {"--seed", "0"}, 600, std::nullopt, 0, home, "", false},
        {"largest seed", {"--seed", "4294967295"}, 600, std::nullopt, 4294967295u, home, "", false},
        {"everything", {"--frames", "30", "--seed", "7", "--data-dir", "here", "--input", "s.json", "--realtime"},
         30, std::nullopt, 7, "here", "s.json", true},
        {"values after '='", {"--frames=30", "--seed=7", "--data-dir=here", "--input=s.json"}, 30, std::nullopt, 7, "here", "s.json", false},
        {"seconds after '='", {"--seconds=2.5"}, 600, 2.5, 1, home, "", false},
        {"a path holding '='", {"--data-dir=a=b"}, 600, std::nullopt, 1, "a=b", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::optional<HostOptions> options = Parse(c.args, error);
        // Stops the whole test, not just this case, because the lines below dereference the
        // optional and that is undefined when it is empty.
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->frames, c.frames);
        EXPECT_EQ(options->seconds, c.seconds);
        EXPECT_EQ(options->seed, c.seed);
        EXPECT_EQ(options->dataDir, c.dataDir);
        EXPECT_EQ(options->inputScript, c.input);
        EXPECT_EQ(options->realtime, c.realtime);
        EXPECT_FALSE(options->help);
    }
}

TEST(HostOptionsTest, MistakesAreRefusedWithOneLineThatSaysWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    // The near neighbours pin down which message wins. 1e400 is beyond the range of a double and
    // is reported like inf, while nan counts as no number. -99999999999 does not fit 32 bits, yet
    // gets the "at least 1" message rather than "too large". "--seconds -2" takes -2 as its value,
    // but "--data-dir --realtime" does not swallow the next option. "--frames=" lacks a value,
    // whereas a separate "" after --data-dir is an empty text.
    const Case cases[] = {
        {{"--seconds", "inf"}, "--seconds needs a finite number of seconds, not 'inf'"},
        {{"--seconds", "1e400"}, "--seconds needs a finite number of seconds, not '1e400'"},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds, not 'nan'"},
        {{"--seconds", "0"}, "--seconds needs more than 0 seconds, not '0'"},
        {{"--seconds", "-2"}, "--seconds needs more than 0 seconds, not '-2'"},
        {{"--seconds", "soon"}, "--seconds needs a number of seconds, not 'soon'"},
        {{"--frames", "0"}, "--frames needs at least 1 frame, not '0'"},
        {{"--frames", "-3"}, "--frames needs at least 1 frame, not '-3'"},
        {{"--frames", "-99999999999"}, "--frames needs at least 1 frame, not '-99999999999'"},
        {{"--frames", "99999999999"}, "--frames '99999999999' is too large; the most is 2147483647"},
        {{"--frames", "1.5"}, "--frames needs a whole number of frames, not '1.5'"},
        {{"--frames", "10", "--seconds", "5"}, "--frames and --seconds are alternatives; give one of them"},
        {{"--frames", "10", "--frames", "20"}, "--frames is given twice"},
        {{"--seed", "-1"}, "--seed cannot be negative ('-1'); seeds run from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed '4294967296' is too large; seeds run from 0 to 4294967295"},
        {{"--seed", "x"}, "--seed needs a whole number, not 'x'; seeds run from 0 to 4294967295"},
        {{"--frames"}, "--frames needs a value"},
        {{"--data-dir", "--realtime"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a path, not an empty text"},
        {{"--input", ""}, "--input needs a path, not an empty text"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"--fast=1"}, "unknown option '--fast=1'"},
        {{"--frames="}, "--frames needs a value"},
        {{"--frames=0"}, "--frames needs at least 1 frame, not '0'"},
        {{"--frames=5", "--frames", "6"}, "--frames is given twice"},
        {{"--room-server"}, "--room-server needs a value"},
        {{"--room-server", "localhost:2567"}, "--room-server needs ws://HOST:PORT (a port from 1 to 65535), not 'localhost:2567'"},
        {{"--room-server=ws://host:0"}, "--room-server needs ws://HOST:PORT (a port from 1 to 65535), not 'ws://host:0'"},
        {{"600"}, "unexpected argument '600'"},
    };
    for (const Case& c : cases) {
        std::string joined;
        // These rows have no name, so the arguments themselves label a failure.
        for (std::string_view a : c.args) joined += std::string(a) + " ";
        SCOPED_TRACE(joined);
        std::string error;
        EXPECT_FALSE(Parse(c.args, error));
        EXPECT_EQ(error, c.error);
        // Holds the table to the rule as well: a row expecting a message with a line break would
        // pass the comparison above and fail here.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(HostOptionsTest, TheRoomServerComesFromTheOptionElseTheEnvironmentElseNone) {
    struct Case {
        const char* name;
        std::vector<std::string_view> args;
        std::map<std::string, std::string> environment;
        std::optional<Morv::RoomServerAddress> server;
    };
    const Case cases[] = {
        {"offline by default", {}, {{"HOME", "/h"}}, std::nullopt},
        {"the option", {"--room-server", "ws://127.0.0.1:2567"}, {{"HOME", "/h"}}, Morv::RoomServerAddress{"127.0.0.1", 2567}},
        {"the option after '='", {"--room-server=ws://rooms.example:80/"}, {{"HOME", "/h"}}, Morv::RoomServerAddress{"rooms.example", 80}},
        {"a bracketed IPv6 address", {"--room-server", "ws://[::1]:2567"}, {{"HOME", "/h"}}, Morv::RoomServerAddress{"::1", 2567}},
        {"the environment", {}, {{"HOME", "/h"}, {"MORV_ROOM_SERVER", "ws://10.0.0.2:3000"}}, Morv::RoomServerAddress{"10.0.0.2", 3000}},
        {"the option wins", {"--room-server", "ws://a:1"}, {{"HOME", "/h"}, {"MORV_ROOM_SERVER", "ws://b:2"}}, Morv::RoomServerAddress{"a", 1}},
        {"an empty variable is offline", {}, {{"HOME", "/h"}, {"MORV_ROOM_SERVER", ""}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::optional<HostOptions> options = Parse(c.args, error, Environment(c.environment));
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->roomServer, c.server);
    }
    std::string error;
    // A malformed variable refuses the start instead of falling back to offline play, and the
    // message names the variable in place of the option.
    EXPECT_FALSE(Parse({}, error, Environment({{"HOME", "/h"}, {"MORV_ROOM_SERVER", "ws://nowhere"}})));
    EXPECT_EQ(error, "MORV_ROOM_SERVER needs ws://HOST:PORT (a port from 1 to 65535), not 'ws://nowhere'");
    // In turn: no host, a port one past 65535, a negative port, text after the port, a path before
    // the port, another scheme, and a bracket left open.
    for (const char* bad : {"ws://:2567", "ws://a:65536", "ws://a:-1", "ws://a:12x", "ws://a/b:1", "wss://a:1", "ws://[::1:2567"})
        EXPECT_FALSE(Morv::ParseRoomServer(bad)) << bad;
}

TEST(HostOptionsTest, HelpNeedsNoDataFolder) {
    std::string error;
    // The same empty environment makes a parse without arguments fail in the next test, so this
    // passes only if help is settled without a data folder.
    std::optional<HostOptions> options = Parse({"--help"}, error, Environment({}));
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->help);
}

TEST(HostOptionsTest, TheDataFolderDefaultsToTheUsersDataDirectoryNeverTheWorkingOne) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::optional<std::string> folder;
    };
    // An XDG_DATA_HOME that counts gets only "/morv" appended, while HOME gets
    // "/.local/share/morv". A relative or empty XDG_DATA_HOME falls through to HOME, and a
    // relative HOME leaves no default at all, so the data never lands relative to wherever the
    // program was started.
    const Case cases[] = {
        {"XDG data home wins", {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/data/morv"},
        {"else under HOME", {{"HOME", "/home/p"}}, "/home/p/.local/share/morv"},
        {"a relative XDG data home is ignored", {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/morv"},
        {"an empty XDG data home is ignored", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/morv"},
        {"nothing to go by", {}, std::nullopt},
        {"a relative HOME is not a home", {{"HOME", "."}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Morv::DefaultDataDir(Environment(c.environment)), c.folder);
    }
    std::string error;
    EXPECT_FALSE(Parse({}, error, Environment({})));
    EXPECT_EQ(error, "no folder for the game's data: HOME and XDG_DATA_HOME are unset; give --data-dir");
    // An explicit folder makes the environment unnecessary and is kept exactly as typed, even
    // though it is relative; the absolute-path rule covers only the variables.
    std::optional<HostOptions> given = Parse({"--data-dir", "mine"}, error, Environment({}));
    ASSERT_TRUE(given) << error;
    EXPECT_EQ(given->dataDir, "mine");
}

} // namespace
