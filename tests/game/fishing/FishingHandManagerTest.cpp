// The local hand's modes: rod and tackle, the controller pointer, or nothing.

#include <gtest/gtest.h>

#include "game/fishing/player/FishingHandManager.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingRod.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"

using namespace FishingMatchTest;
using ZUNT::VR::Morv::FishingHandManager;

namespace {

class HandModes : public MatchFixture {};

// One client plays alone, and a table of mode switches is run against the same three objects. Rod
// and rig share one expected value because they must appear and vanish together; the pointer has
// its own, so the empty mode can demand that all three are off.
TEST_F(HandModes, EachModeShowsItsHalfOfTheHand) {
    Client& c = Add();
    OpenMatch(c, AFTERNOON_EVENT);
    ASSERT_TRUE(RunUntil([&] { return c.FadedIn(); }, 6000));
    c.world.MakeCurrent();
    FishingHandManager* hands = FishingHandManager::Instance();
    ASSERT_TRUE(hands->controllerView) << "the controller model is found under the right hand";
    FishingPlayer* self = c.Manager()->Self();
    Engine::SceneObject& rod = self->Rod()->Owner();
    Engine::SceneObject& rig = self->HookRig()->Owner();
    Engine::SceneObject& pointer = hands->controllerView->Owner();

    struct Mode {
        const char* name;
        void (FishingHandManager::*apply)();
        bool tackle;
        bool pointer;
    };
    // The scene's start-up leaves the hand in fishing mode; each mode is then taken from every other.
    EXPECT_TRUE(rod.ActiveSelf() && rig.ActiveSelf() && !pointer.ActiveSelf()) << "after the start-up";
    // Each row starts from the mode the row before it left, so the order is part of the test:
    // fishing to controller, controller to empty, empty to fishing, fishing to empty, empty to
    // controller.
    const Mode modes[] = {
        {"controller", &FishingHandManager::SetControllerMode, false, true},
        {"empty", &FishingHandManager::EmptyMode, false, false},
        {"fishing", &FishingHandManager::SetFishingMode, true, false},
        {"empty again", &FishingHandManager::EmptyMode, false, false},
        {"controller again", &FishingHandManager::SetControllerMode, false, true},
    };
    for (const Mode& mode : modes) {
        (hands->*mode.apply)();
        // The flags are read one step after the switch, so an update that undid the mode would
        // show up here.
        c.world.Step();
        EXPECT_EQ(rod.ActiveSelf(), mode.tackle) << mode.name;
        EXPECT_EQ(rig.ActiveSelf(), mode.tackle) << mode.name;
        EXPECT_EQ(pointer.ActiveSelf(), mode.pointer) << mode.name;
    }
    EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
}

// No match is opened here, so there is no rod, rig or pointer to switch. Initialize must report
// the absent model exactly once as a warning, and the three mode calls after it must get by
// without logging an error.
TEST_F(HandModes, WithoutAMatchOrAControllerModelNothingBreaks) {
    Client& c = Add();
    c.world.MakeCurrent();
    // The capture has to exist before Initialize runs, or its warning would be missed.
    Engine::ConsoleCapture log(c.world.console);
    FishingHandManager* hands = FishingHandManager::Instance();
    hands->Initialize();
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning, "No controller model"), 1);
    hands->SetFishingMode();
    hands->SetControllerMode();
    hands->EmptyMode();
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error), 0);
}

} // namespace
