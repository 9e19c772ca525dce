/*
 * Checks the notice window's texts, paging, touchpad scrolling and fading scroll bar on a small
 * window built by hand. Open sets the notice type, shows the window and runs the one frame in
 * which the show routine resets the scroll position. For 0.5 s after that, page clicks and slides
 * are ignored, so tests that turn pages or scroll first let this time pass. Time advances only by
 * stepping the world, and touches come from the fixture's touchpad, whose state holds until it is
 * cleared.
 */
#include "game/foundation/ui/NoticeWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/tween/UICanvasGroupAlphaTweener.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/foundation/ui/NoticePagingButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/game/foundation/ui/ListTestSupport.h"

using namespace ZUNT::VR::Morv;
using Engine::SceneObject;
using Engine::Vector2;
using NoticeType = NoticeWindow::NoticeType;

namespace {

// The window gets these as its two paging colours, and the tests tell the selected page button by
// them, so they must differ.
const Engine::Color SELECTED{1.0f, 0.8f, 0.2f, 1.0f};
const Engine::Color DESELECTED{0.3f, 0.3f, 0.3f, 1.0f};

/// A notice window as the title and the lobby author it: title and body
/// labels, a 100-high view over a 400-high text, a scroll bar that fades over
/// 0.25 s, and two page buttons.
class NoticeWindowTest : public ::testing::Test, public ListTesting::ListFixture {
protected:
    NoticeWindowTest() {
        SceneObject* root = world.CreateObject("Notice");
        // Inactive until every reference is set, so the window and its page buttons do not come
        // alive half wired.
        root->SetActive(false);
        window = root->AddComponent<NoticeWindow>();
        window->titleText = world.CreateObject("Title", root)->AddComponent<Engine::UI::Text>();
        window->bodyText = world.CreateObject("Body", root)->AddComponent<Engine::UI::Text>();

        SceneObject* view = world.CreateObject("ScrollView", root);
        Engine::UI::RectTransform::Require(*view).SetSizeDelta({100.0f, 100.0f});
        scroll = view->AddComponent<Engine::UI::ScrollRect>();
        SceneObject* contentObject = world.CreateObject("Content", view);
        Engine::UI::RectTransform& content = Engine::UI::RectTransform::Require(*contentObject);
        // Anchor and pivot at the top centre make the text hang down from the top of the view. 400
        // high in a 100-high view leaves 300 to scroll, with normalized position 1 at the top and
        // 0 at the bottom.
        content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
        content.SetSizeDelta({100.0f, 400.0f});
        scroll->SetContent(&content);
        window->scrollRect = scroll;

        SceneObject* bar = world.CreateObject("ScrollBar", root);
        barGroup = bar->AddComponent<Engine::UI::CanvasGroup>();
        auto* fade = bar->AddComponent<ZUNT::VR::UICanvasGroupAlphaTweener>();
        fade->SetTarget(barGroup);
        // Playing the tween runs the alpha from 1 to 0, so it is a fade-out.
        fade->SetFromToValues(1.0f, 0.0f);
        fade->SetDurationSecs(0.25f);
        window->scrollCanvasGroup = barGroup;
        window->alphaTweener = fade;
        window->selectedPagingButtonColor = SELECTED;
        window->deselectedPagingButtonColor = DESELECTED;

        // The order of creation is the page index: items[0] and buttons[0] belong to page 0,
        // although the object is named "Page1".
        for (int page = 0; page < 2; ++page) {
            SceneObject* buttonObject = world.CreateObject("Page" + std::to_string(page + 1), root);
            auto* background = buttonObject->AddComponent<Engine::UI::Image>();
            buttons.push_back(buttonObject->AddComponent<Engine::UI::Button>());
            auto* item = buttonObject->AddComponent<NoticePagingButtonItem>();
            item->noticeWindow = window;
            item->backgroundImage = background;
            item->pagingIndexText = world.CreateObject("Number", buttonObject)->AddComponent<Engine::UI::Text>();
            window->pagingButtonList.emplace_back(item);
            items.push_back(item);
        }
        root->SetActive(true);
    }

