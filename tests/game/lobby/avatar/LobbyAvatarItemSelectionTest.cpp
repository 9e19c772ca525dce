// The customisation screen's item panel with the local avatar: a category's
// page is prepared (previews loaded, the worn item framed), resting on an item
// tries it on, leaving takes it off, a click commits and the close saves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lobby/avatar/LobbyUIAvatarCustomization.h"
#include "game/lobby/avatar/LobbyUIAvatarItemButton.h"
#include "game/lobby/avatar/LobbyUIAvatarItemGrid.h"
#include "game/lobby/avatar/LobbyUIAvatarItemSelection.h"
#include "tests/game/lobby/avatar/AvatarScreenTestSupport.h"

using namespace AvatarScreenTest;
using Engine::SceneObject;
using ZUNT::VR::UI3DButton;
using Category = LobbyUIAvatarItemSelection::CustomizationCategory;

namespace {

// Runs the item panel with an avatar and its customizer on a panel and grids built by hand,
// without the lobby around them. Opening a category starts the loading of a page, and Settle steps
// the world until that page is ready. Selecting a cell then changes only what the avatar wears,
// pressing it makes that the committed look, and SaveBase writes it out. The tests read the
// avatar, the player's record and the store to see how far a choice has come.
class LobbyAvatarItemSelectionTest : public AvatarScreenFixture {
protected:
    void SetUp() override {
        AvatarScreenFixture::SetUp();
        SceneObject* panelObject = world.CreateObject("ItemSelection");
        // The object stays inactive while its parts are put together, so the panel does not come
        // alive before its references are set. Initialize follows once all of them are there.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<LobbyUIAvatarItemSelection>();
        root = panelObject->AddComponent<LobbyUIAvatarCustomization>();
        // Panel and root refer to each other. The panel needs the root because an open pop-up
        // there decides whether a tried item is taken off.
        root->itemSelection = panel;
        panel->avatarCustomization = root;
        // The cell counts decide the expected pages: five covers need two pages of three, while
        // six flags fit on one page of six.
        panel->itemGrid = Grid(panelObject, "ItemGrid", 3);
        panel->flagGrid = Grid(panelObject, "FlagGrid", 6);
        panel->leftArrowButton = Button(panelObject, "Left");
        panel->rightArrowButton = Button(panelObject, "Right");
        panel->skinToneButton = Button(panelObject, "SkinTone");
        panel->tintButton = Button(panelObject, "Tint");
        panelObject->SetActive(true);
        panel->Initialize();
    }
    LobbyUIAvatarItemGrid* Grid(SceneObject* parent, const char* name, int cells) {
        auto* grid = world.CreateObject(name, parent)->AddComponent<LobbyUIAvatarItemGrid>();
        // Columns times rows equals the number of buttons made below, so the grid's size and its
        // cells agree.
        grid->columns = cells;
        grid->rows = 1;
        for (int i = 0; i < cells; ++i) {
            SceneObject* o = world.CreateObject("Cell", grid->GetSceneObject());
            auto* button = o->AddComponent<LobbyUIAvatarItemButton>();
            button->loading = world.CreateObject("Loading", o);
            button->selected = world.CreateObject("Selected", o);
            grid->buttons.push_back(button);
            button->Setup(grid, i);
        }
        return grid;
    }
    UI3DButton* Button(SceneObject* parent, const char* name) {
        return world.CreateObject(name, parent)->AddComponent<UI3DButton>();
    }
    /// Opens a category and runs frames until its page is ready.
    void Open(Category category, bool force = false) {
        // Without force, opening the category already on show leaves it and its page as they are.
        panel->ChangeCustomizationCategory(category, force, true);
        Settle();
    }
    void Settle() {
        // The limit of 600 frames turns a page that never gets ready into a failure instead of an
        // endless loop.
        for (int f = 0; f < 600 && panel->PreparingPage(); ++f) {
            world.Step();
            world.MakeCurrent();
        }
        ASSERT_FALSE(panel->PreparingPage());
    }
    // Reads the item grid unless another is given; flags have a grid of their own.
    std::string Page(LobbyUIAvatarItemGrid* grid = nullptr) { return PageOf(grid ? *grid : *panel->itemGrid); }
    bool Shown(const Engine::Ref<UI3DButton>& b) { return b->GetSceneObject()->ActiveSelf(); }

