/*
 * Pushes save data to a loopback HTTP server and checks the bytes, headers, retries and callbacks
 * that result. The fixture points the host name at that server, pins the device clock and records
 * each warning with its simulated time. A test usually stores a document, calls Send and steps
 * frames with RunUntil, which also notes when requests arrive; timing is then judged from
 * warnings, arrivals and the time of the last callback. Signatures and the master-data version are
 * worked out here independently of the manager, so an error in its own helpers cannot cancel
 * itself out.
 */
#include "game/foundation/services/ServerRequestManager.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "game/foundation/services/GameLibManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/engine/DeviceClock.h"
#include "platform/services/GameServicesPlugin.h"
#include "platform/services/ServiceSettings.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/foundation/GameDataTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace ZUNT::VR::Morv;

namespace {

constexpr std::int64_t NOW_UTC = 1700000000;  // 2023-11-14 22:13:20 UTC
// Length of one frame at 60 per second, used as the unit of timing tolerance: events are seen only
// on frame boundaries, so 2.5 frames allow about 0.042 s.
constexpr double FRAME = 1.0 / 60;

/// Base64 of HMAC-SHA256, computed here with OpenSSL as the game server would.
std::string ServerSideSignature(const std::string& key, const std::string& input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest,
         &length);
    // A SHA-256 digest has 32 bytes, which Base64 turns into 44 characters plus the terminating
    // zero, so 128 is ample.
    unsigned char text[128];
    // The returned length leaves out the terminating zero, so the string built from it holds just
    // the Base64 text.
    const int written = EVP_EncodeBlock(text, digest, static_cast<int>(length));
    return std::string(reinterpret_cast<char*>(text), static_cast<size_t>(written));
}

/// The packaged master-data version, read from the file itself.
std::string PackagedMasterVersion() {
    std::ifstream in(Engine::Resources::Root() + "/MasterData/master_data_hash.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Line ends at the end of the file are not part of the version; left in, they would make the
    // header and signature comparisons fail.
    std::string version = text.str();
    while (!version.empty() && (version.back() == '\n' || version.back() == '\r')) version.pop_back();
    return version;
}

/// Sets an environment variable for the scope of one test, then puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid after setenv.
        if (const char* old = std::getenv(name)) previous = old;
        setenv(name, value, 1);
    }
    // A variable that was not set before is removed again rather than left empty, since the two
    // states can be told apart.
    ~ScopedEnvironment() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // constants.
    const char* name;
    std::optional<std::string> previous;
};

class ServerRequestManagerTest : public GameDataTest::WorldTest {
protected:
    void SetUp() override {
        // Set before any push, so requests go to the loopback server of this test and not to the
        // default host.
        Platform::ServiceSettings::Of(world).hostName = server.Url();
        auto& clock = Engine::DeviceClock::Of(world);
        clock.pinnedUtcSeconds = NOW_UTC;
        // With a zero offset, local time equals UTC and the timestamp header is NOW_UTC itself,
        // whatever time zone the test machine uses.
        clock.pinnedUtcOffsetSeconds = 0;
        GameLibManager::Instance()->Initialize();
        // Stores the simulated time next to the text, which lets the tests measure the gaps
        // between attempts from the warnings alone.
        warningHook = world.console.AddHook([this](Engine::LogSeverity severity, std::string_view line) {
            if (severity == Engine::LogSeverity::Warning) warnings.push_back({world.time.unscaledTime, std::string(line)});
        });
    }
    // The hook captures this fixture, so it has to go before the fixture's members are destroyed.
    void TearDown() override { world.console.RemoveHook(warningHook); }

    ServerRequestManager* manager() { return ServerRequestManager::Instance(); }
    Platform::GameServicesPlugin& plugin() { return Platform::GameServicesPlugin::Of(world); }

    /// Saves the player with this id and answers the stored document.
    std::string StoreDocument(int id) {
        UserDataManager* userData = UserDataManager::Instance();
        userData->Player().SetUserId(id);
        userData->Save();
        // Read back from the store, so a test compares the push with the exact text that was
        // saved.
        return world.Store().GetString("UserData");
    }

