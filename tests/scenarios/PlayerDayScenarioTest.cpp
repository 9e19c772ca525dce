#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/foundation/MorvConstants.h"
#include "game/foundation/userdata/UserData.h"
#include "game/lobby/menu/LobbyAquariumSelectState.h"
#include "game/lobby/options/LobbyFirstVisitHint.h"
#include "game/lobby/shop/LobbyShopState.h"
#include "tests/scenarios/PlayerDaySupport.h"
#include "tests/support/TempFolder.h"

// A player's day on one data folder, from the controller alone: the first launch accepts the terms and
// plays the tutorial, and the lobby shows the tutorial's result. The day's launch (with the points of
// earlier days saved up) passes the title straight to the lobby, turns the turntable, picks the first
// area on the globe and fishes it alone (a cast, the lure lifted out), leaves through the match's
// dialog, turns to the shop counter, buys the second rod and equips it, turns to the aquarium counter, visits
// the sea aquarium and comes back to that counter. A further launch continues from what the day saved.
//
// Still to come: the day's match lands no fish (a fight needs answers a fixed script cannot give yet),
// so its result screens are not part of the day; and, as their screens are not in the lobby yet (they open from the own-room counter, which
// is a placeholder): the encyclopedia, the options (a volume and a language change, back to the title)
// and the avatar customisation (an item and a colour, saved).

