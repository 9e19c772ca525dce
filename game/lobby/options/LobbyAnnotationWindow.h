#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/interaction/ui/UI3DGroup.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The pages of a first-visit hint group, a picture and a message each; OK
/// turns the page and, on the last one, calls back (the caller hides the
/// window). Confirmations within tapInterbal of the set-up are ignored, so a
/// press meant for the window underneath does not skip the first page.
class LobbyAnnotationWindow : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> text;
    Engine::Ref<Engine::UI::Image> image;
    /// Seconds after the set-up before a confirmation counts.
    float tapInterbal = 0.5f;

    // --- state ----------------------------------------------------------------
    std::vector<std::shared_ptr<const MasterAnnotation>> masterAnnotationList;
    int index = 0;
    Callback onSubmitOk;
    float currentTapInterbal = 0.0f;

    /// Keeps the pages and the callback and shows page 0.
    void SetData(std::vector<std::shared_ptr<const MasterAnnotation>> list, Callback submitOk);
    /// Page i's message and its picture (a lobby interface sprite).
    void ShowAnnotation(int i);
    /// The OK button: the next page, or after the last one the callback, once.
    void SubmitOk();
    /// The cancel button acts as OK, after the group's cancel sound.
    void OnCancelPressed() override;

protected:
    void Tick() override;
};

} // namespace ZUNT::VR::Morv
