/*
 * Exercises authorisation, id queries and registration through GameLibManager, and checks what
 * reaches the callbacks, the console, analytics and the saved player. The plug-in answers only
 * while the world is stepped, so a test sets the plug-in's behaviour, makes a call, runs a second
 * or two of simulated time and then reads the counters its callbacks filled. Checks made before
 * that run show what happens inside the call itself. The later tests force the id the plug-in
 * answers through xuidOverride and compare the stored user document before and after.
 */
#include "game/foundation/services/GameLibManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/foundation/userdata/UserDataManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/GameServicesPlugin.h"
#include "platform/services/ServiceSettings.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR::Morv;

namespace {

class GameLibManagerTest : public GameDataTest::WorldTest {
protected:
    // Leaves the plug-in initialised but the user not yet authorised. A test of GetXuid has to
    // authorise first, while RegisterXuid authorises by itself.
    void SetUp() override { manager()->Initialize(); }

    GameLibManager* manager() { return GameLibManager::Instance(); }
    Platform::GameServicesPlugin& plugin() { return Platform::GameServicesPlugin::Of(world); }
    std::string AnalyticsUserId() { return world.Service<Platform::AnalyticsService>().UserId(); }
    std::string StoredDocument() { return world.Store().GetString("UserData"); }

    /// Counts of the callbacks of one call.
    struct Outcome {
        int successes = 0;
        int failures = 0;
        std::string xuid;
    };
    // The callback keeps a reference, so the Outcome has to outlive the simulated time in which
    // the answer arrives.
    GameLibManager::XuidCallback Success(Outcome& outcome) {
        return [&outcome](const std::string& xuid) {
            ++outcome.successes;
            outcome.xuid = xuid;
        };
    }
    GameLibManager::Callback Failure(Outcome& outcome) {
        return [&outcome] { ++outcome.failures; };
    }
};

TEST_F(GameLibManagerTest, InitialisesThePluginWithTheSettingsForTheGoogleStore) {
    EXPECT_TRUE(plugin().IsInitialized());
    EXPECT_EQ(plugin().Config(), (std::map<std::string, std::string>{{"storeType", "google"}}));
    EXPECT_EQ(plugin().Sign("x"), Platform::GameServicesPlugin::HmacSha256Base64(GameLibManager::APP_SECRET, "x"))
        << "the built-in secret without a setting";

    Platform::ServiceSettings::Of(world).appSecret = "a secret of this build";
    // The changed setting is taken up by initialising again; the signature of the same input then
    // has to match the new key.
    manager()->Initialize();
    EXPECT_EQ(plugin().Sign("x"), Platform::GameServicesPlugin::HmacSha256Base64("a secret of this build", "x"));
    EXPECT_EQ(Lines(), 0) << "nothing of the settings is logged";
}

TEST_F(GameLibManagerTest, AnAuthorisedUserIsAuthorisedAtOnceWithoutAskingThePlugin) {
    int successes = 0;
    manager()->Authorize([&successes] { ++successes; }, {});
    EXPECT_EQ(successes, 0) << "the first authorisation is the plug-in's answer";
    world.RunSeconds(1.0);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(plugin().AuthorizeRequests(), 1);

    manager()->Authorize([&successes] { ++successes; }, {});
    // No frame runs between the call and this check, so the callback must have been called inside
    // Authorize. The request count staying at 1 shows the plug-in was not asked again.
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(plugin().AuthorizeRequests(), 1);
}

TEST_F(GameLibManagerTest, FailuresWarnWithThePluginsCodeAndMessage) {
    // The calls are lambdas without captures, so they fit a plain function pointer. Each passes a
    // success callback that fails the test if it is reached.
    struct Case {
        const char* what;
        bool refuse;
        void (*call)(GameLibManager&, GameLibManager::Callback);
        const char* warning;
    };
    // The order matters: the second case needs a user who is still unauthorised, which holds
    // because the first authorisation was refused.
    const Case cases[] = {
        {"authorise", true, [](GameLibManager& m, GameLibManager::Callback f) { m.Authorize([] { FAIL(); }, f); },
         "[GameLibManager] authorize failed code:3, error:The user did not authorise the application"},
        {"query before authorising", false, [](GameLibManager& m, GameLibManager::Callback f) { m.GetXuid([](const std::string&) { FAIL(); }, f); },
         "[GameLibManager] get xuid failed code:2, error:The user is not authorised"},
        {"register", true, [](GameLibManager& m, GameLibManager::Callback f) { m.RegisterXuid([](const std::string&) { FAIL(); }, f); },
         "[GameLibManager] authorize failed code:3, error:The user did not authorise the application"},
    };
    for (const Case& c : cases) {
        // Cleared per case, since the check below compares the whole list of warnings and not just
        // one entry.
        console.Clear();
        plugin().behaviour.refuseAuthorization = c.refuse;
        int failures = 0;
        c.call(*manager(), [&failures] { ++failures; });
        world.RunSeconds(1.0);
        EXPECT_EQ(failures, 1) << c.what;
        EXPECT_EQ(console.Texts(Engine::LogSeverity::Warning), std::vector<std::string>{c.warning}) << c.what;
    }
    // None of the three failures may leave an id on the player, who still has the initial 0.
    EXPECT_EQ(UserDataManager::Instance()->Player().Id(), 0);
}

TEST_F(GameLibManagerTest, TheAnalyticsUserIdIsSetOnlyForACallerOfTheId) {
    manager()->Authorize({}, {});
    world.RunSeconds(1.0);

    // Without a success callback nobody receives the id, and analytics must stay without one too.
    manager()->GetXuid({}, {});
    world.RunSeconds(1.0);
    EXPECT_EQ(AnalyticsUserId(), "");

    Outcome outcome;
    manager()->GetXuid(Success(outcome), Failure(outcome));
    world.RunSeconds(1.0);
    ASSERT_EQ(outcome.successes, 1);
    EXPECT_FALSE(outcome.xuid.empty());
    EXPECT_EQ(AnalyticsUserId().size(), 32u) << "the application-scoped id, not the user id";
    EXPECT_NE(AnalyticsUserId(), outcome.xuid);
}

TEST_F(GameLibManagerTest, RegisteringStoresTheIdAndSavesBeforeReporting) {
    plugin().behaviour.xuidOverride = "1234567";
    int storedAtReport = 0;
    std::string documentAtReport;
    std::string reported;
    manager()->RegisterXuid(
        [&](const std::string& xuid) {
            reported = xuid;
            storedAtReport = UserDataManager::Instance()->Player().Id();
            documentAtReport = StoredDocument();
        },
        [] { FAIL(); });
    // The answer has not come yet, so nothing is stored. The copies taken inside the callback
    // therefore prove that the save came before the report, not merely before the end of the test.
    EXPECT_EQ(StoredDocument(), "");
    world.RunSeconds(2.0);
    EXPECT_EQ(reported, "1234567");
    EXPECT_EQ(storedAtReport, 1234567);
    EXPECT_NE(documentAtReport.find("\"id\":1234567"), std::string::npos) << documentAtReport;
}

TEST_F(GameLibManagerTest, IdsThePlayerCannotKeepAreRefused) {
    UserDataManager::Instance()->Player().SetUserId(42);
    UserDataManager::Instance()->Save();
    const std::string saved = StoredDocument();

    // An accepted id must be the full text of a decimal int. 2147483648 and -2147483649 are one
    // step outside the 32-bit range; the others are empty, not numeric, padded with a space, or in
    // a form such as a plus sign, exponent or hex prefix.
    for (const char* text : {"abc", "2147483648", "-2147483649", "", "12 ", " 12", "+5", "1e3", "0x10", "99999999999999999999"}) {
        console.Clear();
        plugin().behaviour.xuidOverride = text;
        Outcome outcome;
        manager()->RegisterXuid(Success(outcome), Failure(outcome));
        world.RunSeconds(2.0);
        EXPECT_EQ(outcome.successes, 0) << text;
        EXPECT_EQ(outcome.failures, 1) << text;
        EXPECT_EQ(Warnings("register xuid failed"), 1) << text;
        EXPECT_EQ(UserDataManager::Instance()->Player().Id(), 42) << text;
        // Comparing the whole document shows that a refused id changes nothing in the save, not
        // just that 42 survived.
        EXPECT_EQ(StoredDocument(), saved) << text;
    }

    struct Kept {
        const char* text;
        int id;
    };
    // Both ends of the int range are still accepted, so the limits are inclusive and negative ids
    // are allowed.
    for (Kept k : {Kept{"2147483647", 2147483647}, Kept{"-2147483648", std::numeric_limits<int>::min()}, Kept{"7", 7}}) {
        plugin().behaviour.xuidOverride = k.text;
        Outcome outcome;
        manager()->RegisterXuid(Success(outcome), Failure(outcome));
        world.RunSeconds(2.0);
        EXPECT_EQ(outcome.successes, 1) << k.text;
        EXPECT_EQ(UserDataManager::Instance()->Player().Id(), k.id) << k.text;
    }
}

} // namespace
