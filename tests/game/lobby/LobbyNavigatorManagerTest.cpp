// The lobby's guide: the speeches it builds, the names its scripts put into
// its lines (text, voice event, lip-sync clip), and a request whose speech
// is not played calling back at once.

#include "game/lobby/LobbyNavigatorManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "tests/game/lobby/LobbyTestSupport.h"

using namespace ZUNT::VR::Morv;

namespace {

// Asks the lobby's guide to speak and then inspects the speech it prepared: the speech is fetched
// by id, its lines are picked by action type, and their text, voice id and clip are compared with
// the master record passed in. The fixture enters the lobby first, because the clips are compared
// with what the lobby's loader holds. The test of the speech list needs none of that and builds a
// bare manager.
class LobbyGuide : public LobbyTest::LobbyFixture {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // lobby.
        ASSERT_TRUE(EnterLobby());
        world.MakeCurrent();
    }
    LobbyNavigatorManager& Guide() { return *LobbyNavigatorManager::Instance(); }
    /// The lines of that speech whose record is of the type.
    std::vector<NavigatorSpeechAction*> Lines(int speechId, SpeechActionType type) {
        // The pointers are borrowed from the speech's action list and must not be deleted or kept
        // beyond it. An unknown speech id gives an empty list, so callers assert on that before
        // taking the first line.
        std::vector<NavigatorSpeechAction*> lines;
        if (auto speech = Guide().GetSpeech(speechId))
            for (const auto& action : speech->actionList)
                if (action->MasterAction().speechActionType == type) lines.push_back(action.get());
        return lines;
    }
};

TEST(LobbyGuideSpeeches, TheLobbyBuildsFortySpeechesEndingWithTheShortageLine) {
    LobbyNavigatorManager guide;
    const std::vector<int> ids = guide.GetSpeechIdList();
    ASSERT_EQ(ids.size(), 40u);
    EXPECT_EQ(ids.front(), 10008);
    // 10008 + 32 = 10040: the place this id has in an unbroken run from the first one.
    EXPECT_EQ(ids[32], 10040);
    EXPECT_EQ(ids.back(), 10080);
    for (int notLobby : {10081, 10084, 10085, 10086, 10087, 10041})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), notLobby), 0) << notLobby;
}

TEST_F(LobbyGuide, TheEncyclopediaSaysTheFishsNameWithItsVoiceAndClip) {
    const auto fish = MasterFishCollection::Get(8);
    ASSERT_NE(fish, nullptr);
    Guide().PlayFishNameNavigate(*fish);
    const auto lines = Lines(LobbyNavigatorManager::FISH_NAME_SPEECH_ID, SpeechActionType::FishName);
    ASSERT_FALSE(lines.empty());
    // A speech may hold several name lines, and each has to carry the fish's name.
    for (NavigatorSpeechAction* line : lines) {
        EXPECT_NE(line->rawText.find(fish->name.ToString()), std::string::npos) << line->rawText;
        EXPECT_EQ(line->VoiceId(), fish->nameVoiceId);
        // The name clip of a species the player does not own was not loaded: the line plays without lip sync.
        EXPECT_EQ(line->voiceAudioClip, LobbyResourceLoader::Instance()->GetAudioClip(fish->nameAudioClipName.ToString()));
    }
}

TEST_F(LobbyGuide, TwoRodConfirmationsInARowEachNameTheirRod) {
    auto rods = MasterRodCollection::GetAllList();
    ASSERT_TRUE(rods && rods->size() >= 2);
    // The second round shows that a new request replaces the rod name left by the first, because
    // the same speech is used for both.
    for (int i = 0; i < 2; ++i) {
        const MasterRod& rod = *(*rods)[static_cast<size_t>(i)];
        Guide().PlayConfirmShopRodNavigator(rod);
        const auto lines = Lines(LobbyNavigatorManager::CONFIRM_SHOP_ROD_SPEECH_ID, SpeechActionType::RodName);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0]->rawText.find(rod.name.ToString()), std::string::npos) << lines[0]->rawText;
        EXPECT_EQ(lines[0]->VoiceId(), rod.nameVoiceId);
        // Every shop rod's name clip is loaded for the lobby.
        EXPECT_NE(lines[0]->voiceAudioClip, nullptr);
    }
}

TEST_F(LobbyGuide, AnAreaSpeechNamesTheAreaAndTellsItsMessage) {
    const auto event = MasterEventCollection::Get(101);
    ASSERT_NE(event, nullptr);
    Guide().PlayShowRegionSelectNavigate(*event);
    // One request fills two kinds of line in the same speech: the area's name and its message,
    // each with its own voice id.
    const auto names = Lines(LobbyNavigatorManager::SELECT_REGION_SPEECH_ID, SpeechActionType::EventRegionName);
    const auto messages = Lines(LobbyNavigatorManager::SELECT_REGION_SPEECH_ID, SpeechActionType::EventMessage);
    ASSERT_FALSE(names.empty());
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(names[0]->rawText.find(event->name.ToString()), std::string::npos);
    EXPECT_EQ(names[0]->VoiceId(), event->nameVoiceId);
    EXPECT_NE(messages[0]->rawText.find(event->messageRawText.ToString()), std::string::npos);
    EXPECT_EQ(messages[0]->VoiceId(), event->messageVoiceId);
}

TEST_F(LobbyGuide, AWaitedSpeechCallsBackOnceWhenItEnds) {
    int finished = 0;
    // The callback writes to a local by reference, so it must not be called after this test has
    // returned.
    Guide().PlayGoToFishingNavigate([&finished] { ++finished; });
    // The result is not needed: if the wait runs out, finished is still 0 and the check below
    // fails.
    RunUntil([&finished] { return finished > 0; }, 60 * 30);
    // Extra frames give a second call time to show up; stopping at the first would hide it.
    world.RunFrames(30);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

} // namespace
