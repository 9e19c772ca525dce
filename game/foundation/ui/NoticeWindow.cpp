/*
 * Shows a notice page by page: SetData picks the notice and fills in its texts and buttons, then
 * Show starts a routine that resets the scroll view a frame later and allows scrolling. A page
 * button comes in through OnSubmitPagingButton, which changes pagingIndex, refreshes texts and
 * buttons and calls Show again. UpdateText turns canMotion off and only the routine turns it on,
 * so Tick does not scroll after SetData until Show has run.
 */
#include "game/foundation/ui/NoticeWindow.h"

#include <algorithm>

#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/foundation/ui/TouchpadInput.h"
#include "game/foundation/ui/NoticePagingButtonItem.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

int NoticeWindow::TitleId(NoticeType type) {
    switch (type) {
    case NoticeType::License: return SystemStringsUtils::LOBBY_MY_ROOM_LICENSE_TITLE;
    case NoticeType::TermsOfService: return SystemStringsUtils::COMMON_TERMS_OF_SERVICE_TITLE;
    case NoticeType::PrivacyPolicy: return SystemStringsUtils::COMMON_PRIVACY_POLICY_TITLE;
    case NoticeType::Credit: return SystemStringsUtils::LOBBY_MY_ROOM_CREDIT_TITLE;
    }
    return 0;
}

int NoticeWindow::BodyId(NoticeType type, int page) {
    switch (type) {
    case NoticeType::License: return SystemStringsUtils::LOBBY_MY_ROOM_LICENSE_MESSAGE;
    case NoticeType::TermsOfService:
        // The page is clamped to the table: with two messages, page 5 gives the second and page -1
        // the first.
        return TERMS_OF_SERVICE_MESSAGE_LIST[static_cast<size_t>(
            std::clamp(page, 0, static_cast<int>(TERMS_OF_SERVICE_MESSAGE_LIST.size()) - 1))];
    case NoticeType::PrivacyPolicy: return SystemStringsUtils::COMMON_PRIVACY_POLICY_MESSAGE;
    case NoticeType::Credit: return SystemStringsUtils::LOBBY_MY_ROOM_CREDIT_MESSAGE;
    }
    return 0;
}

void NoticeWindow::SetData(NoticeType type) {
    pagingIndex = 0;
    // This is the last index, not a count: two messages give 1, and 0 means a single page.
    maxPageIndex = type == NoticeType::TermsOfService ? static_cast<int>(TERMS_OF_SERVICE_MESSAGE_LIST.size()) - 1 : 0;
    noticeType = type;
    for (size_t k = 0; k < pagingButtonList.size(); ++k)
        if (NoticePagingButtonItem* button = pagingButtonList[k].Get()) button->SetData(static_cast<int>(k));
    UpdateText();
    UpdateButton();
}

void NoticeWindow::UpdateText() {
    if (Engine::UI::Text* title = titleText.Get()) title->text = SystemStringsUtils::GetString(TitleId(noticeType));
    if (Engine::UI::Text* body = bodyText.Get()) body->text = SystemStringsUtils::GetString(BodyId(noticeType, pagingIndex));
    canMotion = false;
}

void NoticeWindow::UpdateButton() {
    for (size_t k = 0; k < pagingButtonList.size(); ++k) {
        NoticePagingButtonItem* button = pagingButtonList[k].Get();
        if (!button) continue;
        const int index = static_cast<int>(k);
        // With maxPageIndex 1, buttons 0 and 1 show and later ones are deactivated; with 0 even
        // button 0 is hidden.
        const bool shown = maxPageIndex > 0 && index <= maxPageIndex;
        button->Owner().SetActive(shown);
        if (shown) button->SetBackgroundColor(index == pagingIndex ? selectedPagingButtonColor : deselectedPagingButtonColor);
    }
}

void NoticeWindow::Show() {
    // On an inactive window no routine starts, so canMotion keeps the value it had.
    if (!Owner().ActiveInHierarchy()) return;
    StartRoutine(OnChangeTextValue());
}

Engine::Routine NoticeWindow::OnChangeTextValue() {
    co_await Engine::NextFrame();
    if (Engine::UI::CanvasGroup* bar = scrollCanvasGroup.Get()) bar->SetAlpha(0.0f);
    if (Engine::UI::ScrollRect* view = scrollRect.Get()) view->SetVerticalNormalizedPosition(1.0f);
    isPressed = false;
    canMotion = true;
    // Restarting the count makes Tick and the page buttons wait another half second.
    touchStartWait = 0.0f;
}

void NoticeWindow::OnSubmitPagingButton(int index) {
    if (touchStartWait < TOUCH_START_WAIT || index == pagingIndex) return;
    if (index < 0 || index > maxPageIndex) return;
    pagingIndex = index;
    UpdateText();
    UpdateButton();
    Show();
}

void NoticeWindow::Tick() {
    const Engine::Time& time = GetWorld().time;
    if (touchStartWait < TOUCH_START_WAIT) {
        touchStartWait += time.deltaTime;
        return;
    }
    const TouchpadBinding* touchpad = CurrentTouchpad();
    if (canMotion && touchpad && (touchpad->Pressed() || touchpad->Holding())) {
        if (Engine::UI::ScrollRect* view = scrollRect.Get()) {
            // A touch movement of 0.5 at position 0.9 gives 0.9 + 0.5 * 0.3 = 1.05, which the
            // clamp below brings back to 1, the top.
            const float moved = view->VerticalNormalizedPosition() + touchpad->TouchDeltaPosition().y * SCROLL_PER_TOUCH_UNIT;
            view->SetVerticalNormalizedPosition(std::clamp(moved, 0.0f, 1.0f));
        }
        // A finger resting without moving also renews this time, so the bar stays visible while
        // the pad is held.
        touchedSeconds = time.time;
        if (Engine::UI::CanvasGroup* bar = scrollCanvasGroup.Get()) bar->SetAlpha(1.0f);
        if (UICanvasGroupAlphaTweener* fade = alphaTweener.Get(); fade && fade->IsPlaying()) fade->Stop(false);
        isPressed = true;
    }
    UICanvasGroupAlphaTweener* fade = alphaTweener.Get();
    // Clearing isPressed lets the fade start once per scroll: after a last touch at 10.0 seconds
    // it starts at 12.0 and not again until the next touch.
    if (time.time - touchedSeconds >= SHOW_SCROLL_BAR_SECONDS && isPressed && !(fade && fade->IsPlaying())) {
        isPressed = false;
        if (fade) fade->PlayForward();
    }
}

} // namespace ZUNT::VR::Morv