    struct Outcome {
        int successes = 0;
        int failures = 0;
        // Stays at -1 until a callback arrives. It is simulated, unscaled time and so comparable
        // with the times in warnings and arrivals.
        double at = -1;  // when the last callback came
    };
    // Both callbacks refer to the given Outcome, which must still exist when the push reports.
    void Send(Outcome& outcome) {
        manager()->SendSaveData(
            [this, &outcome] {
                ++outcome.successes;
                outcome.at = world.time.unscaledTime;
            },
            [this, &outcome] {
                ++outcome.failures;
                outcome.at = world.time.unscaledTime;
            });
    }

    /// Steps frames until done() or the simulated seconds run out, noting when each request reached the server.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // The condition is tested before each step, so one that already holds costs no frame. A
        // condition that is always false simply lets the given time pass, which is how tests show
        // that nothing happens. Arrivals are noted only here; requests first seen after the same
        // step share one time.
        const double end = world.time.unscaledTime + seconds;
        while (!done() && world.time.unscaledTime < end) {
            world.Step();
            while (arrivals.size() < server.RequestCount()) arrivals.push_back(world.time.unscaledTime);
        }
        return done();
    }

    // The document is embedded as JSON, not as a quoted string, so its text appears unchanged in
    // the body.
    std::string Expected(const std::string& document) { return "{\"userData\":" + document + "}"; }

    TestSupport::LoopbackHttpServer server;
    std::vector<std::pair<double, std::string>> warnings;
    std::vector<double> arrivals;
    int warningHook = 0;
};

TEST_F(ServerRequestManagerTest, ThePushIsTheStoredDocumentGzippedWithFiveSignedHeaders) {
    const std::string document = StoreDocument(4321);
    Outcome outcome;
    Send(outcome);
    // Waits for either callback, so a failed push ends the wait early and shows up in the counts
    // below.
    ASSERT_TRUE(RunUntil([&] { return outcome.successes + outcome.failures > 0; }, 5.0));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_TRUE(warnings.empty());

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/game_client/user_data/push");
    ASSERT_GE(request.body.size(), 3u);
    // The length is given explicitly because these are raw bytes: 1f 8b marks gzip and 08 names
    // deflate as the method.
    EXPECT_EQ(request.body.substr(0, 3), std::string("\x1f\x8b\x08", 3)) << "a gzip member, deflated";
    const std::string body = Expected(document);
    EXPECT_EQ(TestSupport::Gunzip(request.body), body);

    const std::string master = PackagedMasterVersion();
    ASSERT_FALSE(master.empty());
    EXPECT_EQ(manager()->GetMasterHash(), master);
    EXPECT_EQ(request.Header("X-MORVVR-USERID"), "4321");
    EXPECT_EQ(request.Header("X-MORVVR-CLIENT-VERSION"), world.application.versionName);
    EXPECT_EQ(request.Header("X-MORVVR-MASTER-VERSION"), master);
    EXPECT_EQ(request.Header("X-MORVVR-CLIENT-TIMESTAMP"), "1700000000");
    // The signature covers the body before compression, followed by user id, client version,
    // master version and timestamp with no separators. Changing the order or signing the gzipped
    // bytes would break this match.
    EXPECT_EQ(request.Header("X-MORVVR-SIGNATURE"),
              ServerSideSignature(GameLibManager::AppSecret(), body + "4321" + world.application.versionName + master + "1700000000"));
    // These two headers must be absent, although the body is gzipped.
    EXPECT_FALSE(request.Header("Content-Type"));
    EXPECT_FALSE(request.Header("Content-Encoding"));
    int gameHeaders = 0;
    // rfind with position 0 matches only at the start of the name, and each match adds 1. The
    // total catches an extra X- header that the checks by name would miss.
    for (const auto& [name, value] : request.headers) gameHeaders += name.rfind("X-", 0) == 0;
    EXPECT_EQ(gameHeaders, 5);
}

