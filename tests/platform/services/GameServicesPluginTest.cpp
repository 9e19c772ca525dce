/*
 * Exercises the plug-in's signing, authorisation, user id query with retries, and the identity
 * file it keeps in the data folder. Most tests build a PluginRun, which makes a world, captures
 * its console and initialises the plug-in; the test then adjusts the behaviour fields, makes a
 * request and runs the world so that the answer can arrive. Order matters: a query made before
 * authorisation has been answered fails. The identity tests put several runs on one folder, one
 * after another, to see what carries over.
 */
#include "platform/services/GameServicesPlugin.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/engine/Console.h"
#include "platform/engine/World.h"

using Platform::GameServicesPlugin;

namespace {

/// A data folder of its own for each test.
class ScopedDataDir {
public:
    // The process id and the name keep test processes and tests apart, and the first remove_all
    // clears what an earlier run with the same process id left. The folder is not created here: a
    // test that places a file before the plug-in runs must call create_directories itself, as
    // std::ofstream makes no parent folders.
    explicit ScopedDataDir(const std::string& name) {
        path = std::filesystem::temp_directory_path() / ("morv-services-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(path);
    }
    // Locals die in reverse order, so a PluginRun declared after the folder is gone before its
    // files are removed. A folder that does not exist is no error for remove_all.
    ~ScopedDataDir() { std::filesystem::remove_all(path); }
    std::string Str() const { return path.string(); }
    std::filesystem::path path;
};

// Binary mode keeps the bytes as they are on disk, so copies can be compared exactly. A missing
// file gives an empty string, which makes the comparison fail instead of throwing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// One world with its plug-in, initialised, and the answers it gave.
struct PluginRun {
    explicit PluginRun(std::string dataDir = {}, std::string appId = "app-one")
        : world(Engine::WorldOptions{1, std::move(dataDir), Engine::Clock::Simulated()}), console(world.console) {
        // Runs after both members exist, so the console capture also sees what initialising logs.
        plugin().Initialize(appId, "secret", {{"storeType", "google"}});
    }
    GameServicesPlugin& plugin() { return GameServicesPlugin::Of(world); }

    // The second is ample for the 0.2 s answer time. A failed ASSERT leaves just this helper, and
    // the calling test goes on with the failure recorded.
    void AuthorizeNow() {
        plugin().Authorize("", {}, {});
        world.RunSeconds(1.0);
        ASSERT_TRUE(plugin().IsAuthorized());
    }
    /// Queries the ids and runs until the answer.
    std::optional<GameServicesPlugin::UserIds> QueryNow() {
        std::optional<GameServicesPlugin::UserIds> answer;
        // The callback writes to a local by reference, so the answer has to come within the second
        // run below. That holds for a first attempt, answered after 0.2 s; one retry would take
        // until 1.4 s. A failure has no callback here and shows as an empty optional.
        plugin().QueryXUserIdWithRetry([&answer](const GameServicesPlugin::UserIds& ids) { answer = ids; }, {}, 4);
        world.RunSeconds(1.0);
        return answer;
    }

