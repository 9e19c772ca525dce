#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

class NoticeWindow;

/// One page button of a notice window, labelled with its page number; its
/// button (on the same object) turns the window to that page.
class NoticePagingButtonItem : public Engine::Component {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<NoticeWindow> noticeWindow;
    Engine::Ref<Engine::UI::Text> pagingIndexText;
    Engine::Ref<Engine::UI::Image> backgroundImage;

    // --- state ----------------------------------------------------------------
    int pagingIndex = 0;

    /// Keeps the page index; the label reads index + 1.
    void SetData(int index);
    void SetBackgroundColor(const Engine::Color& color);
    Engine::Color BackgroundColor() const;
    /// The button's press: the window turns to this page.
    void OnSubmit();

protected:
    /// Listens to the button on its object.
    void OnCreate() override;
};

} // namespace ZUNT::VR::Morv
