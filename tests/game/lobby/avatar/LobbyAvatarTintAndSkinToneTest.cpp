// Cover tints by palette and by sliders, and the face in the four skin tones:
// what the avatar shows while trying, what is committed, and what the save keeps.

#include <gtest/gtest.h>

#include <vector>

#include "game/lobby/avatar/LobbyUIAvatarSkinToneSelection.h"
#include "game/lobby/avatar/LobbyUIAvatarTintSelection.h"
#include "tests/game/lobby/avatar/AvatarScreenTestSupport.h"

using namespace AvatarScreenTest;
using Engine::SceneObject;
using Channel = LobbyUIAvatarTintSelectionSliderWindow::SliderColor;

namespace {

// Two fixtures each attach a selection panel to a new object in the avatar screen's world and call
// its handlers directly, as a pointer would: selected when resting on a cell, pressed on a click,
// deselected when leaving. The outcome is read at separate levels: avatar->Parts() gives what the
// avatar shows, Player() the record in memory, and Saved() what remains after
// customizer->SaveBase(). A try reaches the first level alone, so a test that expects a saved
// value has to press, or leave the sliders, before it saves.
constexpr Color32 RED{200, 0, 0, 255};
constexpr Color32 GREEN{0, 180, 0, 255};

class LobbyAvatarTintTest : public AvatarScreenFixture {
protected:
    // The base SetUp has to come first, because world and avatar are used right after it. The grid
    // and the slider window are wired by hand, and at least two colour slots are required since
    // the tests edit slots 0 and 1.
    void SetUp() override {
        AvatarScreenFixture::SetUp();
        SceneObject* o = world.CreateObject("TintSelection");
        tint = o->AddComponent<LobbyUIAvatarTintSelection>();
        tint->tintGrid = o->AddComponent<LobbyUIAvatarTintGrid>();
        tint->tintGrid->tintColors = {RED, GREEN, Color32{}};  // the last entry is the slider cell
        tint->sliderWindow = o->AddComponent<LobbyUIAvatarTintSelectionSliderWindow>();
        // A copy taken before any edit, so it stays the reference for restored colours and
        // untouched slots.
        startColors = avatar->Parts().coverTintColors;
        ASSERT_GE(startColors.size(), 2u);
    }
    Color32 Shown(int slot) { return avatar->Parts().coverTintColors[static_cast<size_t>(slot)]; }