    LobbyUIAvatarItemSelection* panel = nullptr;
    LobbyUIAvatarCustomization* root = nullptr;
};

TEST_F(LobbyAvatarItemSelectionTest, EachCategoryShowsItsFirstPageWithTheWornItemFramed) {
    struct Case {
        Category category;
        std::string page;
        bool left, right, skinTone, tint;
    };
    // A category opens on its first page even when the worn item is further on, so the hair page
    // has no frame. The right arrow shows where more than three entries exist; one tone has just
    // three faces.
    const Case cases[] = {
        {Category::FaceBase, "132001 [132002] 132003", false, false, true, false},  // the avatar's tone
        {Category::FaceHair, "0 140001 140002", false, true, false, false},        // hair 140003 is on page 1
        {Category::Cover, "100001 [100002] 100003", false, true, false, true},
        {Category::CoverAccessory, "0 [120001] 120002", false, true, false, false},
        {Category::FaceAccessory, "0 150001 [150002]", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category));
        Open(c.category, true);  // as the screen opens on the face bases
        EXPECT_EQ(Page(), c.page);
        EXPECT_EQ(Shown(panel->leftArrowButton), c.left);
        EXPECT_EQ(Shown(panel->rightArrowButton), c.right);
        EXPECT_EQ(Shown(panel->skinToneButton), c.skinTone);
        EXPECT_EQ(Shown(panel->tintButton), c.tint);
    }
    Open(Category::Flag);
    EXPECT_EQ(Page(panel->flagGrid.Get()), "160001 160002 160003 [160004] 160005 160006");
    EXPECT_EQ(Page(), "") << "the item grid is hidden on the flag page";
    EXPECT_FALSE(Shown(panel->rightArrowButton));
}

TEST_F(LobbyAvatarItemSelectionTest, PagingKeepsItsPlaceThroughAReloadAndACategoryButtonStartsAtPageZero) {
    Open(Category::FaceHair);
    panel->OnRightArrowButtonPressed();
    Settle();
    EXPECT_EQ(Page(), "[140003] 140004");
    EXPECT_TRUE(Shown(panel->leftArrowButton));
    EXPECT_FALSE(Shown(panel->rightArrowButton));
    panel->OnRightArrowButtonPressed();  // no page past the last
    Settle();
    EXPECT_EQ(panel->CurrentPager()->currentPageIndex, 1);

    panel->ReloadCustomizationCategory();
    Settle();
    EXPECT_EQ(Page(), "[140003] 140004") << "a reload keeps the page";
    Open(Category::FaceHair);
    EXPECT_EQ(Page(), "[140003] 140004") << "the button of the category on show changes nothing";
    // Going to the covers and back makes hair a newly opened category, so it starts at page 0
    // again and not at the page it was left on.
    Open(Category::Cover);
    Open(Category::FaceHair);
    EXPECT_EQ(Page(), "0 140001 140002");
}

TEST_F(LobbyAvatarItemSelectionTest, RestingTriesOnLeavingTakesOffClickingCommitsAndTheCloseSaves) {
    Open(Category::Cover);
    panel->OnItemButtonSelected(2);  // 100003
    EXPECT_EQ(avatar->Parts().coverId, 100003);
    // A cover brings its own hands, paired by number: 100003 goes with 110003.
    EXPECT_EQ(avatar->Parts().handsId, 110003) << "its hands were loaded with the page";
    panel->OnItemButtonDeselected();
    EXPECT_EQ(avatar->Parts().coverId, 100002);

    // While a pop-up is open the try stays on.
    panel->OnItemButtonSelected(0);
    // Set by hand in place of a real window. While it is on, leaving the cell keeps the tried
    // cover; the reload after it is cleared puts the committed one back.
    root->showingPopupWindow = true;
    panel->OnItemButtonDeselected();
    EXPECT_EQ(avatar->Parts().coverId, 100001);
    root->showingPopupWindow = false;
    panel->ReloadCustomizationCategory();
    Settle();
    EXPECT_EQ(avatar->Parts().coverId, 100002) << "after the pop-up the avatar is back to its committed look";

    panel->OnItemButtonSelected(0);
    // The press goes through the grid, which frames the cell and passes the choice on to the panel
    // to commit.
    panel->itemGrid->OnGridButtonPressed(0);
    EXPECT_EQ(Page(), "[100001] 100002 100003");
    panel->OnItemButtonDeselected();
    EXPECT_EQ(avatar->Parts().coverId, 100001) << "a committed item stays after the pointer leaves";
    EXPECT_EQ(UserDataManager::Instance()->Player().AvatarSettings().coverId, 100002) << "nothing is saved before the close";
    // Called directly in place of the screen's close. The cover and the hands that belong to it
    // have to reach the store together.
    customizer->SaveBase();
    EXPECT_EQ(Saved().coverId, 100001);
    EXPECT_EQ(Saved().handsId, 110001);
}

} // namespace
