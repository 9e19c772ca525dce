/*
 * Checks which texts the right controller's three tooltips show after the tooltip manager is given
 * the name of a set. The fixture registers the game content, picks the language and initializes
 * input before it fetches the manager. Each test then calls SetTooltip, and Shown looks the
 * tooltip up afresh and reduces it to one string, so that text, hidden and missing compare alike.
 */
#include "game/foundation/ui/ControllerTooltipManager.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/core/AvailableLanguage.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "framework/core/Utils.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "game/Game.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "platform/vr/ControllerTooltip.h"

using namespace ZUNT::VR::Morv;
using Platform::ControllerTooltip;

namespace {

/// The game's world with its input set up: the shipped controllers wear their hands.
class ControllerTooltipManagerTest : public ::testing::Test {
protected:
    ControllerTooltipManagerTest() {
        RegisterGameContent(world);
        // The expected texts are English, so the language is fixed here before any tooltip is
        // filled.
        ZUNT::VR::OptionsPlayerPrefs::SetLanguage(static_cast<int>(ZUNT::VR::SystemLanguage::English));
        ZUNT::VR::InputManager::Instance()->Initialize();
        manager = ControllerTooltipManager::Instance();
    }

    ZUNT::VR::MotionControllerHand* RightHand() const {
        return ZUNT::VR::InputManager::Instance()->MotionControl()->right->Hand();
    }
    // Searches below the hand on each call and caches nothing, so a replaced tooltip object is
    // found at once. Null means either no child of that name or a child without the component.
    ControllerTooltip* Tooltip(std::string_view name) const {
        Engine::Transform* found = ZUNT::VR::Utils::FindChild(RightHand()->GetTransform(), name);
        return found ? found->Owner().GetComponent<ControllerTooltip>() : nullptr;
    }
    /// The shown text of a tooltip, or "(hidden)".
    std::string Shown(std::string_view name) const {
        ControllerTooltip* tooltip = Tooltip(name);
        if (!tooltip) return "(missing)";
        // The active flag decides, not the text, so a text left from an earlier set does not count
        // as shown.
        return tooltip->Owner().ActiveSelf() ? tooltip->Text() : "(hidden)";
    }

    Engine::World world;
    // Built after world, whose console it takes, and before the constructor body runs, so messages
    // logged during set-up count too.
    Engine::ConsoleCapture capture{world.console};
    ControllerTooltipManager* manager = nullptr;
};

TEST_F(ControllerTooltipManagerTest, EachScreensSetFillsOrHidesTheThreeTooltips) {
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(RightHand(), nullptr);
    EXPECT_EQ(manager->settingDictionary.size(), 7u);

    manager->SetTooltip("Default");
    EXPECT_EQ(Shown("TouchPadInside"), "Select");
    EXPECT_EQ(Shown("TouchPadOutside"), "(hidden)");
    EXPECT_EQ(Shown("AppButtonOutside"), "Back");

    // Fills all three, which also proves that a tooltip hidden by the set before comes back.
    manager->SetTooltip("FishingEasyTeleport");
    EXPECT_EQ(Shown("TouchPadInside"), "Teleport");
    EXPECT_EQ(Shown("TouchPadOutside"), "Turn");
    EXPECT_EQ(Shown("AppButtonOutside"), "Cancel");

    // Every set the game asks for exists, and each of its texts is an interface string.
    for (const ControllerTooltipManager::TooltipSetting& setting : ControllerTooltipManager::GameTooltipSettings()) {
        SCOPED_TRACE(setting.name);
        EXPECT_TRUE(manager->settingDictionary.count(setting.name));
        // Id 0 stands for a tooltip without text, which is hidden, so there is no string to look
        // up.
        for (int id : {setting.touchpadInsideTextId, setting.touchpadOutsideTextId, setting.appButtonTextId})
            if (id != 0) {
                EXPECT_FALSE(SystemStringsUtils::GetString(id).empty()) << id;
            }
    }
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Warning) + capture.Count(Engine::LogSeverity::Error), 0);
}

TEST_F(ControllerTooltipManagerTest, ANameWithoutASetKeepsTheCurrentTexts) {
    manager->SetTooltip("LobbyShop");
    manager->SetTooltip("NoSuchScreen");
    EXPECT_EQ(Shown("TouchPadInside"), "Select");
    EXPECT_EQ(Shown("TouchPadOutside"), "Browse");
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error), 0);
}

TEST_F(ControllerTooltipManagerTest, TheLaterOfTwoSetsOfOneNameWins) {
    ControllerTooltipManager::DestroyIfInstanceExists();
    world.Step();
    // A manager whose scene data holds two sets of one name, placed as the scene would place it.
    Engine::SceneObject* object = world.CreateObject("ControllerTooltipManager");
    // Stays inactive until tooltipSettingList is filled, so the manager comes alive with its data
    // in place.
    object->SetActive(false);
    auto* twice = object->AddComponent<ControllerTooltipManager>();
    // The first set alone would show the inside tooltip, the second the outside one. Hidden inside
    // and "Browse" outside therefore mean that the second replaced the first whole, without
    // merging.
    twice->tooltipSettingList = {{"Twice", 105000, 0, 0}, {"Twice", 0, 105004, 0}};
    object->SetActive(true);
    twice->SetTooltip("Twice");
    EXPECT_EQ(Shown("TouchPadInside"), "(hidden)");
    EXPECT_EQ(Shown("TouchPadOutside"), "Browse");
}

// The tooltips belong to the controller model; once they are replaced (a scene
// change rebuilds the model), the next request finds the new ones.
TEST_F(ControllerTooltipManagerTest, ReplacedTooltipsAreFoundAgain) {
    manager->SetTooltip("Default");
    ControllerTooltip* old = Tooltip("TouchPadInside");
    ASSERT_NE(old, nullptr);
    // Read before the destroy, since old must not be used afterwards.
    Engine::SceneObject* model = old->Owner().Parent();
    world.Destroy(&old->Owner());
    world.Step();
    // The same name under the same parent is what lets a search by name find the replacement.
    Engine::SceneObject* replacement = world.CreateObject("TouchPadInside", model);
    replacement->AddComponent<ControllerTooltip>();

    manager->SetTooltip("Lobby");
    EXPECT_EQ(Tooltip("TouchPadInside"), replacement->GetComponent<ControllerTooltip>());
    EXPECT_EQ(Shown("TouchPadInside"), "Select");
    EXPECT_EQ(Shown("TouchPadOutside"), "Turn the menu");
}

} // namespace
