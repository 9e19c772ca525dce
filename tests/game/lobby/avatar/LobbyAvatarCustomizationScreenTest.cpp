// The avatar customisation screen in the lobby as the player meets it from
// the own room: the avatar brought before the panel, the face bases of its
// tone first, the category buttons and touchpad swipes paging, the pop-ups of
// a locked and a priced item, and the close that saves what the avatar wears
// and puts it back on the counter.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "game/avatar/AvatarManager.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/userdata/UserData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/avatar/LobbyUIAvatarCategoryButton.h"
#include "game/lobby/avatar/LobbyUIAvatarCustomization.h"
#include "game/lobby/avatar/LobbyUIAvatarItemButton.h"
#include "game/lobby/avatar/LobbyUIAvatarItemGrid.h"
#include "game/lobby/avatar/LobbyUIAvatarItemSelection.h"
#include "game/lobby/avatar/LobbyUIAvatarSkinTonePanel.h"
#include "game/lobby/avatar/LobbyUIAvatarTintPanel.h"
#include "game/lobby/avatar/LobbyUIAvatarTintSliderButton.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/rooms/LobbyMyRoomCounter.h"
#include "game/lobby/rooms/MyRoomSelect.h"
#include "game/lobby/shop/AvatarShopConfirm.h"
#include "game/lobby/shop/ShopPurchaseWindow.h"
#include "game/lobby/windows/LobbyMessageWindow.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/BaseEventData.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"
#include "tests/game/avatar/AvatarTestSupport.h"
#include "tests/game/lobby/avatar/AvatarScreenTestSupport.h"
#include "tests/game/lobby/avatar/TintBarDrag.h"
#include "tests/game/lobby/options/LobbyScreenTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;

