/*
 * Feeds touches to a scroll controller one frame at a time and checks how far the content moves,
 * how it coasts after release and when the scroll bar fades. Build lays out the view and must run
 * first, since it fills the pointers that Touch, Y and the tests use. A touch is a press frame,
 * then movement frames, then a release frame; plain world steps after that show coasting and
 * idling.
 */
#include "game/foundation/ui/UIScrollRectTouchControl.h"

#include <gtest/gtest.h>

#include "framework/core/tween/UICanvasGroupAlphaTweener.h"
#include "framework/interaction/ui/UICanvasWindow.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "tests/game/foundation/ui/ListTestSupport.h"

using namespace ZUNT::VR::Morv;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::UI::RectTransform;
using ListTesting::ListFixture;

namespace {

/// A 100-high viewport over a content of the given height anchored at its
/// top, a scroll bar that fades over 0.25 s, and the touch scroller on it.
class ScrollRectTouchControlTest : public ::testing::Test, public ListFixture {
protected:
    static constexpr float DT = UIFixture::STEP;

    UIScrollRectTouchControl* Build(float contentHeight, ZUNT::VR::UICanvasWindow* servedWindow = nullptr) {
        SceneObject* view = world.CreateObject("ScrollView");
        view->SetActive(false);
        RectTransform::Require(*view).SetSizeDelta({100.0f, 100.0f});
        auto* scroll = view->AddComponent<Engine::UI::ScrollRect>();
        SceneObject* contentObject = world.CreateObject("Content", view);
        content = &RectTransform::Require(*contentObject);
        // Anchor and pivot both sit at the top edge, so an anchored y of 0 shows the top of the
        // content and y grows as it scrolls down. The range is then 0 to content height minus
        // viewport height.
        content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        content->SetSizeDelta({100.0f, contentHeight});
        scroll->SetContent(content);

        SceneObject* bar = world.CreateObject("ScrollBar", view);
        barGroup = bar->AddComponent<Engine::UI::CanvasGroup>();
        fade = bar->AddComponent<ZUNT::VR::UICanvasGroupAlphaTweener>();
        fade->SetTarget(barGroup);
        fade->SetFromToValues(1.0f, 0.0f);
        fade->SetDurationSecs(0.25f);

        control = view->AddComponent<UIScrollRectTouchControl>();
        control->velocity = 60.0f;
        control->deceleration = 6.0f;
        control->fadeScrollBarWaitDurationSecs = 0.5f;
        control->scrollBarFadeTweener = fade;
        control->window = servedWindow;
        view->SetActive(true);
        return control;
    }
    float Y() const { return content->AnchoredPosition().y; }

    // Plays exactly one frame of touch. With neither flag set it counts as a held finger; the
    // state is cleared afterwards, so later world steps run without a touch.
    void Touch(float dy, bool press = false, bool release = false) {
        touchpad->pressed = press;
        touchpad->holding = !press && !release;
        touchpad->released = release;
        touchpad->delta = Vector2(0.0f, dy);
        world.Step();
        touchpad->Clear();
    }