    // Must stay declared before the capture, which is built from world.console and has to be
    // destroyed first.
    Engine::World world;
    Engine::ConsoleCapture console;
};

TEST(GameServicesPluginTest, SignIsHmacSha256OfTheTextWithTheSecretInBase64) {
    // RFC 4231, test case 2.
    EXPECT_EQ(GameServicesPlugin::HmacSha256Base64("Jefe", "what do ya want for nothing?"), "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");

    Engine::World world;
    Engine::ConsoleCapture console{world.console};
    auto& plugin = GameServicesPlugin::Of(world);
    // Without a secret there is nothing to sign with: the result is an empty string and one error,
    // not a hash made with an empty key.
    EXPECT_EQ(plugin.Sign("text"), "");
    EXPECT_EQ(console.Count(Engine::LogSeverity::Error, "sign called before initialise"), 1);

    plugin.Initialize("app", "Jefe", {{"storeType", "google"}});
    // The same key and text as in the static call above must give the same value, so Sign adds
    // nothing to the text.
    EXPECT_EQ(plugin.Sign("what do ya want for nothing?"), "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
    EXPECT_EQ(plugin.Config().at("storeType"), "google");
    for (const auto& line : console.Lines()) EXPECT_EQ(line.text.find("Jefe"), std::string::npos) << "the secret is never logged";
}

TEST(GameServicesPluginTest, AnswersArriveOnALaterFrameAfterTheAnswerTime) {
    PluginRun run;
    run.plugin().behaviour.answerSeconds = 0.5;
    int successes = 0;
    // Counts instead of setting a flag, so a second answer to one request would show.
    run.plugin().Authorize("", [&successes] { ++successes; }, {});
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(run.plugin().IsAuthorized());

    // 0.45 s is short of the 0.5 s answer time; the next 0.1 s brings the total to 0.55 s and
    // passes it.
    run.world.RunSeconds(0.45);
    EXPECT_EQ(successes, 0);
    run.world.RunSeconds(0.1);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(run.plugin().IsAuthorized());
    EXPECT_EQ(run.plugin().AuthorizeRequests(), 1);
    EXPECT_EQ(run.plugin().PendingAnswers(), 0u);
}

TEST(GameServicesPluginTest, FailuresCarryTheirCodeAndMessage) {
    struct Failure {
        int code = 0;
        std::string message;
        int calls = 0;
    };
    // Makes a failure callback that writes into the given record. It holds a reference, so the
    // record must live for as long as the world is run.
    auto recorder = [](Failure& failure) {
        return [&failure](int code, const std::string& message) {
            failure.code = code;
            failure.message = message;
            ++failure.calls;
        };
    };

    {
        // Uses a bare world because PluginRun would initialise the plug-in. The failure still
        // comes through the callback, once.
        Engine::World world;
        Engine::ConsoleCapture console{world.console};
        Failure failure;
        GameServicesPlugin::Of(world).Authorize("", {}, recorder(failure));
        world.RunSeconds(1.0);
        EXPECT_EQ(failure.calls, 1);
        EXPECT_EQ(failure.code, GameServicesPlugin::ERROR_NOT_INITIALIZED);
    }
    {
        PluginRun run;
        run.plugin().behaviour.refuseAuthorization = true;
        Failure failure;
        run.plugin().Authorize("", {}, recorder(failure));
        run.world.RunSeconds(1.0);
        EXPECT_EQ(failure.code, GameServicesPlugin::ERROR_AUTHORIZATION_REFUSED);
        EXPECT_EQ(failure.message, "The user did not authorise the application");
        EXPECT_FALSE(run.plugin().IsAuthorized());
    }
    {
        PluginRun run;
        Failure failure;
        bool answered = false;
        // Authorisation is left out on purpose. Four retries are allowed, yet the code must be
        // there within 1 s, before a retry could be answered at 1.4 s: missing authorisation is
        // final and not retried.
        run.plugin().QueryXUserIdWithRetry([&answered](const GameServicesPlugin::UserIds&) { answered = true; }, recorder(failure), 4);
        run.world.RunSeconds(1.0);
        EXPECT_FALSE(answered);
        EXPECT_EQ(failure.code, GameServicesPlugin::ERROR_NOT_AUTHORIZED);
    }
}

TEST(GameServicesPluginTest, TheQueryRetriesWhileTheServiceCannotBeReached) {
    struct Case {
        int unavailable;
        int retryCount;
        bool succeeds;
        double answeredAfter;  // answer 0.2 s, retries 1 s apart
    };
    // Each unavailable answer costs 1.2 s: a 1 s wait and a 0.2 s answer. With two, the attempts
    // start at 0, 1.2 and 2.4 s, and the last is answered at 2.6 s. The retry count excludes the
    // first attempt, so 4 allows five attempts; a fifth unavailable answer, at 5.0 s, ends in
    // failure.
    for (Case c : {Case{0, 4, true, 0.2}, Case{2, 4, true, 0.2 + 2 * 1.2}, Case{4, 4, true, 0.2 + 4 * 1.2}, Case{5, 4, false, 0.2 + 4 * 1.2}}) {
        PluginRun run;
        run.AuthorizeNow();
        run.plugin().behaviour.unavailableQueries = c.unavailable;
        const double askedAt = run.world.time.unscaledTime;
        // Stays -1 if neither callback runs, which puts the difference below far outside the
        // tolerance.
        double answeredAt = -1;
        int failureCode = 0;
        run.plugin().QueryXUserIdWithRetry([&](const GameServicesPlugin::UserIds&) { answeredAt = run.world.time.unscaledTime; },
                                           [&](int code, const std::string&) {
                                               failureCode = code;
                                               answeredAt = run.world.time.unscaledTime;
                                           },
                                           c.retryCount);
        // Longer than the slowest case, which is answered after 5.0 s.
        run.world.RunSeconds(8.0);
        // The 0.025 s of slack is there because answers arrive on a frame, not at the exact
        // moment.
        EXPECT_NEAR(answeredAt - askedAt, c.answeredAfter, 1.5 / 60) << c.unavailable;
        EXPECT_EQ(failureCode, c.succeeds ? 0 : GameServicesPlugin::ERROR_SERVICE_UNAVAILABLE) << c.unavailable;
    }
}

TEST(GameServicesPluginTest, TheUserIdIsTheDataFoldersAndOutlivesTheRun) {
    ScopedDataDir first("first"), second("second");
    GameServicesPlugin::UserIds earlier;
    {
        PluginRun run(first.Str());
        run.AuthorizeNow();
        auto ids = run.QueryNow();
        ASSERT_TRUE(ids);
        // Copied out because this run ends with its block; the next one has just the folder to go
        // by.
        earlier = *ids;
    }
    // A decimal id the game's signed 32-bit field can hold.
    ASSERT_FALSE(earlier.xuid.empty());
    const long long number = std::stoll(earlier.xuid);
    // std::stoll stops at the first non-digit and accepts leading zeros, so "12x" or "007" would
    // pass it. Turning the number back into text rejects both.
    EXPECT_EQ(std::to_string(number), earlier.xuid);
    EXPECT_GE(number, 1);
    EXPECT_LE(number, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(earlier.xAppId.size(), 32u);

    {
        PluginRun run(first.Str());
        run.AuthorizeNow();
        auto again = run.QueryNow();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->xuid, earlier.xuid);
        EXPECT_EQ(again->xAppId, earlier.xAppId);
    }
    {
        PluginRun run(first.Str(), "app-two");
        run.AuthorizeNow();
        auto otherApp = run.QueryNow();
        ASSERT_TRUE(otherApp);
        EXPECT_EQ(otherApp->xuid, earlier.xuid) << "one user";
        EXPECT_NE(otherApp->xAppId, earlier.xAppId) << "another application's id of that user";
    }
    {
        PluginRun run(second.Str());
        run.AuthorizeNow();
        auto otherDevice = run.QueryNow();
        ASSERT_TRUE(otherDevice);
        EXPECT_NE(otherDevice->xAppId, earlier.xAppId);
    }
}

TEST(GameServicesPluginTest, ABrokenIdentityIsKeptAsideAndANewOneMade) {
    ScopedDataDir dir("broken");
    std::filesystem::create_directories(dir.path);
    const auto file = dir.path / std::string(GameServicesPlugin::IDENTITY_FILE);
    {
        // The temporary stream is closed at the end of the statement, so the broken text is on
        // disk before the run starts.
        std::ofstream(file) << "{\"xuid\": \"12x\"";
    }
    PluginRun run(dir.Str());
    run.AuthorizeNow();
    auto ids = run.QueryNow();
    ASSERT_TRUE(ids);
    EXPECT_EQ(run.console.Count(Engine::LogSeverity::Error, "cannot be read"), 1);
    EXPECT_EQ(ReadFile(dir.path / (std::string(GameServicesPlugin::IDENTITY_FILE) + ".broken-1")), "{\"xuid\": \"12x\"");
    // The replacement file must hold the id that was just answered, or the next run would give the
    // user another one.
    EXPECT_NE(ReadFile(file).find("\"xuid\":\"" + ids->xuid + "\""), std::string::npos);
}

TEST(GameServicesPluginTest, CopiesOfBrokenIdentitiesTakeTheFirstFreeNameAndReplaceNone) {
    ScopedDataDir dir("broken-many");
    std::filesystem::create_directories(dir.path);
    const auto file = dir.path / std::string(GameServicesPlugin::IDENTITY_FILE);
    auto copy = [&file](int n) { return std::filesystem::path(file.string() + ".broken-" + std::to_string(n)); };
    // Copies 1 to 120 from earlier runs, but for 57.
    for (int n = 1; n <= 120; ++n)
        if (n != 57) std::ofstream(copy(n)) << "copy " << n;

    // The first pass fills the gap at 57. The second finds 1 to 120 taken and goes on to 121.
    for (const char* broken : {"first broken", "second broken"}) {
        SCOPED_TRACE(broken);
        // Opening truncates, so the second pass overwrites the good identity the first run made
        // and starts from a broken one again.
        std::ofstream(file) << broken;
        PluginRun run(dir.Str());
        run.AuthorizeNow();
        ASSERT_TRUE(run.QueryNow());
        EXPECT_EQ(run.console.Count(Engine::LogSeverity::Error, "cannot be read"), 1);
    }
    EXPECT_EQ(ReadFile(copy(57)), "first broken") << "the gap is the first free name";
    EXPECT_EQ(ReadFile(copy(121)), "second broken");
    for (int n = 1; n <= 120; ++n)
        if (n != 57) { EXPECT_EQ(ReadFile(copy(n)), "copy " + std::to_string(n)) << "copy " << n << " is kept as it was"; }
    // Two broken files make two copies; a third would have landed here.
    EXPECT_FALSE(std::filesystem::exists(copy(122)));
}

} // namespace
