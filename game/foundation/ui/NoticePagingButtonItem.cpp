/*
 * Links a page button to its notice window: SetData stores a zero-based index, and a press hands
 * that index to the window, which decides whether to turn. Until SetData runs, a press sends index
 * 0.
 */
#include "game/foundation/ui/NoticePagingButtonItem.h"

#include <string>

#include "game/foundation/ui/NoticeWindow.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"

namespace ZUNT::VR::Morv {

void NoticePagingButtonItem::OnCreate() {
    if (Engine::UI::Button* button = GetComponent<Engine::UI::Button>()) {
        // The listener holds a Ref and looks it up at each press, so a press after this item is
        // gone does nothing.
        Engine::Ref<NoticePagingButtonItem> self(this);
        button->onClick.AddListener([self] {
            if (NoticePagingButtonItem* item = self.Get()) item->OnSubmit();
        });
    }
}

void NoticePagingButtonItem::SetData(int index) {
    pagingIndex = index;
    if (Engine::UI::Text* label = pagingIndexText.Get()) label->text = std::to_string(index + 1);
}

void NoticePagingButtonItem::SetBackgroundColor(const Engine::Color& color) {
    if (Engine::UI::Image* image = backgroundImage.Get()) image->color = color;
}

Engine::Color NoticePagingButtonItem::BackgroundColor() const {
    const Engine::UI::Image* image = backgroundImage.Get();
    // Without an image there is no colour to read, so this fixed value is returned instead.
    return image ? image->color : Engine::Color(1.0f);
}

void NoticePagingButtonItem::OnSubmit() {
    if (NoticeWindow* window = noticeWindow.Get()) window->OnSubmitPagingButton(pagingIndex);
}

} // namespace ZUNT::VR::Morv