namespace {

using S = LobbyStateMachine::LobbyState;
using Category = LobbyUIAvatarItemSelection::CustomizationCategory;
using AvatarScreenTest::PageOf;
using Engine::SceneObject;

// Enters the avatar customisation screen from the own room and checks what its panels show, what
// the avatar wears and what reaches the store. SetUp fills in the player's data before the lobby
// is built, then goes through the room menu, so a test starts on the face bases. Player() is the
// record in memory, Own() the avatar in the scene and Saved() the record parsed from the store;
// comparing them tells a try, a commit and a save apart. Pages, windows and states change over
// frames, so a Settle has to come between such an action and the checks that depend on it.
class LobbyAvatarScreen : public LobbyTest::LobbyScreenFixture {
protected:
    void SetUp() override {
        world.MakeCurrent();
        Player().SetTutorialStep(MorvConstants::TUTORIAL_FINISH);
        // Several expectations rest on these values: level 3 keeps hair 140004, which needs level
        // 5, locked, and 5000 points are enough for the hair that costs 800.
        Player().SetLevel(3);
        Player().SetFishingPoint(5000);
        Player().SetAvatarSettings(AvatarTest::FullSettings());  // face 132002, hair 140003, cover 100002
        for (int group : {1, 2, 5}) Player().ShownAnnotationGroup(group);
        // Makes the own-room menu the state the lobby starts in. The check on Front() after
        // settling confirms it, because OnSubmitAvatar is called on that menu.
        Statics().DefaultMenuState = S::MyRoomSelect;
        LobbyScreenFixture::SetUp();
        Settle();
        ASSERT_EQ(Front(), Lobby().myRoomSelect.Get());
        Lobby().myRoomSelect->OnSubmitAvatar();
        Settle(90);
    }
    PlayerData& Player() { return UserDataManager::Instance()->Player(); }
    LobbyUIAvatarCustomization& Screen() { return *Lobby().avatarCustomization; }
    LobbyUIAvatarItemSelection& Panel() { return *Screen().itemSelection; }
    LobbyUIAvatarItemGrid& Items() { return *Panel().itemGrid; }
    Avatar& Own() { return *AvatarManager::Instance()->CurrentUserAvatar(); }
    // Asks for the state in the hierarchy, so a button whose own flag is on still counts as hidden
    // while one of its parents is inactive.
    bool Shown(const Engine::Ref<UI3DButton>& b) { return b->GetSceneObject()->ActiveInHierarchy(); }
    // Finds the button by its category and not by its place in the row. With no match it records a
    // failure and returns the first button, since a reference has to be returned; later failures
    // in the same test may only follow from that.
    LobbyUIAvatarCategoryButton& CategoryButton(Category category) {
        for (const auto& b : Panel().categoryButtons)
            if (b->category == category) return *b;
        ADD_FAILURE() << "no button for the category";
        return *Panel().categoryButtons.front();
    }
    /// The cell on the page showing the item.
    LobbyUIAvatarItemButton& Cell(int itemId) {
        // Both the id and the active flag have to match, so a hidden cell that still carries the
        // id is passed over.
        for (int i = 0; i < Items().ButtonCount(); ++i)
            if (Items().ItemButton(i)->ItemId() == itemId && Items().ItemButton(i)->GetSceneObject()->ActiveSelf())
                return *Items().ItemButton(i);
        // A miss marks the test as failed without stopping it, and cell 0 is returned so that the
        // caller still has a reference to work with.
        ADD_FAILURE() << "no cell shows " << itemId;
        return *Items().ItemButton(0);
    }
    // Plays the pointer coming to rest on a cell by calling OnSelect directly. Leave is its
    // counterpart, and a click placed between the two shows whether a tried item was committed.
    void Rest(LobbyUIAvatarItemButton& cell) {
        Engine::UI::BaseEventData event(nullptr);
        cell.OnSelect(event);
    }
    void Leave(LobbyUIAvatarItemButton& cell) {
        Engine::UI::BaseEventData event(nullptr);
        cell.OnDeselect(event);
    }
    /// A touchpad swipe as the controller makes it.
    void Swipe(bool left) {
        // Builds a script with a single swipe at mid height: left runs from x 0.8 to 0.2 in 0.1
        // seconds, right the other way. On this screen a left swipe asks for the next page and a
        // right swipe for the one before.
        std::ostringstream json;
        json << R"({ "events": [ {"t": 0.05, "action": "swipe", "from": [)" << (left ? "0.8" : "0.2") << R"(, 0.5], "to": [)"
             << (left ? "0.2" : "0.8") << R"(, 0.5], "duration": 0.1} ] })";
        auto script = Platform::InputScript::Parse(json.str(), "swipe", world.console);
        // This assertion returns from Swipe only, so after a script that does not parse the
        // calling test goes on without a swipe.
        ASSERT_NE(script, nullptr);
        Platform::VrService::Of(world).PlayScript(script);
        Settle(60);
    }
    // Parses the stored text anew instead of asking UserDataManager, so a change that exists only
    // in memory does not show here.
    AvatarSettingsData Saved() {
        return UserData::CreateFromJson(world.Store().GetString(std::string(UserDataManager::USER_DATA_KEY))).Player().AvatarSettings();
    }
};

// The worn face 132002 is one of the three bases of its tone, so the page holds 132001 to 132003
// with the middle one framed. Three faces fit the three cells, which is why neither arrow is
// shown.
TEST_F(LobbyAvatarScreen, OpeningBringsTheAvatarBeforeTheFaceBasesOfItsToneWithItsFaceFramed) {
    ASSERT_EQ(State(), S::AvatarCustomization);
    EXPECT_EQ(Front(), &Panel());
    EXPECT_TRUE(Panel().Interactable());
    EXPECT_EQ(Own().GetTransform().Parent(), Panel().avatarAnchor.Get()) << "the avatar stands before the panel";
    EXPECT_TRUE(Own().View()->Owner().ActiveInHierarchy());
    // The expected text is read from the master data for level 3, the level given in SetUp, so a
    // renamed level does not break the test.
    EXPECT_EQ(Screen().levelText->text, MasterPlayerLevelCollection::Get(3)->name.ToString());
    EXPECT_EQ(PageOf(Items()), "132001 [132002] 132003");
    EXPECT_TRUE(Shown(Panel().skinToneButton));
    EXPECT_FALSE(Shown(Panel().tintButton));
    EXPECT_FALSE(Shown(Panel().leftArrowButton));
    EXPECT_FALSE(Shown(Panel().rightArrowButton));
    // Compares every button, so a second lit category fails as well as a dark face base button.
    for (const auto& b : Panel().categoryButtons) EXPECT_EQ(b->Lit(), b->category == Category::FaceBase);
    // The tests of this fixture end with this check, so an error reported along the way fails them
    // even when the visible results were right.
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

// The hair list begins with the none entry, so 0 and 140001 to 140004 make five entries. With
// three cells that gives a full page and a second one of two.
TEST_F(LobbyAvatarScreen, CategoryButtonsOpenTheirFirstPageAndSwipesPageWithinTheCategory) {
    CategoryButton(Category::FaceHair).OnClick.Invoke();
    Settle();
    EXPECT_EQ(PageOf(Items()), "0 140001 140002") << "the worn hair is on the next page";
    EXPECT_TRUE(CategoryButton(Category::FaceHair).Lit());
    EXPECT_FALSE(CategoryButton(Category::FaceBase).Lit());
    EXPECT_FALSE(Shown(Panel().leftArrowButton));
    EXPECT_TRUE(Shown(Panel().rightArrowButton));

    Swipe(true);
    EXPECT_EQ(PageOf(Items()), "[140003] 140004");
    EXPECT_TRUE(Shown(Panel().leftArrowButton));
    EXPECT_FALSE(Shown(Panel().rightArrowButton));
    Swipe(true);
    // The index counts from zero, so 1 is the second and last hair page.
    EXPECT_EQ(Panel().CurrentPager()->currentPageIndex, 1) << "no page beyond the last";
    CategoryButton(Category::FaceHair).OnClick.Invoke();
    Settle();
    EXPECT_EQ(PageOf(Items()), "[140003] 140004") << "the category on show stays where it is";
    Swipe(false);
    EXPECT_EQ(PageOf(Items()), "0 140001 140002");

    CategoryButton(Category::Cover).OnClick.Invoke();
    Settle();
    EXPECT_EQ(PageOf(Items()), "100001 [100002] 100003");
    // The tint and skin tone buttons take turns with the category: covers offer the tint, face
    // bases the skin tone.
    EXPECT_TRUE(Shown(Panel().tintButton));
    EXPECT_FALSE(Shown(Panel().skinToneButton));
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

// Follows one hair through try, commit and save. The avatar wears it from the first step, while
// the store gets it only when the cancel closes the screen.
TEST_F(LobbyAvatarScreen, AHeadItemChosenIsSavedOnCloseAndTheAvatarGoesBackToTheCounter) {
    CategoryButton(Category::FaceHair).OnClick.Invoke();
    Settle();
    LobbyUIAvatarItemButton& hair = Cell(140002);
    Rest(hair);
    EXPECT_EQ(Own().Parts().faceHairId, 140002) << "tried on while the pointer rests";
    // The click has to come before Leave, because leaving takes off an item that was only tried
    // on.
    hair.OnClick.Invoke();
    Leave(hair);
    EXPECT_EQ(Own().Parts().faceHairId, 140002) << "kept once clicked";
    EXPECT_EQ(PageOf(Items()), "0 140001 [140002]");
    EXPECT_NE(Saved().faceHairId, 140002) << "nothing saved before the screen closes";

    Panel().OnCancelPressed();
    Settle(90);
    EXPECT_EQ(State(), S::MyRoomSelect);
    // Losing the front place is not enough: the screen's own object has to be switched off too.
    EXPECT_FALSE(Screen().Owner().ActiveSelf());
    EXPECT_EQ(Front(), Lobby().myRoomSelect.Get());
    EXPECT_EQ(Saved().faceHairId, 140002);
    // While the screen was open the avatar hung on the panel's anchor, so the counter itself is
    // asked whether it has the avatar again.
    auto* counter = dynamic_cast<LobbyMyRoomCounter*>(LobbyManager::Instance()->RotaryCounter()->MyRoomCounter());
    EXPECT_TRUE(counter->HoldsAvatar()) << "back on the own-room counter";
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

// The second hair page holds both cases for a level 3 player: 140004 needs level 5, and 140003 is
// worn but not bought. The first leads to a message, the second through two windows to a purchase.
TEST_F(LobbyAvatarScreen, ALockedItemTellsItsRequirementAndAPricedOneIsBoughtWithPoints) {
    CategoryButton(Category::FaceHair).OnClick.Invoke();
    Settle();
    Swipe(true);
    ASSERT_EQ(PageOf(Items()), "[140003] 140004");

    LobbyUIAvatarItemButton& locked = Cell(140004);  // unlocked at level 5
    ASSERT_TRUE(locked.Locked());
    locked.OnClick.Invoke();
    Settle();
    LobbyMessageWindow& message = *Lobby().messageWindow;
    ASSERT_EQ(Front(), &message);
    // Asks only for some text, so the wording of the requirement can change freely.
    EXPECT_FALSE(message.text->text.empty());
    message.SelectOk();
    Settle();
    EXPECT_EQ(Front(), &Panel());
    EXPECT_EQ(PageOf(Items()), "[140003] 140004") << "the page comes back where it was";

    // The worn hair is one not yet bought (the avatar came with it): its price shows.
    LobbyUIAvatarItemButton& priced = Cell(140003);
    ASSERT_TRUE(priced.PurchaseRequired());
    // Select, click and deselect come in the order a pointer makes them, so the purchase starts
    // while the item is being tried on.
    Rest(priced);
    priced.OnClick.Invoke();
    Leave(priced);
    Settle();
    ASSERT_EQ(Front(), Lobby().avatarShopConfirm.Get());
    // The click alone buys nothing. This window leads on to the purchase window, and after its
    // submit the points are gone.
    Lobby().avatarShopConfirm->OnSubmit();
    Settle();
    ASSERT_EQ(Front(), Lobby().shopSingularConfirmPurchaseWindow.Get());
    Lobby().shopSingularConfirmPurchaseWindow->OnSubmit();
    Settle();
    EXPECT_EQ(Front(), &Panel());
    // The hair costs 800, which leaves 4200 of the 5000 points.
    EXPECT_EQ(Player().FishingPoint(), 5000 - 800);
    EXPECT_TRUE(Player().AvatarItemPurchased(140003));
    // The cell is looked up again by item id, so the check holds wherever the page shows the hair
    // after the purchase.
    EXPECT_FALSE(Cell(140003).PurchaseRequired()) << "owned now: a click chooses it";
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

// Takes one channel through the tint panel and back out. The three cancels lead from the sliders
// to the palette, from there to the items and from there to the own room, and the colour has to
// survive each of them before it is found in the store.
TEST_F(LobbyAvatarScreen, TheCoverColourIsSetBySlidersWithHoldRepeatKeptOnLeavingAndSavedWithTheScreen) {
    CategoryButton(Category::Cover).OnClick.Invoke();
    Settle();
    ASSERT_TRUE(Shown(Panel().tintButton));
    Panel().tintButton->OnClick.Invoke();
    Settle();
    LobbyUIAvatarTintPanel& tint = *Screen().tintSelection;
    ASSERT_EQ(Front(), &tint);
    EXPECT_TRUE(Panel().Owner().ActiveSelf()) << "the item panel stays underneath";
    // A copy taken before the first edit, so later checks compare with the colour the slot started
    // with.
    const Color32 start = Own().Parts().coverTintColors[0];
    EXPECT_TRUE(tint.indexMarks[0]->ActiveSelf()) << "slot 0 is edited first";
    // The slider cell is the last one, so its index is taken from the number of images and not
    // written as a fixed number.
    const int sliderCell = static_cast<int>(tint.cellImages.size()) - 1;
    EXPECT_TRUE(tint.cellFrames[static_cast<size_t>(sliderCell)]->ActiveSelf()) << "a colour off the palette frames the slider cell";

    // Pressing this cell opens the sliders, where the others stand for a colour of the palette.
    tint.OnCellPressed(sliderCell);
    ASSERT_TRUE(tint.SlidersOpen());
    EXPECT_EQ(tint.valueTexts[0]->text, std::to_string(start.r));
    Engine::Ref<SceneObject> plus = world.FindObject("RedPlus");
    ASSERT_TRUE(plus);
    auto* redPlus = plus->GetComponent<LobbyUIAvatarTintSliderButton>();
    redPlus->OnClick.Invoke();
    // One click adds 1. The std::min keeps the expectation right for a channel that is already
    // full: 254 becomes 255 and 255 stays.
    EXPECT_EQ(Own().Parts().coverTintColors[0].r, std::min(255, start.r + 1)) << "tried on at once";
    EXPECT_EQ(tint.valueTexts[0]->text, std::to_string(std::min(255, start.r + 1)));

    // Holding confirm on + repeats the step every frame after half a second, up to 255.
    Engine::UI::BaseEventData event(nullptr);
    // The button is selected before the script plays, so that the held click falls on it.
    redPlus->OnSelect(event);
    auto script = Platform::InputScript::Parse(R"({ "events": [ {"t": 0.0, "action": "hold", "button": "click", "duration": 6.0} ] })",
                                               "hold", world.console);
    ASSERT_NE(script, nullptr);
    Platform::VrService::Of(world).PlayScript(script);
    Settle(20);
    EXPECT_EQ(Own().Parts().coverTintColors[0].r, std::min(255, start.r + 1)) << "no repeat before half a second";
    // A channel that began at 0 stands at 1 after the click and needs 254 more steps, one a frame,
    // so this wait has to be far longer than the one before.
    Settle(400);
    EXPECT_EQ(Own().Parts().coverTintColors[0].r, 255);
    EXPECT_EQ(Own().Parts().coverTintColors[0].a, start.a) << "the alpha is never changed";
    redPlus->OnDeselect(event);
    // With the button deselected, the scripted hold gets time to run out before the panel is
    // cancelled.
    Settle(400);

    tint.OnCancelPressed();
    EXPECT_FALSE(tint.SlidersOpen());
    EXPECT_EQ(Own().Parts().coverTintColors[0].r, 255) << "leaving the sliders keeps their colour";
    EXPECT_EQ(Front(), &tint);
    tint.OnCancelPressed();
    Settle();
    EXPECT_EQ(Front(), &Panel());
    EXPECT_EQ(Own().Parts().coverTintColors[0].r, 255);
    Panel().OnCancelPressed();
    Settle(90);
    EXPECT_EQ(State(), S::MyRoomSelect);
    EXPECT_EQ(Saved().coverTintColors[0].r, 255);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

// After each drag the avatar, the value text, the marker and the preview have to agree on one
// green value, while the player's record keeps the old colour.
TEST_F(LobbyAvatarScreen, TheLaserDragsAChannelBarTheAvatarAndTheWindowFollowAndResetGoesBackToTheSlotColour) {
    CategoryButton(Category::Cover).OnClick.Invoke();
    Settle();
    Panel().tintButton->OnClick.Invoke();
    Settle();
    LobbyUIAvatarTintPanel& tint = *Screen().tintSelection;
    ASSERT_EQ(Front(), &tint);
    tint.OnCellPressed(static_cast<int>(tint.cellImages.size()) - 1);
    ASSERT_TRUE(tint.SlidersOpen());
    const Color32 start = Own().Parts().coverTintColors[0];
    // The first drag covers 0.96 of the bar, about 245 of 255, so a start below 240 is sure to end
    // at 0 as its row expects.
    ASSERT_LT(start.g, 240) << "the first drag below runs the bar down to its left end";
    // Index 1 is green for both the bars and the value texts, and index 0 is red.
    UICanvasSlider& green = *tint.sliderBars[1];
    EXPECT_FLOAT_EQ(green.value(), start.g) << "the bar opens on the slot's value";
    const Engine::UI::RectTransform& marker = *green.handleRect();

    // Each drag moves the value by the distance the laser travels along the bar, within 0 and 255.
    struct Drag {
        const char* what;
        // Places along the bar as fractions, from 0 at the left end to 1 at the right.
        float from, to;
        // The value after the drag, counted from what the row before left behind.
        int green;
    };
    // The rows build on each other, so their order matters. From 0, the way from 0.02 to 0.9 adds
    // 0.88 × 255 = 224.4, shown as 224. The next adds 122.4 and stops at 255, and the last takes
    // off 0.2 × 255 = 51, which leaves 204.
    const Drag drags[] = {
        {"past the left end", 0.98f, 0.02f, 0},
        {"most of the way up", 0.02f, 0.9f, 224},
        {"past the right end", 0.5f, 0.98f, 255},
        {"a fifth down", 0.5f, 0.3f, 204},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.what);
        AvatarScreenTest::DragBar(world, green, d.from, d.to);
        Color32 wanted = start;
        wanted.g = static_cast<std::uint8_t>(d.green);
        EXPECT_EQ(Own().Parts().coverTintColors[0], wanted) << "red, blue and alpha stay";
        EXPECT_EQ(tint.valueTexts[1]->text, std::to_string(d.green));
        EXPECT_EQ(tint.valueTexts[0]->text, std::to_string(start.r));
        // The anchor runs from 0 to 1 while the channel runs to 255, so a value of 204 puts the
        // marker at 0.8.
        EXPECT_NEAR(marker.AnchorMin().x, d.green / 255.0f, 1e-4f) << "the marker sits at the value";
        EXPECT_EQ(tint.colorPreviewImage->color.g, d.green / 255.0f);
    }
    EXPECT_EQ(Player().AvatarSettings().coverTintColors[0], start) << "the record waits for the screen's save";

    // Reset: the avatar, the bar and its value go back to the slot's colour.
    world.FindObject("ResetButton")->GetComponent<UI3DButton>()->OnClick.Invoke();
    // Reset returns to the colour from before all four drags, not to the one before the latest.
    EXPECT_EQ(Own().Parts().coverTintColors[0], start);
    EXPECT_EQ(tint.valueTexts[1]->text, std::to_string(start.g));
    EXPECT_FLOAT_EQ(green.value(), start.g);

    // Leaving the sliders keeps a dragged colour; the palette's slider cell shows it.
    AvatarScreenTest::DragBar(world, green, 0.98f, 0.02f);
    // The reset brought green back to its start below 240, so the same long drag reaches 0 again.
    ASSERT_EQ(Own().Parts().coverTintColors[0].g, 0);
    tint.OnCancelPressed();
    EXPECT_FALSE(tint.SlidersOpen());
    EXPECT_EQ(Own().Parts().coverTintColors[0].g, 0);
    EXPECT_EQ(tint.cellImages.back()->color.g, 0.0f);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

// Each tone has its own id for the same face, with the tone in the thousands digit: 132002 is tone
// 2, 134002 tone 4 and 131002 tone 1. The panel's calls take an index from 0, so index 3 asks for
// tone 4.
TEST_F(LobbyAvatarScreen, TheSkinToneWindowOffersTheFaceInFourTonesAndAClickChangesTheFacePages) {
    ASSERT_TRUE(Shown(Panel().skinToneButton));
    Panel().skinToneButton->OnClick.Invoke();
    Settle(90);
    LobbyUIAvatarSkinTonePanel& tones = *Screen().skinToneSelection;
    ASSERT_EQ(Front(), &tones);
    EXPECT_TRUE(tones.dispRoot->ActiveSelf());
    EXPECT_FALSE(tones.loading->ActiveSelf());
    // Frames count from 0 and tones from 1, so index 1 is tone 2, and the other three must be
    // unframed.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(tones.frames[static_cast<size_t>(t)]->ActiveSelf(), t == 1) << "the avatar's tone 2 is framed";

    tones.OnToneSelected(3);
    EXPECT_EQ(Own().Parts().faceBaseId, 134002) << "resting shows the face in tone 4";
    tones.OnToneDeselected();
    EXPECT_EQ(Own().Parts().faceBaseId, 132002);
    // This time a press comes between select and deselect, so leaving keeps the tone that the
    // first round lost.
    tones.OnToneSelected(0);
    tones.OnTonePressed(0);
    tones.OnToneDeselected();
    EXPECT_EQ(Own().Parts().faceBaseId, 131002) << "a click commits the tone";
    EXPECT_TRUE(tones.frames[0]->ActiveSelf());
    tones.OnCancelPressed();
    Settle();
    EXPECT_EQ(Front(), &Panel());
    // The pages have to be made again for the new tone. A list left at 132001 to 132003 would not
    // contain the worn 131002, and nothing could be framed.
    EXPECT_EQ(PageOf(Items()), "131001 [131002] 131003") << "the face bases of the new tone";
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

} // namespace
