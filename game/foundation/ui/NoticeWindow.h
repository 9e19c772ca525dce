#pragma once

#include <array>
#include <vector>

#include "framework/core/tween/UICanvasGroupAlphaTweener.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

class NoticePagingButtonItem;

/// One notice text (licence, terms of service in two pages, privacy policy or
/// credits) in a scroll view that the player scrolls by sliding a finger on the
/// touchpad. The title's terms acceptance and the lobby's options show it
/// inside their own windows.
class NoticeWindow : public Engine::Component {
public:
    enum class NoticeType { License = 0, TermsOfService = 1, PrivacyPolicy = 2, Credit = 3 };

    /// Seconds after the last scroll before the scroll bar fades.
    static constexpr float SHOW_SCROLL_BAR_SECONDS = 2.0f;
    /// Seconds after a page is shown before it scrolls or changes page.
    static constexpr float TOUCH_START_WAIT = 0.5f;
    /// Scroll range moved per unit of touch movement.
    static constexpr float SCROLL_PER_TOUCH_UNIT = 0.3f;
    static constexpr std::array<int, 2> TERMS_OF_SERVICE_MESSAGE_LIST = {100000, 100001};

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Text> bodyText;
    /// Vertical position 1 is the top, 0 the bottom.
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    /// The scroll bar's transparency.
    Engine::Ref<Engine::UI::CanvasGroup> scrollCanvasGroup;
    /// Fades the scroll bar out.
    Engine::Ref<UICanvasGroupAlphaTweener> alphaTweener;
    std::vector<Engine::Ref<NoticePagingButtonItem>> pagingButtonList;
    Engine::Color selectedPagingButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color deselectedPagingButtonColor{0.5f, 0.5f, 0.5f, 1.0f};

    // --- state ----------------------------------------------------------------
    NoticeType noticeType = NoticeType::License;
    int pagingIndex = 0;
    int maxPageIndex = 0;
    /// Seconds since the page was shown, counted up to TOUCH_START_WAIT.
    float touchStartWait = 0.0f;
    /// Scrolling allowed.
    bool canMotion = false;
    /// The bar shows because of a scroll.
    bool isPressed = false;
    /// Game time of the last scroll.
    double touchedSeconds = 0.0;

    /// Page 0 of that notice: texts and paging buttons.
    void SetData(NoticeType type);
    /// Title and body of the current page; scrolling stops until the next show.
    void UpdateText();
    /// No paging buttons for a one-page notice; else one per page, the current one marked.
    void UpdateButton();
    /// One frame later: the text at the top, the bar hidden, scrolling on.
    void Show();
    /// Turns to that page; ignored for the page shown and within TOUCH_START_WAIT of the last show.
    void OnSubmitPagingButton(int index);

    /// The system-string ids of a notice's title and of its body on a page.
    static int TitleId(NoticeType type);
    static int BodyId(NoticeType type, int page);

protected:
    void Tick() override;

private:
    Engine::Routine OnChangeTextValue();
};

} // namespace ZUNT::VR::Morv
