#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/AvailableLanguage.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "game/avatar/AvatarManager.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/title/TitleLogo.h"
#include "game/foundation/title/TitleUIManager.h"
#include "game/foundation/userdata/UserData.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/dictionary/DictionaryDetail.h"
#include "game/lobby/dictionary/DictionaryFish.h"
#include "game/lobby/dictionary/DictionaryListPage.h"
#include "game/lobby/menu/LobbyAquariumSelectState.h"
#include "game/lobby/options/LobbyOption.h"
#include "game/lobby/rooms/LobbyMyRoomSelectState.h"
#include "game/lobby/options/LobbyFirstVisitHint.h"
#include "game/lobby/shop/LobbyShopState.h"
#include "tests/scenarios/PlayerDaySupport.h"
#include "tests/support/TempFolder.h"

// A player's day on one data folder, from the controller alone: the first launch accepts the terms and
// plays the tutorial, and the lobby shows the tutorial's result. The day's launch passes the title
// straight to the lobby, turns the turntable, picks the first area on the globe and fishes it alone
// until a fish is landed (reeling while its shadow is in the ring, jerking the rod against it as it swims
// out, lifting it once worn out), leaves through the match's dialog, sees the catch on the lobby's result
// screens, turns to the shop counter, asks the rod shop for its cheapest rod and is turned down for too
// few points (it costs more than a new player's day can earn), buys a bait with the day's points in the
// bait shop and equips it, turns to the aquarium counter, visits the sea
// aquarium and comes back to that counter. It turns on to the own room, gives the avatar a new hair
// and a greener cover, reads the encyclopedia (opened, paged on, closed), turns the music down in the
// options and picks Japanese, which takes the game back to the title, in Japanese now, and on to the lobby.
// A further launch continues from what the day saved, the title in Japanese.
//
// The match part, on every seed of a table: a fish is landed and shown on the result screens, and the
// rod is turned down and the bait bought with what the day earned.

namespace {

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using PlayerDay::RunRecord;

/// The hair the day's avatar gets, the cover tint slot it makes greener and by how much.
constexpr int NEW_HAIR = 140002;
constexpr size_t GREENER_SLOT = 0;
constexpr int GREENER_BY = 2;
constexpr int JAPANESE = static_cast<int>(SystemLanguage::Japanese);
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

/// What the player saw of the own room's screens and of the title, read off the screen as the day goes.
struct Sight {
    /// The own avatar's hair and first cover tint as shown, at the first frame of the customisation and after it.
    std::optional<int> hairBefore, hairAfter;
    std::optional<Color32> coverBefore, coverAfter;
    /// The encyclopedia's spreads shown, in order, and how many caught species wore the new badge on opening.
    std::vector<int> spreads;
    int newBadges = -1;
    /// The music's volume as the options first showed it, and its gauge and the language shown as the window last stood.
    int musicBefore = -1;
    int musicMax = 0;
    float musicGauge = -1.0f;
    std::string languageShown;
    /// For each time the title showed its logo: whether it was the Japanese one.
    std::vector<bool> japaneseLogos;
    PlayerDay::ResultSight results;
    PlayerDay::RodConfirmSight rodConfirm;