    RectTransform* content = nullptr;
    Engine::UI::CanvasGroup* barGroup = nullptr;
    ZUNT::VR::UICanvasGroupAlphaTweener* fade = nullptr;
    UIScrollRectTouchControl* control = nullptr;
};

TEST_F(ScrollRectTouchControlTest, ADragMovesTheContentWithinItsRange) {
    Build(300.0f);
    EXPECT_FLOAT_EQ(Y(), 0.0f) << "starts at the top";
    Touch(0.0f, true);
    Touch(-2.0f);  // a downward movement scrolls down: anchored y grows
    EXPECT_FLOAT_EQ(Y(), 2.0f * 60.0f * DT);
    Touch(3.0f);
    EXPECT_FLOAT_EQ(Y(), 0.0f) << "never above the top";
    // One hundred drags ask for far more than the 200 units available, so the final position comes
    // from the limit and not from the sum of the movements.
    for (int i = 0; i < 100; ++i) Touch(-10.0f);
    EXPECT_FLOAT_EQ(Y(), 200.0f) << "never below the bottom: content minus viewport";
}

TEST_F(ScrollRectTouchControlTest, InvertedScrollingTurnsTheDirection) {
    Build(300.0f)->invertScrollDirection = true;
    Touch(0.0f, true);
    Touch(2.0f);
    EXPECT_FLOAT_EQ(Y(), 2.0f * 60.0f * DT);
}

TEST_F(ScrollRectTouchControlTest, ATouchWithoutMovementStopsAtOnce) {
    Build(300.0f);
    Touch(0.0f, true);
    Touch(-4.0f);
    Touch(-4.0f);
    ASSERT_GT(control->currentVelocity, 0.0f);
    const float y = Y();
    // A finger held still is a zero movement, not a release, so there is no coasting.
    Touch(0.0f);
    EXPECT_EQ(control->currentVelocity, 0.0f);
    EXPECT_FLOAT_EQ(Y(), y);
}

TEST_F(ScrollRectTouchControlTest, ReleasingCoastsAtTheMeanOfTheLastFiveFramesAndSlowsDown) {
    Build(300.0f);
    Touch(0.0f, true);
    for (float d : {-1.0f, -2.0f, -3.0f, -4.0f, -5.0f}) Touch(d);
    Touch(0.0f, false, true);  // the release frame adds a still sample
    // Samples of the last five frames: 2, 3, 4, 5 and 0 touch units.
    const float unit = 60.0f * DT;
    // The window holds five samples, so the release frame's 0 pushes out the first drag of 1. The
    // sum is 14 and the mean 2.8 touch units, each worth 60 * DT of content movement. The result
    // is a distance per frame, which is why it is added to y below without DT.
    EXPECT_FLOAT_EQ(control->currentVelocity, (2 + 3 + 4 + 5 + 0) * unit / 5.0f);
    const float released = control->currentVelocity;
    const float y = Y();
    world.Step();
    EXPECT_FLOAT_EQ(control->currentVelocity, released - 6.0f * DT);
    EXPECT_FLOAT_EQ(Y(), y + control->currentVelocity) << "coasting keeps the drag's direction";
    // Deceleration takes off 6 * DT a frame, a fixed amount, so the speed reaches 0 well within 60
    // frames and must then stay there.
    world.RunFrames(60);
    EXPECT_EQ(control->currentVelocity, 0.0f);
    const float stopped = Y();
    world.RunFrames(5);
    EXPECT_FLOAT_EQ(Y(), stopped);
}

TEST_F(ScrollRectTouchControlTest, ANewTouchStartsANewAverage) {
    Build(300.0f);
    Touch(0.0f, true);
    for (int i = 0; i < 5; ++i) Touch(-5.0f);
    Touch(0.0f, false, true);
    world.RunFrames(60);
    Touch(0.0f, true);
    Touch(-1.0f);
    Touch(0.0f, false, true);
    // This touch has just one moving frame, yet the sum is still divided by five: 1 / 5 of a touch
    // unit.
    EXPECT_FLOAT_EQ(control->currentVelocity, 60.0f * DT / 5.0f) << "the earlier touch's fast samples are gone";
}

TEST_F(ScrollRectTouchControlTest, TheScrollBarFadesWhenIdleAndComesBackOnTouch) {
    Build(300.0f);
    // The wait is 0.5 s and the fade 0.25 s. At 0.45 s nothing has started, at 0.55 s the fade is
    // running, and at 0.85 s it has ended, past the 0.75 s it needs.
    world.RunSeconds(0.45);
    EXPECT_FALSE(fade->IsPlaying());
    EXPECT_FLOAT_EQ(barGroup->Alpha(), 1.0f);
    world.RunSeconds(0.1);
    EXPECT_TRUE(fade->IsPlaying());
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(barGroup->Alpha(), 0.0f);
    EXPECT_FALSE(fade->IsPlaying()) << "a hidden bar is not faded again";

    Touch(0.0f, true);
    EXPECT_FLOAT_EQ(barGroup->Alpha(), 1.0f);
    EXPECT_EQ(control->fadeScrollBarWaitSecs, 0.0f);
}

TEST_F(ScrollRectTouchControlTest, ContentThatFitsNeverMovesAndLeavesTheBarAlone) {
    Build(80.0f);
    // Half visible is neither end of the fade, so both a reset to 1 and a fade to 0 would show up.
    barGroup->SetAlpha(0.5f);
    Touch(0.0f, true);
    for (int i = 0; i < 3; ++i) Touch(-5.0f);
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    EXPECT_FLOAT_EQ(barGroup->Alpha(), 0.5f);
    EXPECT_EQ(control->fadeScrollBarWaitSecs, 0.0f);
    EXPECT_FALSE(fade->IsPlaying());
}

TEST_F(ScrollRectTouchControlTest, AWindowThatTakesNoInputIsNotScrolledAndKeepsItsBar) {
    auto* window = world.CreateObject("Window")->AddComponent<ZUNT::VR::UICanvasWindow>();
    window->SetNoninteractable();
    Build(300.0f, window);
    // Starting from 0.3 proves that the control itself brings the bar back to full while the
    // window refuses input.
    barGroup->SetAlpha(0.3f);
    Touch(0.0f, true);
    Touch(-5.0f);
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    EXPECT_FLOAT_EQ(barGroup->Alpha(), 1.0f);
    EXPECT_FALSE(fade->IsPlaying());

    window->SetInteractable();
    Touch(0.0f, true);
    Touch(-5.0f);
    EXPECT_GT(Y(), 0.0f);
}

TEST_F(ScrollRectTouchControlTest, ReactivatingPutsTheContentBackAtTheTop) {
    Build(300.0f);
    Touch(0.0f, true);
    for (int i = 0; i < 5; ++i) Touch(-5.0f);
    Touch(0.0f, false, true);
    ASSERT_GT(Y(), 0.0f);
    // The content is still coasting here, so waking again has to clear the speed as well as the
    // position; otherwise it would drift off the top.
    control->GetSceneObject()->SetActive(false);
    control->GetSceneObject()->SetActive(true);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    EXPECT_EQ(control->currentVelocity, 0.0f);
}

} // namespace