    /// SetData and Show, as the notice's window does when it opens, then the frame of the show routine.
    void Open(NoticeType type) {
        window->SetData(type);
        window->Show();
        world.Step();
    }
    void RunSeconds(float seconds) {
        // Runs whole frames until the time is used up, so a wait can overshoot by part of a frame.
        for (float t = 0.0f; t < seconds; t += UIFixture::STEP) world.Step();
    }
    std::string Body() const { return window->bodyText->text; }
    float Position() const { return scroll->VerticalNormalizedPosition(); }
    bool Shown(int page) const { return items[static_cast<size_t>(page)]->Owner().ActiveSelf(); }
    // Calls the item's handler directly and so bypasses the Button component; the paging test goes
    // through the button once to cover that link.
    void ClickPage(int page) { items[static_cast<size_t>(page)]->OnSubmit(); }

    NoticeWindow* window = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;
    Engine::UI::CanvasGroup* barGroup = nullptr;
    std::vector<Engine::UI::Button*> buttons;
    std::vector<NoticePagingButtonItem*> items;
};

TEST_F(NoticeWindowTest, EachNoticeShowsItsTextsAndOnlyTheTermsHavePages) {
    struct Case {
        NoticeType type;
        int title;
        int body;
        bool pages;
    };
    const Case cases[] = {
        {NoticeType::License, 201004, 201000, false},
        {NoticeType::TermsOfService, 100003, 100000, true},
        {NoticeType::PrivacyPolicy, 100004, 100002, false},
        {NoticeType::Credit, 201005, 201001, false},
    };
    // The same window is opened for each notice in turn, so the page buttons must appear for the
    // terms and disappear again for the privacy policy.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Open(c.type);
        EXPECT_EQ(window->titleText->text, SystemStringsUtils::GetString(c.title));
        EXPECT_EQ(Body(), SystemStringsUtils::GetString(c.body));
        // Two empty strings would pass the comparison above, so a missing text has to be caught
        // separately.
        EXPECT_FALSE(Body().empty());
        EXPECT_EQ(window->pagingIndex, 0);
        EXPECT_EQ(window->maxPageIndex, c.pages ? 1 : 0);
        EXPECT_EQ(Shown(0), c.pages);
        EXPECT_EQ(Shown(1), c.pages);
    }
    // The loop ended on a notice without pages, so the terms are opened again to look at their
    // buttons.
    Open(NoticeType::TermsOfService);
    EXPECT_EQ(items[0]->pagingIndexText->text, "1");
    EXPECT_EQ(items[1]->pagingIndexText->text, "2");
    EXPECT_EQ(items[0]->BackgroundColor(), SELECTED);
    EXPECT_EQ(items[1]->BackgroundColor(), DESELECTED);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(NoticeWindowTest, PagesTurnOnlyToAnotherPageAndNotTooSoonAfterTheLastChange) {
    Open(NoticeType::TermsOfService);
    const std::string first = Body();
    ClickPage(1);
    EXPECT_EQ(Body(), first) << "within 0.5 s of the show";
    RunSeconds(0.5f);
    // The wait is over by now, so only the fact that page 0 is already shown can make this click
    // do nothing.
    ClickPage(0);
    EXPECT_EQ(window->pagingIndex, 0) << "the page shown";

    // The page button's own button turns the page.
    Engine::UI::BaseEventData data(nullptr);
    buttons[1]->OnSubmit(data);
    EXPECT_EQ(window->pagingIndex, 1);
    EXPECT_EQ(Body(), SystemStringsUtils::GetString(100001));
    EXPECT_EQ(items[0]->BackgroundColor(), DESELECTED);
    EXPECT_EQ(items[1]->BackgroundColor(), SELECTED);
    world.Step();  // the page's show: its wait starts again
    ClickPage(0);
    EXPECT_EQ(window->pagingIndex, 1) << "too soon after this change";
    RunSeconds(0.5f);
    ClickPage(0);
    EXPECT_EQ(window->pagingIndex, 0);
}

TEST_F(NoticeWindowTest, AfterAPageChangeTheTextStartsAtTheTopAndScrollsFromTheNextFrame) {
    Open(NoticeType::TermsOfService);
    RunSeconds(0.5f);
    // Moves the text away from the top, so that finding it at 1 after the page change proves a
    // reset.
    scroll->SetVerticalNormalizedPosition(0.2f);
    ClickPage(1);
    EXPECT_FALSE(window->canMotion);
    // A slide held during the show routine's own frame would take the text from 1 to 0.7 if it
    // counted. Position 1, a hidden bar and isPressed still false show that it did not.
    touchpad->holding = true;
    touchpad->delta = Vector2(0.0f, -1.0f);
    world.Step();  // the show routine's frame: back to the top, the bar hidden
    EXPECT_FLOAT_EQ(Position(), 1.0f);
    EXPECT_FLOAT_EQ(barGroup->Alpha(), 0.0f);
    EXPECT_TRUE(window->canMotion);
    EXPECT_FALSE(window->isPressed);
}

// A slide of one unit upwards moves the text by 0.3 of its range; it never leaves 0..1;
// nothing scrolls during the first 0.5 s of a page.
TEST_F(NoticeWindowTest, SlidingOnTheTouchpadScrollsWithinTheText) {
    Open(NoticeType::PrivacyPolicy);
    ListTesting::FakeTouchpad& pad = *touchpad;
    pad.holding = true;
    pad.delta = Vector2(0.0f, -1.0f);
    world.Step();
    EXPECT_FLOAT_EQ(Position(), 1.0f) << "too early";
    // Let go before the wait, because a touch still held would start to scroll as soon as the 0.5
    // s were over.
    pad.Clear();
    RunSeconds(0.5f);

    // A press scrolls just as a hold does: 1 - 1 * 0.3 = 0.7.
    pad.pressed = true;
    pad.delta = Vector2(0.0f, -1.0f);
    world.Step();
    EXPECT_NEAR(Position(), 0.7f, 1e-4f);
    pad.Clear();
    pad.holding = true;
    // The opposite direction adds 0.5 * 0.3 = 0.15, so 0.7 becomes 0.85.
    pad.delta = Vector2(0.0f, 0.5f);
    world.Step();
    EXPECT_NEAR(Position(), 0.85f, 1e-4f);
    // 0.85 + 10 * 0.3 would be 3.85 and is held at 1; the reverse slide would give 1 - 3 = -2 and
    // is held at 0.
    pad.delta = Vector2(0.0f, 10.0f);
    world.Step();
    EXPECT_FLOAT_EQ(Position(), 1.0f);
    pad.delta = Vector2(0.0f, -10.0f);
    world.Step();
    EXPECT_FLOAT_EQ(Position(), 0.0f);
    pad.Clear();
    world.Step();
    EXPECT_FLOAT_EQ(Position(), 0.0f) << "no touch, no movement";
}

TEST_F(NoticeWindowTest, TheScrollBarShowsWhileScrollingAndFadesTwoSecondsAfterTheLastScroll) {
    Open(NoticeType::License);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(barGroup->Alpha(), 0.0f);
    touchpad->holding = true;
    // Moves the text by only 0.03, which is enough to bring up the bar.
    touchpad->delta = Vector2(0.0f, -0.1f);
    world.Step();
    touchpad->Clear();
    EXPECT_FLOAT_EQ(barGroup->Alpha(), 1.0f);
    EXPECT_TRUE(window->isPressed);

    // Stops just short of the 2 s. The next 0.2 s cross that mark and start the fade, and 0.3 s
    // more outlast its 0.25 s.
    RunSeconds(1.9f);
    EXPECT_FLOAT_EQ(barGroup->Alpha(), 1.0f) << "still within 2 s";
    RunSeconds(0.2f);
    EXPECT_FALSE(window->isPressed);
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(barGroup->Alpha(), 0.0f) << "faded out";

    // A scroll during the fade stops it and shows the bar again.
    touchpad->holding = true;
    touchpad->delta = Vector2(0.0f, -0.1f);
    world.Step();
    touchpad->Clear();
    // About 0.1 s into the 0.25 s fade, so the alpha must lie strictly between its two ends.
    RunSeconds(2.1f);
    EXPECT_GT(barGroup->Alpha(), 0.0f);
    EXPECT_LT(barGroup->Alpha(), 1.0f) << "fading";
    // The delta is zero after Clear, so a touch that is merely held, without moving the text, is
    // enough to show the bar.
    touchpad->holding = true;
    world.Step();
    touchpad->Clear();
    EXPECT_FLOAT_EQ(barGroup->Alpha(), 1.0f);
    // Twice the length of the fade but well inside the new 2 s wait: a fade left running would
    // have reached 0 by now.
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(barGroup->Alpha(), 1.0f) << "the fade was stopped, not only outrun";
    EXPECT_EQ(Errors(), 0);
}

} // namespace