TEST_F(ServerRequestManagerTest, TwoServerErrorsThenSuccessTakeThreeAttemptsFiveSecondsApart) {
    server.AnswerWith({500, 500, 200});
    StoreDocument(7);
    Outcome outcome;
    Send(outcome);
    ASSERT_TRUE(RunUntil([&] { return outcome.successes + outcome.failures > 0; }, 20.0));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& retry : requests) {
        EXPECT_EQ(retry.body, requests[0].body) << "every attempt sends the same bytes";
        // An unchanged timestamp and signature mean the request is built once and repeated, not
        // signed anew for each attempt.
        for (const char* name : {"X-MORVVR-USERID", "X-MORVVR-CLIENT-VERSION", "X-MORVVR-MASTER-VERSION", "X-MORVVR-CLIENT-TIMESTAMP",
                                 "X-MORVVR-SIGNATURE"})
            EXPECT_EQ(retry.Header(name), requests[0].Header(name)) << name;
    }
    // Two warnings for three attempts: the successful last one logs nothing.
    ASSERT_EQ(warnings.size(), 2u);
    for (const auto& [at, text] : warnings)
        EXPECT_EQ(text, "[ServerRequestManager] Web request failed. error:HTTP/1.1 500 Internal Server Error, code:500");
    EXPECT_NEAR(warnings[1].first - warnings[0].first, 5.0, 2.5 * FRAME);
    // Counted from the first failure, two waits of 5 s give 10 s. The server answers at once, so
    // the attempts themselves add only frames.
    EXPECT_NEAR(outcome.at - warnings[0].first, 10.0, 3.5 * FRAME);
}

TEST_F(ServerRequestManagerTest, AServerThatNeverAnswersTimesOutEachAttemptAfterThreeSeconds) {
    server.Hang();
    StoreDocument(7);
    const double sentAt = world.time.unscaledTime;
    Outcome outcome;
    Send(outcome);
    // Three time-outs of 3 s and two waits of 5 s make 19 s, so 30 s leaves room for the whole
    // sequence.
    ASSERT_TRUE(RunUntil([&] { return outcome.successes + outcome.failures > 0; }, 30.0));
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);

    ASSERT_EQ(warnings.size(), 3u);
    ASSERT_EQ(arrivals.size(), 3u);
    for (const auto& [at, text] : warnings) EXPECT_EQ(text, "[ServerRequestManager] Web request failed. error:Request timeout, code:0");
    EXPECT_NEAR(warnings[0].first - sentAt, 3.0, 1.5 * FRAME);
    // Attempts start at about 0, 8 and 16 s and time out at about 3, 11 and 19 s. The wait is
    // measured from the time-out to the next arrival, not from one send to the next.
    for (size_t attempt = 0; attempt < 3; ++attempt) {
        // arrivals are noted between frames, within a frame of the send.
        EXPECT_NEAR(warnings[attempt].first - arrivals[attempt], 3.0, 2.5 * FRAME) << attempt;
        if (attempt > 0) {
            EXPECT_NEAR(arrivals[attempt] - warnings[attempt - 1].first, 5.0, 2.5 * FRAME) << attempt;
        }
    }
    // Exact equality means the same frame: no further 5 s wait follows the last attempt.
    EXPECT_DOUBLE_EQ(outcome.at, warnings[2].first) << "onFailed follows the third time-out";
}

TEST_F(ServerRequestManagerTest, NothingListeningFailsThreeTimesThenReportsFailure) {
    // Replaces the address from SetUp with a loopback port that nothing listens on, so connections
    // are refused instead of timing out.
    Platform::ServiceSettings::Of(world).hostName = "http://127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackPort());
    StoreDocument(7);
    Outcome outcome;
    Send(outcome);
    ASSERT_TRUE(RunUntil([&] { return outcome.successes + outcome.failures > 0; }, 20.0));
    EXPECT_EQ(outcome.failures, 1);
    ASSERT_EQ(warnings.size(), 3u);
    for (const auto& [at, text] : warnings)
        EXPECT_EQ(text, "[ServerRequestManager] Web request failed. error:Cannot connect to destination host, code:0");
    // A refused connection ends quickly, so the total is just the two waits of 5 s, not the 19 s
    // of the time-out case.
    EXPECT_NEAR(outcome.at - warnings[0].first, 10.0, 3.5 * FRAME);
}

TEST_F(ServerRequestManagerTest, APlayerWithoutAnIdIsRegisteredFirstAndTheBodyStaysTheOldDocument) {
    plugin().behaviour.xuidOverride = "1234567";
    // A new player: nothing stored, so the body wraps the compacted new-player document.
    ASSERT_EQ(world.Store().GetString("UserData"), "");
    const std::string body = Expected(UserDataManager::GetInitialValueJson());
    // Confirms that the expected body carries id 0, which makes it differ from the document the
    // registration saves later.
    ASSERT_NE(body.find("\"id\":0"), std::string::npos);

    Outcome outcome;
    Send(outcome);
    ASSERT_TRUE(RunUntil([&] { return outcome.successes + outcome.failures > 0; }, 5.0));
    EXPECT_EQ(outcome.successes, 1);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The header has the newly registered id while the body below still says 0, so the body was
    // fixed before registration and the id was read after it.
    EXPECT_EQ(requests[0].Header("X-MORVVR-USERID"), "1234567");
    EXPECT_EQ(TestSupport::Gunzip(requests[0].body), body);
    EXPECT_EQ(requests[0].Header("X-MORVVR-SIGNATURE"),
              ServerSideSignature(GameLibManager::AppSecret(),
                                  body + "1234567" + world.application.versionName + PackagedMasterVersion() + "1700000000"));
    EXPECT_EQ(UserDataManager::Instance()->Player().Id(), 1234567);
    // The store now holds the new id even though the document just sent does not.
    EXPECT_NE(world.Store().GetString("UserData").find("\"id\":1234567"), std::string::npos) << "the registration saved";
}