namespace {

using namespace ZUNT::VR::Morv;
using PlayerDay::RunRecord;

constexpr int SECOND_ROD = 10001;
constexpr int SECOND_ROD_PRICE = 3000;
/// The text with which a screen the lobby does not have yet announces itself as it hands over.
constexpr const char* UNBUILT_SCREEN = "screen yet; back to the menu";

bool Saw(const std::vector<std::string>& seen, const std::string& what) {
    return std::find(seen.begin(), seen.end(), what) != seen.end();
}

/// Whether `wanted` appears in `seen` in this order (others may come between).
bool InOrder(const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
    auto at = seen.begin();
    for (const std::string& next : wanted) {
        at = std::find(at, seen.end(), next);
        if (at == seen.end()) return false;
        ++at;
    }
    return true;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

int UnexpectedErrors(const RunRecord& run) {
    return static_cast<int>(std::count_if(run.errors.begin(), run.errors.end(),
                                          [](const std::string& line) { return line.find(UNBUILT_SCREEN) == std::string::npos; }));
}

TEST(PlayerDayScenario, APlayersDayFromTheTitleToTheAquariumIsSavedAndTheNextLaunchContinuesFromIt) {
    TestSupport::TempFolder folder;
    const std::string data = folder.path + "/data";

    // The first launch: the terms, the tutorial, and the lobby on the tutorial's result.
    const RunRecord first = PlayerDay::Play(data, PlayerDay::ShippedScript("tutorial.json"), "FishingMapSelect", PlayerDay::TUTORIAL_SECONDS);
    ASSERT_TRUE(first.settled) << first.scriptFailure << "\n" << Joined(first.errors);
    EXPECT_TRUE(InOrder(first.scenes, {"Title", "Stage_Tutorial", "Lobby"})) << Joined(first.scenes);
    EXPECT_TRUE(InOrder(first.lobbyStates, {"FishingResultAccounting", "FishingMapSelect"})) << Joined(first.lobbyStates);
    ASSERT_TRUE(first.player);
    EXPECT_TRUE(first.player->IsAcceptAgreement());
    EXPECT_EQ(first.player->TutorialStep(), MorvConstants::TUTORIAL_FINISH);
    const int pointsAfterTutorial = first.player->FishingPoint();
    const int level = first.player->Level();
    ASSERT_LT(pointsAfterTutorial, SECOND_ROD_PRICE) << "the tutorial alone does not pay for the rod";
    PlayerDay::AddEarlierSavings(data);

    // The day.
    const RunRecord day = PlayerDay::Play(data, PlayerDay::ShippedScript("player-day.json"), "AquariumSelect", PlayerDay::DAY_SECONDS);
    ASSERT_TRUE(day.settled) << "the script is at: " << day.scriptFailure << "\n" << Joined(day.windows) << Joined(day.errors);
    EXPECT_TRUE(day.scriptFailure.empty()) << day.scriptFailure;
    // Terms accepted earlier: the title hands straight to the lobby; the match; the aquarium and back.
    EXPECT_EQ(day.scenes, (std::vector<std::string>{"Boot", "Title", "Loading", "Lobby", "Loading", "Fishing", "Stage_Stream_Morning", "Loading",
                                                    "Lobby", "Loading", "Aquarium_sea", "Loading", "Lobby"}));
    EXPECT_FALSE(Saw(day.windows, "Agreement")) << "no terms on a later launch";
    // The lobby's screens, in the order (each once while it stays in front; the aquarium's return opens
    // the lobby on the aquarium counter again) the player meets them: the own room and back (its hint read), the globe, the area's windows, back on
    // the menu (a match that landed nothing has no result to show), the turntable to the shop, the rod
    // shop, the turntable to the aquarium.
    EXPECT_EQ(day.lobbyStates, (std::vector<std::string>{"FishingMapSelect", "MyRoomSelect", "FishingMapSelect", "FishingAreaSelect", "GoToFishing",
                                                         "FishingMapSelect", "Shop", "RodShop", "Shop", "AquariumSelect"}))
        << Joined(day.lobbyStates);
    EXPECT_TRUE(InOrder(day.windows, {"FishingMapSelect", "LocationSelect", "ModeSelect", "MoveConfirmWindow", "AnnotationWindow", "Shop",
                                      "RodShop", "RodShopConfirm", "ShopPurchaseWindow", "EquipHintWindow", "RodShop", "Shop",
                                      "AnnotationWindow", "AquariumLocationSelect", "ConfirmWindow", "LeaveWindow", "AquariumLocationSelect"}))
        << Joined(day.windows);
    EXPECT_EQ(UnexpectedErrors(day), 0) << Joined(day.errors);

    // The saved document holds the day: the rod paid for and in hand, the counters' hints seen.
    const UserData saved = UserData::CreateFromJson(PlayerDay::SavedDocument(data));
    const PlayerData& player = saved.Player();
    EXPECT_TRUE(player.HasRod(SECOND_ROD));
    EXPECT_EQ(player.ActiveRodId(), SECOND_ROD);
    EXPECT_EQ(player.FishingPoint(), pointsAfterTutorial + PlayerDay::EARLIER_SAVINGS - SECOND_ROD_PRICE);
    EXPECT_EQ(player.Level(), level);
    EXPECT_TRUE(player.IsArleadyShowAnnotationGroup(LobbyShopState::TUTORIAL_GROUP_ID));
    EXPECT_TRUE(player.IsArleadyShowAnnotationGroup(LobbyAquariumSelectState::TUTORIAL_GROUP_ID));
    EXPECT_TRUE(player.IsArleadyShowAnnotationGroup(LobbyFirstVisitHint::FISHING_COUNTER_GROUP));
    EXPECT_EQ(player.TutorialStep(), MorvConstants::TUTORIAL_FINISH);

    // The next launch continues from it: past the title to the lobby's menu, the player as saved, no hint again.
    const RunRecord next = PlayerDay::Play(data, "", "FishingMapSelect", 60.0);
    ASSERT_TRUE(next.settled) << Joined(next.errors);
    EXPECT_EQ(next.scenes, (std::vector<std::string>{"Boot", "Title", "Loading", "Lobby"}));
    ASSERT_TRUE(next.player);
    EXPECT_EQ(next.player->ActiveRodId(), SECOND_ROD);
    EXPECT_EQ(next.player->FishingPoint(), player.FishingPoint());
    EXPECT_FALSE(Saw(next.windows, "AnnotationWindow")) << "the fishing counter's hint was seen on the day";
    EXPECT_EQ(UserData::CreateFromJson(PlayerDay::SavedDocument(data)).ToJson(), saved.ToJson()) << "nothing of the day lost";
    EXPECT_EQ(UnexpectedErrors(next), 0) << Joined(next.errors);
}

} // namespace
