#pragma once

// The tutorial match as a new player meets it: one offline client opens the
// tutorial event, and the tests read the player's state, its saved tutorial
// step, the analytics events and the tutorial stage's props.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <variant>
#include <string>
#include <vector>

#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/FishingPlayerStates.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/guidance/controller/ControllerGuideManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/vr/VrService.h"

namespace FishingTutorialTest {

using FishingMatchTest::Client;
using ZUNT::VR::Morv::FishingPlayerStateMachine;
using ZUNT::VR::Morv::TutorialManager;
using PlayerState = FishingPlayerStateMachine::State;

/// A cast's force out over the pond.
inline const Engine::Vector3 ONTO_THE_WATER(0.0f, 200.0f, 450.0f);

class TutorialFixture : public FishingMatchTest::MatchFixture {
protected:
    /// Opens the tutorial with the player record's tutorial step at storedStep, and waits for the first fade-in.
    Client& OpenTutorial(int storedStep = 0) {
        Client& c = Add();
        c.world.MakeCurrent();
        ZUNT::VR::Morv::UserDataManager::Instance()->Player().SetTutorialStep(storedStep);
        OpenMatch(c, FishingMatchTest::TUTORIAL_EVENT);
        EXPECT_TRUE(RunUntil([&] { return c.FadedIn() && Player(c); }));
        return c;
    }

    static FishingMatchTest::FishingPlayer* Player(Client& c) {
        FishingMatchTest::FishingManager* m = c.Manager();
        return m ? m->Self() : nullptr;
    }
    static std::optional<PlayerState> StateOf(Client& c) {
        FishingMatchTest::FishingPlayer* p = Player(c);
        return p ? p->StateMachine().CurrentStateValue() : std::nullopt;
    }
    bool RunUntilState(Client& c, PlayerState state, int maxFrames = 3000) {
        return RunUntil([&] { return StateOf(c) == state; }, maxFrames);
    }
    static int StoredStep(Client& c) {
        c.world.MakeCurrent();
        return ZUNT::VR::Morv::UserDataManager::Instance()->Player().TutorialStep();
    }
    /// The steps of every "TutorialStep" analytics event, in order.
    static std::vector<int> PostedSteps(Client& c) {
        std::vector<int> steps;
        for (const auto& event : c.world.Service<Platform::AnalyticsService>().Events()) {
            if (event.name != "TutorialStep") continue;
            for (const auto& [key, value] : event.parameters)
                if (key == "step" && std::holds_alternative<std::int64_t>(value))
                    steps.push_back(static_cast<int>(std::get<std::int64_t>(value)));
        }
        return steps;
    }
    /// Holds the controller's click for the seconds, then lets go (frames of 1/60 s).
    void HoldConfirm(Client& c, float seconds, bool release = true) {
        Platform::VrService::Of(c.world).Press(Platform::ControllerButton::Click);
        Step(static_cast<int>(seconds * 60.0f) + 2);
        if (release) {
            Platform::VrService::Of(c.world).Release(Platform::ControllerButton::Click);
            Step();
        }
    }
    static TutorialManager* Tutorial(Client& c) { return c.Get<TutorialManager>(); }
    static ZUNT::VR::Morv::ControllerGuideManager* ControllerGuide(Client& c) {
        return c.Get<ZUNT::VR::Morv::ControllerGuideManager>();
    }
    static ZUNT::VR::Morv::FishingNavigatorManager* Guide(Client& c) { return c.Get<ZUNT::VR::Morv::FishingNavigatorManager>(); }
    /// The speech the guide is playing; 0 when none.
    static int Speaking(Client& c) {
        auto* guide = Guide(c);
        auto speech = guide ? guide->GetCurrentSpeech() : nullptr;
        return speech ? speech->MasterSpeech().id : 0;
    }
};

} // namespace FishingTutorialTest