    LobbyUIAvatarTintSelection* tint = nullptr;
    std::vector<Color32> startColors;
};

TEST_F(LobbyAvatarTintTest, APaletteColourIsTriedWhileRestingAndCommittedByAClickThenSaved) {
    tint->SetTintIndex(1);
    // This holds only while the avatar's starting colour in slot 1 is neither RED nor GREEN; cell
    // 2 is the third and last entry of the palette.
    EXPECT_EQ(tint->tintGrid->SelectedCell(), 2) << "a slot colour not in the palette frames the slider cell";
    EXPECT_EQ(tint->tintGrid->SliderCellColor(), startColors[1]);

    tint->OnTintButtonSelected(1);
    EXPECT_EQ(Shown(1), GREEN);
    tint->OnTintButtonDeselected();
    EXPECT_EQ(Shown(1), startColors[1]);

    tint->OnTintButtonSelected(0);
    tint->OnTintButtonPressed(0);
    // The same call that restored the old colour above must now leave RED alone, because a press
    // came between.
    tint->OnTintButtonDeselected();
    EXPECT_EQ(Shown(1), RED) << "a committed colour stays";
    EXPECT_EQ(Shown(0), startColors[0]) << "only the edited slot changes";
    EXPECT_EQ(tint->tintGrid->SelectedCell(), 0);
    EXPECT_EQ(Player().AvatarSettings().coverTintColors, startColors) << "the saved record waits for the screen's save";

    tint->Close();
    customizer->SaveBase();
    EXPECT_EQ(Saved().coverTintColors[1], RED);
    EXPECT_EQ(Saved().coverTintColors[0], startColors[0]);
}

TEST_F(LobbyAvatarTintTest, ABadPaletteCellOrSlotIsIgnoredWithOneWarning) {
    tint->SetTintIndex(0);
    // With three cells, 7 lies past the end and -1 before the start; neither may touch the colour
    // of slot 0.
    tint->OnTintButtonPressed(7);
    EXPECT_EQ(Warnings("Palette cell 7"), 1);
    tint->OnTintButtonSelected(-1);
    EXPECT_EQ(Warnings("Palette cell -1"), 1);
    EXPECT_EQ(Shown(0), startColors[0]);

    // The slot count used as an index is one past the last slot, so the call is refused and slot 0
    // stays selected.
    tint->SetTintIndex(AvatarView::TINT_COLOR_SLOTS);
    EXPECT_EQ(Warnings("no tint slot"), 1);
    EXPECT_EQ(tint->SelectedTintIndex(), 0);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(LobbyAvatarTintTest, SlidersStayWithinTheirRangeAndTheColourTheyMakeIsKept) {
    LobbyUIAvatarTintSelectionSliderWindow& sliders = *tint->sliderWindow;
    tint->SetTintIndex(0);
    tint->OnTintButtonPressed(2);  // the slider cell opens the sliders on the slot's colour
    EXPECT_EQ(sliders.CurrentColor(), startColors[0]);

    struct Case {
        const char* what;
        Color32 from;
        Channel channel;
        bool increment;
        Color32 to;
    };
    const Case steps[] = {
        {"+ at 255 changes nothing", {255, 10, 10, 255}, Channel::Red, true, {255, 10, 10, 255}},
        {"- at 0 changes nothing", {10, 0, 10, 255}, Channel::Green, false, {10, 0, 10, 255}},
        {"+ steps by one", {10, 10, 10, 255}, Channel::Blue, true, {10, 10, 11, 255}},
        {"- keeps the alpha", {10, 10, 10, 128}, Channel::Red, false, {9, 10, 10, 128}},
    };
    // Every row loads its own starting colour, so no row depends on the one before. The first two
    // rows would catch a channel that wraps from 255 to 0 or from 0 to 255.
    for (const Case& c : steps) {
        SCOPED_TRACE(c.what);
        sliders.InitializeColor(c.from);
        EXPECT_EQ(sliders.ChangeValue(c.channel, c.increment), c.to);
    }
    sliders.InitializeColor({10, 10, 10, 255});
    EXPECT_EQ(sliders.SetBarValue(Channel::Green, 300), (Color32{10, 255, 10, 255})) << "values are clamped";
    EXPECT_EQ(sliders.SetBarValue(Channel::Green, -4), (Color32{10, 0, 10, 255}));

    struct Bar {
        float x;
        int value;
    };
    // Positions are measured from the middle of the bar: with a width of 100, -50 is the left end
    // and 50 the right. The middle gives half of 255, 127.5, expected as 127, and points beyond an
    // end take that end's value.
    for (const Bar b : {Bar{-50.0f, 0}, Bar{-80.0f, 0}, Bar{50.0f, 255}, Bar{90.0f, 255}, Bar{0.0f, 127}})
        EXPECT_EQ(LobbyUIAvatarTintSelectionSliderWindow::BarValueAt(b.x, 100.0f), b.value) << b.x;
    EXPECT_EQ(LobbyUIAvatarTintSelectionSliderWindow::BarValueAt(10.0f, 0.0f), 0) << "a bar without width";

    // Reset goes back to the committed colour; leaving keeps the slider colour.
    tint->OnSliderChanged(sliders.SetBarValue(Channel::Red, 77));
    // The bars still held 10, 0, 10 from the clamping checks, so the colour handed over is 77, 0,
    // 10.
    EXPECT_EQ(Shown(0).r, 77);
    tint->OnSliderResetPressed();
    EXPECT_EQ(Shown(0), startColors[0]);
    EXPECT_EQ(sliders.CurrentColor(), startColors[0]);
    // The reset also put the bars back, so this colour is the slot's starting colour with only its
    // blue changed to 33.
    const Color32 made = sliders.SetBarValue(Channel::Blue, 33);
    tint->OnSliderChanged(made);
    tint->OnSliderCancelPressed();
    EXPECT_EQ(tint->tintGrid->SelectedCell(), 2);
    EXPECT_EQ(tint->tintGrid->SliderCellColor(), made);
    tint->Close();
    EXPECT_EQ(Shown(0), made);
    customizer->SaveBase();
    EXPECT_EQ(Saved().coverTintColors[0], made);
}

class LobbyAvatarSkinToneTest : public AvatarScreenFixture {
protected:
    void SetUp() override {
        AvatarScreenFixture::SetUp();
        panel = world.CreateObject("SkinTone")->AddComponent<LobbyUIAvatarSkinToneSelection>();
    }
    LobbyUIAvatarSkinToneSelection* panel = nullptr;
};

TEST_F(LobbyAvatarSkinToneTest, TheFaceIsOfferedInFourTonesTriedCancelledAndSaved) {
    EXPECT_EQ(panel->FaceIds(), (std::array<int, 4>{131002, 132002, 133002, 134002}));
    bool ready = false;
    // Prepare reports through a callback that writes to the local flag, so the flag must outlive
    // the wait.
    panel->Prepare([&] { ready = true; });
    RunUntil(ready);
    EXPECT_EQ(panel->SelectedSkinTone(), AvatarSkinTone::Tone2) << "the avatar's tone is framed";

    // Resting on other tones and leaving restores the face.
    panel->OnButtonSelected(AvatarSkinTone::Tone4);
    EXPECT_EQ(avatar->Parts().faceBaseId, 134002);
    // Moving from Tone4 straight to Tone1 sends no deselect in between. The single deselect that
    // follows must bring back the committed face 132002, not the Tone4 face tried just before.
    panel->OnButtonSelected(AvatarSkinTone::Tone1);
    panel->OnButtonDeselected();
    EXPECT_EQ(avatar->Parts().faceBaseId, 132002);

    panel->OnButtonSelected(AvatarSkinTone::Tone3);
    // The press makes Tone3 the tone to return to, so the deselect after it keeps 133002; panel
    // and avatar must agree on it before the save.
    panel->OnButtonPressed(AvatarSkinTone::Tone3);
    panel->OnButtonDeselected();
    EXPECT_EQ(avatar->Parts().faceBaseId, 133002);
    EXPECT_EQ(panel->SelectedSkinTone(), AvatarSkinTone::Tone3);
    EXPECT_EQ(avatar->GetSkinTone(), AvatarSkinTone::Tone3);
    customizer->SaveBase();
    EXPECT_EQ(Saved().faceBaseId, 133002);
}

} // namespace
