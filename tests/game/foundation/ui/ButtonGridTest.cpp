/*
 * Checks the two button grids, one made of 3D controls and one laid out on a canvas. Both build
 * their buttons from a template in GenerateButtons, which takes the owning group or window and a
 * callback. Index 0 is the top left button and the index runs along each row before going down. A
 * press travels from the button through OnGridButtonPressed to the grid's callback, which receives
 * that index. The fixture supplies the templates and grids, and records the reported indices so
 * that tests can compare them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/foundation/ui/UI3DGrid.h"
#include "game/foundation/ui/UICanvasGrid.h"
#include "framework/interaction/ui/UI3DGroup.h"
#include "framework/interaction/ui/UICanvasWindow.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/foundation/ui/ListTestSupport.h"

using namespace ZUNT::VR::Morv;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RectTransform;
using ListTesting::ListFixture;

namespace {

// The template builders and the recording callback capture the fixture itself, so they may be used
// only during the test that owns them.
class ButtonGridTest : public ::testing::Test, public ListFixture {
protected:
    ButtonGridTest() {
        // The templates bind each button's press to its grid, as scene data does.
        button3D->builder = [this](Engine::World&) {
            auto* b = Control3D<UI3DGridButton>(nullptr, "GridButton", 0.2f, 0.1f);
            b->OnClick.AddListener([b] { b->OnGridButtonPressed(); });
            return b->GetSceneObject();
        };
        canvasButton->builder = [this](Engine::World& w) {
            SceneObject* o = w.CreateObject("GridButton");
            // The object stays inactive while its parts are added, so it becomes active only with
            // its size, image, button and listener all in place.
            o->SetActive(false);
            // The size is read when a button is built, not when the fixture is constructed, so a
            // test could change it before generating.
            RectTransform::Require(*o).SetSizeDelta(templateSize);
            o->AddComponent<Engine::UI::Image>();
            auto* b = o->AddComponent<UICanvasGridButton>();
            b->onClick.AddListener([b] { b->OnGridButtonPressed(); });
            o->SetActive(true);
            return o;
        };
    }

    // Width and height are those of one cell, not of the whole grid: three columns of width 1 span
    // centres from -1 to 1. The z of 0.25 set here is also the local z expected of the buttons,
    // although they are children of the grid.
    UI3DGrid* Grid3D(int columns, int rows, float width = 1.0f, float height = 1.0f) {
        auto* grid = world.CreateObject("Grid3D")->AddComponent<UI3DGrid>();
        grid->GetTransform().SetLocalPosition({0, 0, 0.25f});
        grid->buttonTemplate = button3D;
        grid->columns = columns;
        grid->rows = rows;
        grid->gridWidth = width;
        grid->gridHeight = height;
        return grid;
    }
    // The area is the size of the grid's own rectangle, from which square cells are derived when
    // the grid is based on width or height.
    UICanvasGrid* GridCanvas(int columns, int rows, Vector2 area) {
        SceneObject* o = world.CreateObject("CanvasGrid");
        RectTransform::Require(*o).SetSizeDelta(area);
        auto* grid = o->AddComponent<UICanvasGrid>();
        grid->buttonTemplate = canvasButton;
        grid->SetDimensions(columns, rows);
        return grid;
    }
    // Lists anchored positions in index order, so entry i belongs to button i. The values are
    // relative to each button's anchor.
    static std::vector<Vector2> Placed(const UICanvasGrid* grid) {
        std::vector<Vector2> out;
        for (const auto& b : grid->buttons) out.push_back(RectTransform::Require(*b->GetSceneObject()).AnchoredPosition());
        return out;
    }

    std::shared_ptr<Engine::TemplateAsset> button3D = std::make_shared<Engine::TemplateAsset>();
    std::shared_ptr<Engine::TemplateAsset> canvasButton = std::make_shared<Engine::TemplateAsset>();
    Vector2 templateSize{100.0f, 50.0f};
    std::vector<int> pressed;
    // The same callback serves both kinds of grid, and indices are appended, so one test can check
    // the order of presses across several grids.
    UI3DGrid::GridButtonPressed Record() {
        return [this](int index) { pressed.push_back(index); };
    }
};

// --- 3D grid -------------------------------------------------------------------------------

TEST_F(ButtonGridTest, A3DGridIsCentredWithItsFirstRowOnTop) {
    struct Case {
        const char* label;
        int columns, rows;
        float width, height;
        Vector3 first, last;
    };
    // A centre lies at (column - (columns - 1) / 2) * width, and y falls as the row rises. Four
    // columns of width 1 give (0 - 1.5) * 1 = -1.5 for the first and 1.5 for the last, while two
    // rows of height 0.25 give 0.125 and -0.125.
    const Case cases[] = {
        {"3 x 3 of 1 x 1", 3, 3, 1.0f, 1.0f, {-1, 1, 0.25f}, {1, -1, 0.25f}},
        {"4 columns", 4, 1, 1.0f, 1.0f, {-1.5f, 0, 0.25f}, {1.5f, 0, 0.25f}},
        {"2 x 2 of 0.5 x 0.25", 2, 2, 0.5f, 0.25f, {-0.25f, 0.125f, 0.25f}, {0.25f, -0.125f, 0.25f}},
        {"one button sits on the origin", 1, 1, 1.0f, 1.0f, {0, 0, 0.25f}, {0, 0, 0.25f}},
    };
    for (const Case& c : cases) {
        UI3DGrid* grid = Grid3D(c.columns, c.rows, c.width, c.height);
        grid->GenerateButtons(nullptr, {});
        ASSERT_EQ(static_cast<int>(grid->buttons.size()), grid->TotalItems()) << c.label;
        for (int i = 0; i < grid->TotalItems(); ++i) {
            // The index, the link back to the grid and the parent must hold for every button,
            // since a press is reported through the first two.
            EXPECT_EQ(grid->buttons[i]->gridIndex, i);
            EXPECT_EQ(grid->buttons[i]->grid.Get(), grid);
            EXPECT_EQ(grid->buttons[i]->GetTransform().Parent(), &grid->GetTransform());
        }
        EXPECT_EQ(grid->buttons.front()->GetTransform().LocalPosition(), c.first) << c.label;
        EXPECT_EQ(grid->buttons.back()->GetTransform().LocalPosition(), c.last) << c.label;
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ButtonGridTest, CellsCanTakeTheFirstButtonsColliderSize) {
    // The 9 x 9 cell size is a decoy that must be ignored. The second of two columns lies half a
    // cell right of the centre, so 0.1 means a cell 0.2 wide; with the decoy it would be 4.5.
    UI3DGrid* byPoint = Grid3D(2, 1, 9.0f, 9.0f);
    byPoint->baseSizeOnPointCollider = true;
    byPoint->GenerateButtons(nullptr, {});
    EXPECT_EQ(byPoint->buttons[1]->GetTransform().LocalPosition(), Vector3(0.1f, 0, 0.25f));

    // Here the height is tested: the upper of two rows lies half a cell above the centre, so 0.1
    // means a cell 0.2 high.
    UI3DGrid* byHover = Grid3D(1, 2, 9.0f, 9.0f);
    byHover->baseSizeOnHoverCollider = true;
    byHover->GenerateButtons(nullptr, {});
    EXPECT_EQ(byHover->buttons[0]->GetTransform().LocalPosition(), Vector3(0, 0.1f, 0.25f));
}

TEST_F(ButtonGridTest, AnEmptyDimensionBuildsNothing) {
    // The pair -2, -2 matters because its product is 4, so checking only the total number of items
    // would let it through.
    for (auto [columns, rows] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-2, -2}}) {
        UI3DGrid* grid = Grid3D(columns, rows);
        grid->GenerateButtons(nullptr, {});
        EXPECT_TRUE(grid->buttons.empty());
        UICanvasGrid* canvas = GridCanvas(columns, rows, {300, 300});
        canvas->GenerateButtons(nullptr, {});
        EXPECT_TRUE(canvas->buttons.empty());
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ButtonGridTest, PressingAButtonReportsItsIndex) {
    UI3DGrid* grid = Grid3D(3, 3);
    grid->GenerateButtons(nullptr, Record());
    Engine::UI::BaseEventData event(nullptr);
    grid->buttons[4]->OnSubmit(event);
    EXPECT_EQ(pressed, (std::vector<int>{4}));

    // An empty callback is allowed: the press has no effect, and the record still holds only the 4
    // from the first grid.
    UI3DGrid* silent = Grid3D(3, 3);
    silent->GenerateButtons(nullptr, {});
    silent->buttons[4]->OnSubmit(event);
    EXPECT_EQ(pressed, (std::vector<int>{4}));

    UICanvasGrid* canvas = GridCanvas(3, 3, {300, 300});
    canvas->GenerateButtons(nullptr, Record());
    canvas->buttons[7]->onClick.Invoke();
    EXPECT_EQ(pressed, (std::vector<int>{4, 7}));
}

TEST_F(ButtonGridTest, ButtonsMadeLaterTakeInputWithTheirGroup) {
    SceneObject* menu = world.CreateObject("Menu");
    menu->SetActive(false);
    auto* group = menu->AddComponent<ZUNT::VR::UI3DGroup>();
    menu->SetActive(true);
    manager->ShowGroup(group);
    // The group needs to be shown and accepting input before the grid is built, as the test is
    // about buttons that join a group already in use.
    world.RunFrames(2);
    ASSERT_TRUE(group->Interactable());

    UI3DGrid* grid = Grid3D(2, 2);
    grid->GenerateButtons(group, {});
    EXPECT_EQ(grid->group.Get(), group);
    ASSERT_EQ(group->selectables.size(), 4u);
    // No frame runs after generating, so the new buttons must take over the state of the group at
    // once. Hiding the group must switch their colliders off just as directly.
    for (const auto& b : grid->buttons) EXPECT_TRUE(b->CollidersEnabled());
    manager->HideGroup(group);
    for (const auto& b : grid->buttons) EXPECT_FALSE(b->CollidersEnabled());
}

// --- canvas grid ---------------------------------------------------------------------------

TEST_F(ButtonGridTest, CanvasGridsPlaceSquareOrTemplateSizedCells) {
    using Based = UICanvasGrid::SizeBasedOn;
    struct Case {
        const char* label;
        int columns, rows;
        Vector2 area;
        Based based;
        bool centred;
        Vector2 size;
        Vector2 anchor;
        std::vector<Vector2> positions;  // the first ones, in index order
    };
    // Based on width, a cell is a square of area width / columns, as in 300 / 3 = 100; based on
    // height it is area height / rows, as in 200 / 2 = 100. With the anchor at the top left, the
    // first centre is half a cell in and half a cell down, so a 100 x 50 cell gives (50, -25).
    // Centred grids anchor in the middle, so two columns of 100 lie at -50 and 50.
    const Case cases[] = {
        {"template size from the top-left corner", 2, 2, {400, 400}, Based::KeepTemplateDimensions, false,
         {100, 50}, {0, 1}, {{50, -25}, {150, -25}, {50, -75}, {150, -75}}},
        {"width 300, centred both ways", 3, 3, {300, 500}, Based::Width, true, {100, 100}, {0.5f, 0.5f},
         {{-100, 100}, {0, 100}, {100, 100}, {-100, 0}, {0, 0}}},
        {"height 200 over 2 rows", 3, 2, {900, 200}, Based::Height, false, {100, 100}, {0, 1},
         {{50, -50}, {150, -50}, {250, -50}, {50, -150}}},
        {"even counts centred", 2, 2, {200, 200}, Based::Width, true, {100, 100}, {0.5f, 0.5f},
         {{-50, 50}, {50, 50}, {-50, -50}, {50, -50}}},
        {"no width falls back to the template", 2, 1, {0, 0}, Based::Width, false, {100, 50}, {0, 1},
         {{50, -25}, {150, -25}}},
    };
    for (const Case& c : cases) {
        UICanvasGrid* grid = GridCanvas(c.columns, c.rows, c.area);
        grid->sizeBasedOn = c.based;
        grid->centerHorizontal = grid->centerVertical = c.centred;
        grid->GenerateButtons(nullptr, {});
        ASSERT_EQ(static_cast<int>(grid->buttons.size()), c.columns * c.rows) << c.label;
        const std::vector<Vector2> placed = Placed(grid);
        // Only the listed positions are compared, so a case may give fewer than it has buttons,
        // such as 5 of the 9 in the centred 3 x 3 grid.
        for (size_t i = 0; i < c.positions.size(); ++i) EXPECT_EQ(placed[i], c.positions[i]) << c.label << " button " << i;
        for (const auto& b : grid->buttons) {
            const RectTransform& rect = RectTransform::Require(*b->GetSceneObject());
            EXPECT_EQ(rect.AnchorMin(), c.anchor) << c.label;
            EXPECT_EQ(rect.AnchorMax(), c.anchor) << c.label;
            // The pivot in the middle is what makes the positions above the centres of the cells
            // and not their corners.
            EXPECT_EQ(rect.Pivot(), Vector2(0.5f)) << c.label;
            EXPECT_EQ(Vector2(rect.Width(), rect.Height()), c.size) << c.label;
        }
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ButtonGridTest, TheWindowCollectsTheNewButtonsAsItsControls) {
    SceneObject* o = world.CreateObject("Window");
    RectTransform::Require(*o).SetSizeDelta({300, 300});
    auto* window = o->AddComponent<ZUNT::VR::UICanvasWindow>();
    // The window refuses input before the buttons exist, so they must come up disabled and follow
    // it only when it is opened to input.
    window->SetNoninteractable();
    UICanvasGrid* grid = GridCanvas(2, 2, {300, 300});
    // False keeps the grid's local placement instead of preserving its place in the world.
    grid->GetTransform().SetParent(&o->GetTransform(), false);
    grid->GenerateButtons(window, Record());
    EXPECT_EQ(grid->window.Get(), window);
    ASSERT_EQ(window->selectables.size(), 4u);
    for (const auto& b : grid->buttons) EXPECT_FALSE(b->IsEnabled()) << "the window takes no input yet";
    window->SetInteractable();
    for (const auto& b : grid->buttons) EXPECT_TRUE(b->IsEnabled());
}

// Covers a template that builds an object without a grid button and a grid with no template at
// all. Two errors in total mean one per grid, although each has four cells, so generating stops at
// the first failure and leaves the button list empty.
TEST_F(ButtonGridTest, ATemplateWithoutAGridButtonIsReported) {
    auto plain = std::make_shared<Engine::TemplateAsset>();
    plain->builder = [](Engine::World& w) { return w.CreateObject("NotAButton"); };
    UI3DGrid* grid = Grid3D(2, 2);
    grid->buttonTemplate = plain;
    grid->GenerateButtons(nullptr, {});
    EXPECT_TRUE(grid->buttons.empty());
    UI3DGrid* none = Grid3D(2, 2);
    none->buttonTemplate = nullptr;
    none->GenerateButtons(nullptr, {});
    EXPECT_EQ(Errors(), 2);
}

} // namespace
