#pragma once

#include "framework/interaction/ui/UI3DButton.h"

namespace ZUNT::VR::Morv {

/// The − or + button of a tint slider: a click steps the channel by one, and
/// holding the confirm button on it for half a second or more repeats the
/// click every frame until the button is let go.
class LobbyUIAvatarTintSliderButton : public UI3DButton {
public:
    static constexpr float REPEAT_THRESHOLD_SECS = 0.5f;

    bool Selected() const { return selected; }
    float HoldSecs() const { return holdSecs; }

    void OnSelect(Engine::UI::BaseEventData& eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& eventData) override;

private:
    void Tick() override;

    bool selected = false;
    float holdSecs = 0.0f;
};

} // namespace ZUNT::VR::Morv
