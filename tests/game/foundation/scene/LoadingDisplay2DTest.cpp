/*
 * Checks the loading display's pulsing overlay colour and the animated dots of its label. The
 * overlay test compares the fade colour with the tweener frame by frame, then checks that hiding
 * the display leaves the colour alone. The dot tests build a label, run a counted number of frames
 * and read both its markup and its visible characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/scene/ScreenFader.h"
#include "game/foundation/scene/LoadingDisplay2D.h"
#include "game/foundation/scene/LoadingDisplay2DTextAnim.h"
#include "tests/game/foundation/scene/SceneFlowTestSupport.h"

using namespace SceneFlowTest;
using ZUNT::VR::Fade;
using ZUNT::VR::Morv::LoadingDisplay2D;
using ZUNT::VR::Morv::LoadingDisplay2DTextAnim;

namespace {

using LoadingDisplay2DTest = SceneFlowFixture;

TEST_F(LoadingDisplay2DTest, ShownItDrivesTheOverlayColourHiddenItLetsGo) {
    world.RegisterScene("Empty", [](Engine::World&) {});
    world.LoadScene("Empty");
    LoadingDisplay2D* display = LoadingDisplay2D::Instance();
    ASSERT_TRUE(display->colorTweener);
    EXPECT_FALSE(display->Showing());
    EXPECT_FALSE(display->Owner().ActiveSelf());

    // Starts from opaque black, so blue above 0 later proves that the display changed the colour.
    Fade::Of(world).CurrentColor = Engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    display->Show();
    EXPECT_TRUE(display->Owner().ActiveSelf());
    EXPECT_TRUE(display->colorTweener->IsPlaying());
    for (int i = 0; i < 40; ++i) {
        world.Step();
        EXPECT_EQ(Fade::Of(world).CurrentColor, display->colorTweener->Current());
    }
    EXPECT_GT(Fade::Of(world).CurrentColor.b, 0.0f);  // well into the pulse

    display->Hide();
    const Engine::Color kept = Fade::Of(world).CurrentColor;
    EXPECT_FALSE(display->Owner().ActiveSelf());
    EXPECT_FALSE(display->colorTweener->IsPlaying());
    // If the display still wrote the colour after Hide, these frames would move it away from the
    // kept value.
    world.RunFrames(20);
    EXPECT_EQ(Fade::Of(world).CurrentColor, kept);
    // It lives for the run.
    world.LoadScene("Empty");
    EXPECT_EQ(LoadingDisplay2D::Instance(), display);
}

class LoadingDotsTest : public SceneFlowFixture {
protected:
    // The object stays inactive until its fields are set, because activation resets the label and
    // needs baseMessage by then.
    LoadingDisplay2DTextAnim* MakeLabel(const std::string& baseMessage, const std::string& labelText, float interval) {
        Engine::SceneObject* object = world.CreateObject("Label");
        object->SetActive(false);
        object->AddComponent<Engine::UI::Text>()->text = labelText;
        auto* anim = object->AddComponent<LoadingDisplay2DTextAnim>();
        anim->baseMessage = baseMessage;
        anim->ellipsisIntervalSecs = interval;
        object->SetActive(true);
        return anim;
    }
};

TEST_F(LoadingDotsTest, TheDotsStepZeroToThreeAndKeepTheirWidth) {
    // 0.09 s: a step every sixth frame at 60 frames a second.
    LoadingDisplay2DTextAnim* anim = MakeLabel("Now Loading", "", 0.09f);
    Engine::UI::Text* label = anim->text.Get();
    ASSERT_TRUE(label);
    // Becoming active resets: the message with all three dots.
    EXPECT_EQ(label->text, "Now Loading...");

    // 0, 1, 2, 3, 0 visible dots, always three drawn.
    std::vector<int> visible;
    // Six frames last 0.1 s, just over the 0.09 s interval, while five last only 0.083 s. Each
    // round therefore makes exactly one step.
    for (int step = 0; step < 5; ++step) {
        world.RunFrames(6);
        // "Now Loading" has 11 characters, so the rest are visible dots. Hidden dots are drawn
        // fully transparent and still count in CharacterCount, which stays at 11 + 3 = 14 and
        // keeps the label from changing width.
        visible.push_back(label->VisibleCharacterCount() - 11);
        EXPECT_EQ(label->CharacterCount(), 14);
    }
    EXPECT_EQ(visible, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(label->text, "Now Loading<color=#00000000>...</color>");

    world.RunFrames(6);
    EXPECT_EQ(label->text, "Now Loading.<color=#00000000>..</color>");
    // Switching off and on in the middle of a cycle must restart it: all three dots show again,
    // and frame returns to 0, so the next step draws no dots.
    anim->GetSceneObject()->SetActive(false);
    anim->GetSceneObject()->SetActive(true);
    EXPECT_EQ(label->text, "Now Loading...");
    EXPECT_EQ(anim->frame, 0);
}

TEST_F(LoadingDotsTest, WithoutAMessageTheDotsWaitForTheLabelsText) {
    LoadingDisplay2DTextAnim* anim = MakeLabel("", "", 0.09f);
    Engine::UI::Text* label = anim->text.Get();
    // Half a second is long enough for several steps, yet with no message and an empty label no
    // dots may appear.
    world.RunFrames(30);
    EXPECT_EQ(label->text, "");
    label->text = "Please wait";
    world.RunFrames(6);
    // The label's text is adopted as the message at the next step, and the dots begin at zero
    // visible.
    EXPECT_EQ(anim->baseMessage, "Please wait");
    EXPECT_EQ(label->text, "Please wait<color=#00000000>...</color>");
}

TEST_F(LoadingDotsTest, AnIntervalOfZeroOrLessStepsEveryFrame) {
    for (float interval : {0.0f, -1.0f}) {
        SCOPED_TRACE(interval);
        LoadingDisplay2DTextAnim* anim = MakeLabel("Hi", "", interval);
        std::vector<int> frames;
        for (int i = 0; i < 5; ++i) {
            // Read before the step, so the first value is the one left by activation. Five frames
            // then cover the full cycle and its return to 0.
            frames.push_back(anim->frame);
            world.Step();
        }
        EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0}));
    }
}

} // namespace
