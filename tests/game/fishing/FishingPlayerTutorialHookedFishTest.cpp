#include <gtest/gtest.h>

#include <string>

#include "game/fishing/fish/FishingFish.h"
#include "tests/game/fishing/FishingTutorialTestSupport.h"

namespace {

using namespace FishingTutorialTest;
using ZUNT::VR::Morv::FishingNavigatorManager;

/// Fish landed in the tutorial as a won fight lands them.
class TutorialHookedFish : public TutorialFixture {
protected:
    void Land(Client& c) {
        c.world.MakeCurrent();
        ASSERT_TRUE(RunUntil([&] { return !c.Manager()->GetFishList().empty(); }, 600));
        FishingMatchTest::FishingPlayer* self = Player(c);
        self->SetTargetFish(c.Manager()->GetFishList().front());
        self->StateMachine().ChangeState(PlayerState::TutorialHookedFish);
    }
};

TEST_F(TutorialHookedFish, TheGuideCountsTheCatchAndTheThirdLeadsBackToTheLobby) {
    Client& c = OpenTutorial();
    ASSERT_TRUE(RunUntilState(c, PlayerState::TutorialStep1Idle));
    const int speeches[] = {FishingNavigatorManager::TUTORIAL_CAUGHT_FISH_LAST_TWO_SPEECH_ID,
                            FishingNavigatorManager::TUTORIAL_CAUGHT_FISH_LAST_ONE_SPEECH_ID,
                            FishingNavigatorManager::TUTORIAL_GO_TO_FISHING_RESULT_SPEECH_ID};
    const PlayerState after[] = {PlayerState::TutorialIdle, PlayerState::TutorialIdle, PlayerState::TutorialBackToLobby};
    for (int fish = 0; fish < 3; ++fish) {
        SCOPED_TRACE("fish " + std::to_string(fish + 1));
        // Quiet first, as after a fight: the count is not drowned by an earlier speech.
        ASSERT_TRUE(RunUntil([&] { return Speaking(c) == 0; }, 3000));
        Land(c);
        EXPECT_EQ(Player(c)->CaughtFishInfoList()->size(), static_cast<size_t>(fish + 1));
        EXPECT_EQ(Speaking(c), speeches[fish]);
        // No presses: the result and the count close on their own and the drone stows the fish.
        ASSERT_TRUE(RunUntilState(c, after[fish], 60 * 20));
    }
    EXPECT_EQ(StoredStep(c), ZUNT::VR::Morv::MorvConstants::TUTORIAL_BACK_TO_LOBBY_STEP);
    EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
}

} // namespace