    void Look(Engine::World&) {
        using S = LobbyStateMachine::LobbyState;
        if (TitleUIManager::HasInstance()) {
            const TitleLogo* logo = TitleUIManager::Instance()->logo.Get();
            const bool shown = logo && logo->Owner().ActiveInHierarchy();
            if (shown && !logoUp) japaneseLogos.push_back(logo->japaneseTitleLogo->ActiveSelf() && !logo->englishTitleLogo->ActiveSelf());
            logoUp = shown;
        }
        if (!LobbyManager::HasInstance() || !LobbyManager::Instance()->StateMachine()) return;
        results.Look();
        rodConfirm.Look();
        const auto state = LobbyManager::Instance()->StateMachine()->CurrentStateValue();
        const Avatar* own = AvatarManager::HasInstance() ? AvatarManager::Instance()->CurrentUserAvatar() : nullptr;
        if (state == S::AvatarCustomization && own && !hairBefore) {
            hairBefore = own->Parts().faceHairId;
            coverBefore = own->Parts().coverTintColors[GREENER_SLOT];
        }
        if (state == S::MyRoomSelect && hairBefore && !hairAfter && own) {
            hairAfter = own->Parts().faceHairId;
            coverAfter = own->Parts().coverTintColors[GREENER_SLOT];
        }
        LobbyUIManager& ui = *LobbyUIManager::Instance();
        const DictionaryDetail* book = ui.dictionaryDetail.Get();
        if (state == S::DictionaryDetail && book && book->Owner().ActiveSelf() && !book->IsAnimating()) {
            if (spreads.empty() || spreads.back() != book->currentPageIndex) spreads.push_back(book->currentPageIndex);
            if (newBadges < 0) {
                newBadges = 0;
                for (const auto& page : book->fishTableList)
                    for (const auto& cell : page->fishList)
                        if (cell->Owner().ActiveInHierarchy() && cell->newImage->Owner().ActiveSelf()) ++newBadges;
            }
        }
        const LobbyOption* options = ui.optionSetting.Get();
        if (state == S::Option && options && options->Owner().ActiveSelf()) {
            if (musicBefore < 0) musicBefore = options->bgmVolumeSetting->volume;
            musicMax = options->bgmVolumeSetting->maxVolume;
            musicGauge = options->bgmVolumeSetting->volumeImage->FillAmount();
            languageShown = options->lauguageText->text;
        }
    }

private:
    bool logoUp = false;
};

int UnexpectedErrors(const RunRecord& run) {
    return static_cast<int>(std::count_if(run.errors.begin(), run.errors.end(),
                                          [](const std::string& line) { return line.find(UNBUILT_SCREEN) == std::string::npos; }));
}

TEST(PlayerDayScenario, APlayersDayFromTheTitleToTheOwnRoomsOptionsIsSavedAndTheNextLaunchContinuesFromIt) {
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

    // The day.
    Sight sight;
    const RunRecord day = PlayerDay::Play(data, PlayerDay::ShippedScript("player-day.json"), "FishingMapSelect", PlayerDay::DAY_SECONDS, 7,
                                          [&sight](Engine::World& world) { sight.Look(world); });
    ASSERT_TRUE(day.settled) << "the script is at: " << day.scriptFailure << "\n" << Joined(day.windows) << Joined(day.errors);
    EXPECT_TRUE(day.scriptFailure.empty()) << day.scriptFailure;
    // Terms accepted earlier: the title hands straight to the lobby; the match; the aquarium and back.
    // The language change takes the game back to the title, and on to the lobby.
    EXPECT_EQ(day.scenes, (std::vector<std::string>{"Boot", "Title", "Loading", "Lobby", "Loading", "Fishing", "Stage_Stream_Morning", "Loading",
                                                    "Lobby", "Loading", "Aquarium_sea", "Loading", "Lobby", "Title", "Loading", "Lobby"}));
    EXPECT_FALSE(Saw(day.windows, "Agreement")) << "no terms on a later launch";
    // The lobby's screens, in the order (each once while it stays in front; the aquarium's return opens
    // the lobby on the aquarium counter again) the player meets them: the own room and back (its hint read), the globe, the area's windows, the
    // match's result, back on the menu, the turntable to the shop, the rod shop, the bait shop, the turntable to the
    // aquarium and on to the own room, the avatar, the encyclopedia, the options, the way to the title, and
    // the lobby again on its menu.
    EXPECT_EQ(day.lobbyStates, (std::vector<std::string>{"FishingMapSelect", "MyRoomSelect", "FishingMapSelect", "FishingAreaSelect", "GoToFishing",
                                                         "FishingResultAccounting", "FishingMapSelect", "Shop", "RodShop", "Shop", "BaitShop", "Shop", "AquariumSelect", "MyRoomSelect",
                                                         "AvatarCustomization", "MyRoomSelect", "DictionaryDetail", "MyRoomSelect", "Option",
                                                         "GoToTitle", "FishingMapSelect"}))
        << Joined(day.lobbyStates);
    EXPECT_TRUE(InOrder(day.windows, {"FishingMapSelect", "LocationSelect", "ModeSelect", "MoveConfirmWindow", "AnnotationWindow", "Shop",
                                      "RodShop", "RodShopConfirm", "RodShop", "Shop", "BaitShop", "BaitShopConfirm", "ShopPurchaseWindow", "EquipHintWindow", "BaitShop", "Shop",
                                      "AnnotationWindow", "AquariumLocationSelect", "ConfirmWindow", "LeaveWindow", "AquariumLocationSelect",
                                      "MyRoomSelect", "AvatarItemSelection", "AvatarTintSelection", "AvatarItemSelection", "MyRoomSelect",
                                      "DictionaryDetail", "MyRoomSelect", "OptionSetting", "LanguageSetting", "ConfirmWindow", "FishingMapSelect"}))
        << Joined(day.windows);
    EXPECT_EQ(day.lobbyStates.back(), "FishingMapSelect");
    // The match's result as the lobby showed it: the tally with the one fish landed and the points it brought.
    ASSERT_FALSE(sight.results.screens.empty()) << "no result screens after the match";
    EXPECT_EQ(sight.results.screens.front(), "Tally");
    ASSERT_EQ(sight.results.tallyFish.size(), 1u) << "the one fish landed";
    // The rod's confirm as the player saw it: the rod, its price against the points the match left, and the
    // guide's word that they fall short once buy was pressed.
    EXPECT_EQ(sight.rodConfirm.question, PlayerDay::DAY_ROD_QUESTION);
    EXPECT_EQ(sight.rodConfirm.price, PlayerDay::DAY_ROD_PRICE);
    EXPECT_EQ(sight.rodConfirm.ownedPoints, sight.results.tallyPoints);
    EXPECT_TRUE(sight.rodConfirm.Said(PlayerDay::TOO_FEW_POINTS)) << Joined(sight.rodConfirm.guideLines);
    // What the own room's screens showed: the new hair and the greener cover on the avatar itself, the
    // encyclopedia on its first spread with the tutorial's catches badged as new and then paged on, the
    // music's gauge a step down and the language in use in the options, the title's logo in Japanese.
    ASSERT_TRUE(sight.hairBefore && sight.hairAfter && sight.coverBefore && sight.coverAfter) << "the avatar was not seen";
    EXPECT_NE(*sight.hairBefore, NEW_HAIR);
    EXPECT_EQ(*sight.hairAfter, NEW_HAIR);
    Color32 greener = *sight.coverBefore;
    greener.g = static_cast<std::uint8_t>(greener.g + GREENER_BY);
    EXPECT_EQ(*sight.coverAfter, greener);
    EXPECT_EQ(sight.spreads, (std::vector<int>{0, 1}));
    EXPECT_GT(sight.newBadges, 0);
    EXPECT_EQ(sight.musicBefore, OptionsPlayerPrefs::DEFAULT_VOLUME) << "never changed before";
    const int musicAfter = sight.musicBefore - LobbyVolumeSetting::CHANGE_VOLUME;
    ASSERT_GT(sight.musicMax, 0);
    EXPECT_FLOAT_EQ(sight.musicGauge, static_cast<float>(musicAfter) / static_cast<float>(sight.musicMax));
    EXPECT_EQ(sight.languageShown, LobbyOption::LanguageName(static_cast<int>(SystemLanguage::English)))
        << "the language is changed from its own window, the options showing the one in use";
    EXPECT_EQ(sight.japaneseLogos, (std::vector<bool>{false, true})) << "the morning's title in English, the one after the change in Japanese";
    EXPECT_EQ(UnexpectedErrors(day), 0) << Joined(day.errors);

    // The saved document holds the day: the catch, the points the tally counted up to less the bait's price,
    // the bait on the line, the counters' hints seen.
    const UserData saved = UserData::CreateFromJson(PlayerDay::SavedDocument(data));
    const PlayerData& player = saved.Player();
    EXPECT_EQ(PlayerDay::FishCaught(player), PlayerDay::FishCaught(*first.player) + 1);
    EXPECT_TRUE(player.HasFishData(sight.results.tallyFish.front())) << "the species the tally showed";
    EXPECT_GT(std::stoi(sight.results.tallyPoints), pointsAfterTutorial) << "the catch earned points";
    EXPECT_EQ(player.FishingPoint(), std::stoi(sight.results.tallyPoints) - PlayerDay::DAY_BAIT_PRICE);
    EXPECT_EQ(player.ActiveBaitId(), PlayerDay::DAY_BAIT);
    EXPECT_EQ(player.ActiveRodId(), first.player->ActiveRodId()) << "the rod turned down is not in hand";
    EXPECT_FALSE(player.HasRod(PlayerDay::DAY_ROD)) << "nor owned";
    EXPECT_EQ(player.RodList().size(), first.player->RodList().size());
    EXPECT_GE(player.Level(), level);
    EXPECT_EQ(sight.newBadges, static_cast<int>(player.FishList().size())) << "each species caught is new to the book";
    EXPECT_TRUE(player.IsArleadyShowAnnotationGroup(LobbyShopState::TUTORIAL_GROUP_ID));
    EXPECT_TRUE(player.IsArleadyShowAnnotationGroup(LobbyAquariumSelectState::TUTORIAL_GROUP_ID));
    EXPECT_TRUE(player.IsArleadyShowAnnotationGroup(LobbyFirstVisitHint::FISHING_COUNTER_GROUP));
    EXPECT_EQ(player.TutorialStep(), MorvConstants::TUTORIAL_FINISH);
    // The own room's changes: the avatar as customised, the encyclopedia's badges seen, the room's hint seen,
    // the music's volume and the language kept beside the player.
    EXPECT_EQ(player.AvatarSettings().faceHairId, NEW_HAIR);
    ASSERT_GT(player.AvatarSettings().coverTintColors.size(), GREENER_SLOT);
    EXPECT_EQ(player.AvatarSettings().coverTintColors[GREENER_SLOT], greener);
    ASSERT_FALSE(player.FishList().empty());
    for (const FishData& fish : player.FishList()) EXPECT_TRUE(fish.IsShownDictionary()) << "species " << fish.Id();
    EXPECT_TRUE(player.IsArleadyShowAnnotationGroup(LobbyMyRoomSelectState::TUTORIAL_GROUP_ID));
    Platform::KeyValueStore store(Platform::KeyValueStore::PathInDataDir(data));
    EXPECT_EQ(store.GetInt(OptionsPlayerPrefs::BGM_VOLUME_KEY, -1), musicAfter);
    EXPECT_EQ(store.GetInt(OptionsPlayerPrefs::LANGUAGE_KEY, -1), JAPANESE);

    // The next launch continues from it: past the title to the lobby's menu, the player as saved, no hint again.
    Sight nextSight;
    const RunRecord next =
        PlayerDay::Play(data, "", "FishingMapSelect", 60.0, 7, [&nextSight](Engine::World& world) { nextSight.Look(world); });
    ASSERT_TRUE(next.settled) << Joined(next.errors);
    EXPECT_EQ(next.scenes, (std::vector<std::string>{"Boot", "Title", "Loading", "Lobby"}));
    ASSERT_TRUE(next.player);
    EXPECT_EQ(next.player->ActiveBaitId(), PlayerDay::DAY_BAIT);
    EXPECT_EQ(next.player->ActiveRodId(), first.player->ActiveRodId());
    EXPECT_EQ(next.player->FishingPoint(), player.FishingPoint());
    EXPECT_EQ(next.player->AvatarSettings().faceHairId, NEW_HAIR);
    EXPECT_EQ(nextSight.japaneseLogos, (std::vector<bool>{true})) << "the title in the day's language";
    EXPECT_FALSE(Saw(next.windows, "AnnotationWindow")) << "the fishing counter's hint was seen on the day";
    EXPECT_EQ(UserData::CreateFromJson(PlayerDay::SavedDocument(data)).ToJson(), saved.ToJson()) << "nothing of the day lost";
    EXPECT_EQ(UnexpectedErrors(next), 0) << Joined(next.errors);
}

} // namespace
