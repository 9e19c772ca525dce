/*
 * Checks how a scroll view, its content and its scrollbar keep each other in step. SetUp builds
 * the view with content taller than itself and links a vertical bar, so the free travel is 400 -
 * 100 = 300 units. Setting the normalised position moves the content at once, whereas the bar and
 * the change listeners are read after the world has been stepped. In the other direction, setting
 * the bar's value moves the content directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/ui/UITestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

/// A 300 x 100 view over 400 units of top-anchored content, with a vertical bar.
class ScrollRectTest : public ::testing::Test {
protected:
    World world;
    SceneObject* canvas = UITest::Element(world, "Canvas", nullptr, {0.0f, 0.0f}, {800.0f, 600.0f});
    SceneObject* view = UITest::Element(world, "Scroll View", canvas, {0.0f, 0.0f}, {300.0f, 100.0f});
    SceneObject* contentObject = world.CreateObject("Content", view);
    RectTransform& content = RectTransform::Require(*contentObject);
    // These three stay null until SetUp has added the components.
    ScrollRect* scroll = nullptr;
    Scrollbar* bar = nullptr;
    RectTransform* handle = nullptr;

    void SetUp() override {
        canvas->AddComponent<Canvas>();
        // Both anchors sit on the view's top edge, so the width follows the view while the height
        // comes from the size delta alone. With the pivot at the top too, an anchored y of 0 means
        // scrolled to the top and larger values push the content up.
        content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
        content.SetSizeDelta({0.0f, 400.0f});
        content.SetAnchoredPosition({0.0f, 0.0f});
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(&content);

        SceneObject* barObject = UITest::Element(world, "Scrollbar", view, {150.0f, 0.0f}, {10.0f, 100.0f});
        bar = barObject->AddComponent<Scrollbar>();
        // Bottom to top makes the bar's 1 the upper end, which matches a vertical position of 1 at
        // the top.
        bar->SetDirection(Scrollbar::Direction::BottomToTop);
        handle = &RectTransform::Require(*world.CreateObject("Handle", barObject));
        bar->SetHandleRect(handle);
        scroll->SetVerticalScrollbar(bar);
    }
};

TEST_F(ScrollRectTest, VerticalPositionIsOneAtTheTopAndMovesTheContent) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content.AnchoredPosition().y, 300.0f, 1e-3f); // content height minus view height
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Position counts down from the top: (1 - 0.5) * 300 = 150.
    EXPECT_NEAR(content.AnchoredPosition().y, 150.0f, 1e-3f);

    // The game's own scrolling moves the anchored position; the position follows.
    content.SetAnchoredPosition({0.0f, 75.0f});
    // 75 of the 300 units are scrolled away, and 1 - 75 / 300 = 0.75.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-5f);
}

TEST_F(ScrollRectTest, TheBarShowsPositionAndShareAndDrivesTheContent) {
    scroll->SetVerticalNormalizedPosition(0.25f);
    // The bar takes over position and size during the frame, so it is read only after a step.
    world.Step();
    EXPECT_NEAR(bar->Value(), 0.25f, 1e-5f);
    // The share of the content that fits into the view: 100 / 400.
    EXPECT_FLOAT_EQ(bar->Size(), 0.25f);
    // The handle spans a quarter of the bar, a quarter of the free travel up from the bottom.
    EXPECT_NEAR(handle->AnchorMin().y, 0.25f * 0.75f, 1e-5f);
    EXPECT_NEAR(handle->AnchorMax().y, 0.25f * 0.75f + 0.25f, 1e-5f);

    bar->SetValue(1.0f);
    // No step is needed here: the bar passes its value on as soon as it is set.
    EXPECT_NEAR(content.AnchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ListenersHearAChangedPositionOncePerLatePass) {
    std::vector<Vector2> heard;
    scroll->onValueChanged.AddListener([&heard](Vector2 p) { heard.push_back(p); });
    world.Step(); // the first pass only takes the position in
    scroll->SetVerticalNormalizedPosition(0.0f);
    // Three frames pass but the position changed only once, so the later ones must stay silent.
    world.RunFrames(3);
    // Ends the test if nothing was heard, because the next line reads the first entry.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].y, 0.0f, 1e-5f);
}

} // namespace
