/*
 * Checks which control the selection moves to for a given direction. The fixture places buttons on
 * one canvas and keeps them by name, and most tests ask a button directly for its neighbour on a
 * side. The last test goes the whole way instead: an axis record from the input module is sent to
 * the selected button, which passes the selection on through the event system. Positions are
 * measured from the centre of the canvas, with y pointing up.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/platform/ui/UITestSupport.h"
#include "platform/engine/Math.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Image.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

/// A canvas with buttons laid out by name; 100 by 40 buttons unless told.
class NavigationTest : public ::testing::Test {
protected:
    UITest::EventWorld env;
    World& world = env.world;
    SceneObject* canvas = UITest::Element(world, "Canvas", nullptr, {0.0f, 0.0f}, {800.0f, 600.0f});
    // Names must differ within a test, as a repeated one replaces the earlier entry.
    std::map<std::string, Button*> buttons;

    void SetUp() override { canvas->AddComponent<Canvas>(); }

    // Without a parent the button goes straight onto the canvas. The same pointer is stored in the
    // map and returned.
    Button* Add(const std::string& name, Vector2 pos, SceneObject* parent = nullptr) {
        SceneObject* o = UITest::Element(world, name, parent ? parent : canvas, pos, {100.0f, 40.0f});
        o->AddComponent<Image>();
        return buttons[name] = o->AddComponent<Button>();
    }
    // Gives "-" for null, so a missing neighbour can be written in a table and compared like a
    // name.
    static std::string NameOf(const Selectable* s) { return s ? s->Name() : "-"; }
};

TEST_F(NavigationTest, AutomaticNavigationPicksTheNearestControlInEachDirection) {
    // A 3 x 3 grid 150 apart, plus one far to the right of the middle row.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            Add(std::string(1, static_cast<char>('a' + row)) + std::to_string(col),
                {(col - 1) * 150.0f, (1 - row) * 150.0f});
    // 450 to the right of b2, so it is the right neighbour of b2, and of c2 as well, which has
    // nothing beside it in its own row.
    Add("far", {600.0f, 0.0f});

    struct Case {
        const char* from;
        const char* left;
        const char* right;
        const char* up;
        const char* down;
    };
    // Row a lies at y = 150 and row c at -150; b1 is the centre. From far at (600, 0), b2 lies
    // exactly sideways and so is not ahead when going up, which leaves a2 at (150, 150) as the
    // nearest of the top row.
    const Case cases[] = {
        {"b1", "b0", "b2", "a1", "c1"}, {"b2", "b1", "far", "a2", "c2"}, {"a0", "-", "a1", "-", "b0"},
        {"c2", "c1", "far", "b2", "-"}, {"far", "b2", "-", "a2", "c2"}, // nothing straight up: the nearest
                                                                        // ahead wins
    };
    for (const Case& c : cases) {
        // Looking up with at throws on a mistyped name, where the index operator would add a null
        // button.
        const Button* from = buttons.at(c.from);
        EXPECT_EQ(NameOf(from->FindSelectableOnLeft()), c.left) << c.from;
        EXPECT_EQ(NameOf(from->FindSelectableOnRight()), c.right) << c.from;
        EXPECT_EQ(NameOf(from->FindSelectableOnUp()), c.up) << c.from;
        EXPECT_EQ(NameOf(from->FindSelectableOnDown()), c.down) << c.from;
    }
}

TEST_F(NavigationTest, ControlsThatCannotTakeTheSelectionAreSkipped) {
    Button* from = Add("from", {0.0f, 0.0f});
    Button* own = Add("ownFlagOff", {150.0f, 0.0f});
    own->SetInteractable(false);
    SceneObject* lockedPanel = UITest::Element(world, "Locked", canvas, {0.0f, 0.0f}, {800.0f, 600.0f});
    // The button added below keeps its own flag; the group above it is what makes it unavailable.
    lockedPanel->AddComponent<CanvasGroup>()->SetInteractable(false);
    Add("inLockedGroup", {300.0f, 0.0f}, lockedPanel);
    Add("noNavigation", {450.0f, 0.0f})->navigation.mode = Navigation::Mode::None;
    Add("inactive", {600.0f, 0.0f})->Owner().SetActive(false);
    Add("disabled", {650.0f, 0.0f})->SetEnabled(false);
    // Five buttons lie in line to the right, each ruled out for a different reason, so a single
    // one slipping through would show up here.
    EXPECT_EQ(from->FindSelectableOnRight(), nullptr);

    Button* target = Add("target", {700.0f, 0.0f});
    // The target lies beyond the five skipped buttons, so these do not block the search either.
    EXPECT_EQ(from->FindSelectableOnRight(), target);
}

TEST_F(NavigationTest, ModesLimitTheSearchAndExplicitUsesTheGivenNeighbours) {
    Button* middle = Add("middle", {0.0f, 0.0f});
    Button* right = Add("right", {150.0f, 0.0f});
    Button* above = Add("above", {0.0f, 150.0f});
    Button* farLeft = Add("farLeft", {-600.0f, 300.0f});

    middle->navigation.mode = Navigation::Mode::Horizontal;
    EXPECT_EQ(middle->FindSelectableOnRight(), right);
    // There is a button above, but a horizontal control does not search that way.
    EXPECT_EQ(middle->FindSelectableOnUp(), nullptr);

    middle->navigation.mode = Navigation::Mode::Vertical;
    EXPECT_EQ(middle->FindSelectableOnUp(), above);
    EXPECT_EQ(middle->FindSelectableOnRight(), nullptr);

    middle->navigation.mode = Navigation::Mode::Explicit;
    middle->navigation.selectOnRight = farLeft; // explicit neighbours need not lie that way
    EXPECT_EQ(middle->FindSelectableOnRight(), farLeft);
    // No upper neighbour was given. Explicit mode does not fall back to the search, which would
    // have found "above".
    EXPECT_EQ(middle->FindSelectableOnUp(), nullptr);
}

TEST_F(NavigationTest, DirectionsFollowTheControlsRotation) {
    // The whole canvas is turned a quarter about its forward axis: screen "up" points to world -x.
    canvas->GetTransform().SetLocalRotation(Math::AngleAxis(90.0f, Vector3(0.0f, 0.0f, 1.0f)));
    Button* middle = Add("middle", {0.0f, 0.0f});
    Button* above = Add("above", {0.0f, 150.0f});
    // A decoy: after the turn its side of the canvas points to world +y, so a search along the
    // world's axes would pick this button as "up".
    Add("right", {150.0f, 0.0f});
    EXPECT_EQ(middle->FindSelectableOnUp(), above);
}

TEST_F(NavigationTest, AMoveEventSelectsTheNeighbourThroughTheEventSystem) {
    Button* left = Add("left", {-150.0f, 0.0f});
    Button* right = Add("right", {150.0f, 0.0f});
    env.eventSystem->SetSelectedGameObject(&left->Owner());

    AxisEventData& move = env.module->GetAxisEventData(1.0f, 0.0f);
    // The event goes to the button alone; its own move handler finds the neighbour and asks the
    // event system to select it.
    ExecuteEvents::Execute<ExecuteEvents::Move>(&left->Owner(), move);
    EXPECT_EQ(env.eventSystem->CurrentSelectedGameObject(), &right->Owner());
    // The record reads the selection from the event system, so it already reports the new one.
    EXPECT_EQ(move.SelectedObject(), &right->Owner());

    // Nothing further right: the selection stays.
    ExecuteEvents::Execute<ExecuteEvents::Move>(&right->Owner(), env.module->GetAxisEventData(1.0f, 0.0f));
    EXPECT_EQ(env.eventSystem->CurrentSelectedGameObject(), &right->Owner());
}

} // namespace
