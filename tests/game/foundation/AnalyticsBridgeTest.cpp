/*
 * Posts one event of each kind through the static bridge and reads back what the world's analytics
 * service recorded, as text lines compared in one go, so a wrong name, parameter, value or order
 * fails the whole comparison. The player's level is shared state: it lives in the user data
 * singleton, and the bridge puts its value at the time of the call into most events as playerRank.
 * Level and user id are therefore set before the posts that should carry them.
 */
#include "game/foundation/AnalyticsBridge.h"

#include <gtest/gtest.h>

#include "tests/game/foundation/GameDataTestSupport.h"
#include "game/foundation/userdata/UserDataManager.h"

using namespace ZUNT::VR::Morv;

namespace {

class AnalyticsBridgeTest : public GameDataTest::WorldTest {
protected:
    // Turns each recorded event into one line, in recording order. The service belongs to this
    // test's own world, so events of other tests can't appear in the list.
    std::vector<std::string> Posted() {
        std::vector<std::string> lines;
        for (const auto& event : world.Service<Platform::AnalyticsService>().Events())
            lines.push_back(Platform::AnalyticsService::Describe(event));
        return lines;
    }
    Engine::World& w() { return world; }
};

TEST_F(AnalyticsBridgeTest, EveryEventWithItsNameAndParametersInOrder) {
    // Set before any post, since the playerRank=4 in the lines below comes from here and is never
    // passed to the bridge.
    UserDataManager::Instance()->Player().SetLevel(4);
    AnalyticsBridge::SetUserId("user-9");
    AnalyticsBridge::SendTutorialStep(2001);
    AnalyticsBridge::SendRodPurchase(10002);
    AnalyticsBridge::SendRankUp(5);
    AnalyticsBridge::SendAvatarPurchase(120002);
    AnalyticsBridge::SendBaitPurchase(1003, 12);
    AnalyticsBridge::SendFishGet(17, 3);
    AnalyticsBridge::SendEventSelect(201);
    AnalyticsBridge::SendAquariumSelect(FishServiceType::Sea);
    AnalyticsBridge::SendAquariumSelect(FishServiceType::River);
    AnalyticsBridge::SendRodUse(10000);
    AnalyticsBridge::SendBaitUse(1001);
    // A custom event carries just the parameters it is given: no playerRank is added, as the last
    // expected line shows.
    AnalyticsBridge::SendCustomEvent("Custom", {{"a", Platform::AnalyticsService::Value(std::int64_t{1})}});

    EXPECT_EQ(Posted(), (std::vector<std::string>{
                            "TutorialStep step=2001",
                            "RodPurchase playerRank=4 rodId=10002",
                            "RankUp rank=5",
                            "AvatarPurchase playerRank=4 avatarId=120002",
                            "BaitPurchase playerRank=4 baitId=1003 baitCount=12",
                            "FishGet playerRank=4 fishId=17 fishGrade=3",
                            "EventSelect playerRank=4 eventId=201",
                            "AquariumSelect playerRank=4 serviceType=\"Sea\"",
                            "AquariumSelect playerRank=4 serviceType=\"River\"",
                            "RodUse playerRank=4 rodId=10000",
                            "BaitUse playerRank=4 baitId=1001",
                            "Custom a=1",
                        }));
    const auto& events = w().Service<Platform::AnalyticsService>().Events();
    EXPECT_EQ(events.front().userId, "user-9");
    // Integers travel as integers; only the water is text.
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(events[1].parameters[1].second));
    // events[7] is the first aquarium selection. Parameter 0 is playerRank there, so index 1 is
    // serviceType; in events[1], the rod purchase, index 1 is rodId.
    EXPECT_TRUE(std::holds_alternative<std::string>(events[7].parameters[1].second));
}

TEST_F(AnalyticsBridgeTest, PlayerRankIsTheLevelAtTheMomentOfPosting) {
    PlayerData& player = UserDataManager::Instance()->Player();
    player.SetLevel(2);
    // The match's catches are posted before its new level is stored.
    for (int fish : {4, 5, 6}) AnalyticsBridge::SendFishGet(fish, 2);
    // Raising the level must leave the three recorded catches at rank 2. The rod use after it
    // reports 3, while the rank-up reports its own argument and no playerRank.
    player.SetLevel(3);
    AnalyticsBridge::SendRankUp(3);
    AnalyticsBridge::SendRodUse(10000);
    EXPECT_EQ(Posted(), (std::vector<std::string>{"FishGet playerRank=2 fishId=4 fishGrade=2", "FishGet playerRank=2 fishId=5 fishGrade=2",
                                                  "FishGet playerRank=2 fishId=6 fishGrade=2", "RankUp rank=3",
                                                  "RodUse playerRank=3 rodId=10000"}));
}

} // namespace