TEST_F(ServerRequestManagerTest, PushesThatCannotBeMadeAreDroppedSilently) {
    struct Case {
        const char* what;
        bool refuseAuthorization;
        const char* xuid;
        int warnings;  // of the registration, not of the push
    };
    // An answered id of 0 is a valid number, so registering it gives no warning, yet 0 still
    // counts as having no id and the push is dropped.
    for (Case c : {Case{"the registration fails", true, "1234567", 1}, Case{"the id answered is 0", false, "0", 0}}) {
        warnings.clear();
        plugin().behaviour.refuseAuthorization = c.refuseAuthorization;
        plugin().behaviour.xuidOverride = c.xuid;
        Outcome outcome;
        Send(outcome);
        // Ten seconds is longer than the 5 s retry wait, so a delayed attempt would show up as
        // well.
        RunUntil([] { return false; }, 10.0);
        EXPECT_EQ(server.RequestCount(), 0u) << c.what;
        EXPECT_EQ(outcome.successes + outcome.failures, 0) << c.what;
        EXPECT_EQ(static_cast<int>(warnings.size()), c.warnings) << c.what;
        // A dropped push must also release the running state, or later pushes would wait behind
        // it.
        EXPECT_FALSE(manager()->IsPushing()) << c.what;
    }

    // No packaged master-data version.
    warnings.clear();
    StoreDocument(7);
    // Switches the resource root for the rest of this test, so the version file is not found and
    // the hash comes back empty. The player has an id here, which leaves the missing version as
    // the reason for the drop.
    GameDataTest::ScopedResourceRoot emptyPackage;
    EXPECT_EQ(manager()->GetMasterHash(), "");
    Outcome outcome;
    Send(outcome);
    RunUntil([] { return false; }, 10.0);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(outcome.successes + outcome.failures, 0);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ServerRequestManagerTest, TheTimestampIsTheDevicesLocalWallClock) {
    // Removes the pin made in SetUp so that the offset comes from the TZ variable; the UTC time
    // itself stays pinned.
    Engine::DeviceClock::Of(world).pinnedUtcOffsetSeconds.reset();
    StoreDocument(7);
    struct Case {
        const char* zone;
        std::int64_t offset;
    };
    // In TZ strings the sign is reversed: JST-9 is nine hours ahead of UTC, 9 * 3600 = 32400, and
    // EST5 is five behind, -18000. The header for JST is therefore 1700000000 + 32400 =
    // 1700032400.
    for (Case c : {Case{"JST-9", 32400}, Case{"UTC0", 0}, Case{"EST5", -18000}}) {
        ScopedEnvironment zone("TZ", c.zone);
        // The server keeps counting across the loop, so each zone is checked for exactly one more
        // request.
        const size_t before = server.RequestCount();
        Outcome outcome;
        Send(outcome);
        ASSERT_TRUE(RunUntil([&] { return outcome.successes > 0; }, 5.0)) << c.zone;
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().Header("X-MORVVR-CLIENT-TIMESTAMP"), std::to_string(NOW_UTC + c.offset)) << c.zone;
    }
    // The last ScopedEnvironment has put TZ back by now; the C library has to read it again, or
    // later tests in this process could keep the last zone.
    tzset();
}

