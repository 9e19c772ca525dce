/*
 * Steps through a list of hint pages, one per accepted confirmation, and hands control back after
 * the last. SetData restarts the page index and the waiting time, Tick lets that time run, and
 * both OK and cancel end in SubmitOk.
 */
#include "game/lobby/options/LobbyAnnotationWindow.h"

#include <algorithm>
#include <utility>

#include "game/lobby/LobbyResourceLoader.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void LobbyAnnotationWindow::SetData(std::vector<std::shared_ptr<const MasterAnnotation>> list, Callback submitOk) {
    onSubmitOk = std::move(submitOk);
    index = 0;
    masterAnnotationList = std::move(list);
    ShowAnnotation(0);
    currentTapInterbal = 0.0f;
}

void LobbyAnnotationWindow::ShowAnnotation(int i) {
    // An index out of range or a null page leaves the previous text and picture standing.
    if (i < 0 || i >= static_cast<int>(masterAnnotationList.size())) return;
    const auto& page = masterAnnotationList[static_cast<size_t>(i)];
    if (!page) return;
    if (Engine::UI::Text* message = text.Get()) message->text = page->message.ToString();
    if (Engine::UI::Image* picture = image.Get()) {
        picture->sprite = LobbyResourceLoader::HasInstance()
                              ? LobbyResourceLoader::Instance()->GetUISprite(page->imageName.ToString())
                              : nullptr;
    }
}

void LobbyAnnotationWindow::SubmitOk() {
    // The wait is counted from SetData only; turning a page does not restart it.
    if (currentTapInterbal < tapInterbal) return;
    PlaySE("Select");
    // With 3 pages the callback runs at index 2; with an empty list 0 >= -1 holds, so the first OK
    // already ends it.
    if (index >= static_cast<int>(masterAnnotationList.size()) - 1) {
        // Taken before it runs: the window it closes must not be closed twice.
        if (Callback ok = std::exchange(onSubmitOk, nullptr)) ok();
        return;
    }
    ++index;
    ShowAnnotation(index);
}

void LobbyAnnotationWindow::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    SubmitOk();
}

void LobbyAnnotationWindow::Tick() {
    // Capped at tapInterbal, so the counter stops there and the test in SubmitOk passes from then
    // on.
    if (currentTapInterbal < tapInterbal) currentTapInterbal = std::min(tapInterbal, currentTapInterbal + GetWorld().time.deltaTime);
}

} // namespace ZUNT::VR::Morv