TEST_F(ServerRequestManagerTest, OnePushAtATimeAndTheLastDocumentStoredIsTheLastSent) {
    // The first push fails once and waits to try again: it is running all that time.
    server.AnswerWith({500, 200, 200});
    StoreDocument(1);
    Outcome first, replaced, last;
    Send(first);
    // Stops at the first push's failed attempt, about 5 s before its retry, which leaves time to
    // queue the other two.
    RunUntil([&] { return !warnings.empty(); }, 1.0);
    ASSERT_EQ(server.RequestCount(), 1u);
    ASSERT_TRUE(manager()->IsPushing());

    StoreDocument(2);
    Send(replaced);
    // Queuing alone reports nothing; the failure comes only when the third push takes the waiting
    // place.
    EXPECT_EQ(replaced.failures, 0);
    EXPECT_TRUE(manager()->HasWaitingPush());
    const std::string lastDocument = StoreDocument(3);
    Send(last);
    EXPECT_EQ(replaced.failures, 1) << "a waiting push replaced by a newer one reports failure at once";
    EXPECT_TRUE(manager()->HasWaitingPush());

    // Four seconds end before the retry is due at 5 s, so a second request here could only come
    // from the waiting push.
    RunUntil([] { return false; }, 4.0);
    EXPECT_EQ(server.RequestCount(), 1u) << "nothing overtakes the running push";

    size_t sentWhenFirstEnded = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Records the count the first time the first push is seen to have succeeded; 0 stands
            // for not recorded yet. Two means its failed attempt and its retry, with nothing of
            // the waiting push.
            if (first.successes && !sentWhenFirstEnded) sentWhenFirstEnded = server.RequestCount();
            return last.successes + last.failures > 0;
        },
        5.0));
    EXPECT_EQ(first.successes, 1);
    EXPECT_EQ(sentWhenFirstEnded, 2u) << "the waiting push starts only when the running one has ended";
    EXPECT_EQ(replaced.successes, 0);
    EXPECT_EQ(last.successes, 1);

    const auto requests = server.Requests();
    // The three requests are document 1 twice and document 3 once. Document 2 is not sent at all.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(TestSupport::Gunzip(requests[1].body), TestSupport::Gunzip(requests[0].body)) << "the first push's retry";
    EXPECT_EQ(TestSupport::Gunzip(requests[2].body), Expected(lastDocument));
    EXPECT_FALSE(manager()->IsPushing());
    EXPECT_FALSE(manager()->HasWaitingPush());
}

// A run with no game server set (neither the host's setting nor MORV_HOST_NAME) says so once when
// it starts and sends nothing: no request, no failed attempts, the caller told at once. Once one is
// set, the push goes out as ever.
TEST_F(ServerRequestManagerTest, WithNoGameServerSetNothingIsSentAndTheStartSaysSoOnce) {
    // Keeps a host set in the environment of the test machine from counting as configured; the old
    // value returns when the test ends.
    ScopedEnvironment noVariable(Platform::ServiceSettings::HOST_NAME_VARIABLE, "");
    // Undoes the address set in SetUp, the other source of a host name.
    Platform::ServiceSettings::Of(world).hostName.reset();
    EXPECT_FALSE(ServerRequestManager::IsServerConfigured());
    // HostName still gives an address, so it cannot tell whether a server was chosen;
    // IsServerConfigured is the check for that.
    EXPECT_EQ(ServerRequestManager::HostName(), ServerRequestManager::HOST_NAME) << "the built-in address stays the default";
    Engine::ConsoleCapture capture(world.console);
    ServerRequestManager::ReportServerAtStartup();
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Warning, "No game server is set (MORV_HOST_NAME)"), 1);

    StoreDocument(7);
    Outcome outcome;
    Send(outcome);
    // No frame has run since Send, so the failure was reported inside the call.
    EXPECT_EQ(outcome.failures, 1) << "told at once";
    EXPECT_FALSE(manager()->IsPushing());
    // Three failed attempts would be over after about 10 s, so 12 s would reveal them all.
    RunUntil([] { return false; }, 12.0);
    ASSERT_EQ(warnings.size(), 1u) << "no failed attempts, only the start's word: " << warnings.back().second;
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Warning, "No game server is set"), 1) << "said once, not per save";

    Platform::ServiceSettings::Of(world).hostName = server.Url();
    ServerRequestManager::ReportServerAtStartup();
    // The count is still the 1 from the first report: with a server set, the start adds no
    // warning.
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Warning, "No game server is set"), 1);
    Outcome sent;
    Send(sent);
    ASSERT_TRUE(RunUntil([&] { return sent.successes + sent.failures > 0; }, 5.0));
    EXPECT_EQ(sent.successes, 1);
    // One request in total shows that the refused push was not kept and sent later.
    EXPECT_EQ(server.RequestCount(), 1u);
}

} // namespace
