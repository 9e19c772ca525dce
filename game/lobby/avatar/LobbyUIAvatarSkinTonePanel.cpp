/*
 * Shows the skin tone choices and passes the pointer's events to the shared tone selection as
 * tones instead of indexes. Opening has two stages: a loading marker during the animation, then
 * the choices once the selection reports that it is prepared. The frames follow the selection's
 * current tone and are redrawn after preparation and after each accepted press.
 */
#include "game/lobby/avatar/LobbyUIAvatarSkinTonePanel.h"

#include "game/lobby/avatar/LobbyUIAvatarCustomization.h"

namespace ZUNT::VR::Morv {

namespace {
void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
bool ValidTone(int toneIndex) { return toneIndex >= 0 && toneIndex < static_cast<int>(LobbyUIAvatarSkinToneSelection::TONES.size()); }
} // namespace

void LobbyUIAvatarSkinTonePanel::Show() {
    SetShown(dispRoot, false);
    SetShown(loading, true);
    UI3DGroup::Show();
}

void LobbyUIAvatarSkinTonePanel::OnAnimShowFinished() {
    LobbyUIAvatarSkinToneSelection* tones = skinToneSelection.Get();
    if (!tones) {
        UI3DGroup::OnAnimShowFinished();
        return;
    }
    // The callback holds a Ref instead of this, so it does nothing if the panel is gone when
    // preparation ends.
    const Engine::Ref<LobbyUIAvatarSkinTonePanel> self(this);
    tones->Prepare([self] {
        LobbyUIAvatarSkinTonePanel* panel = self.Get();
        if (!panel) return;
        SetShown(panel->dispRoot, true);
        SetShown(panel->loading, false);
        panel->MarkSelected();
        // The base class learns that the opening has finished only now, after the choices are
        // visible.
        panel->UI3DGroup::OnAnimShowFinished();
    });
}

void LobbyUIAvatarSkinTonePanel::MarkSelected() {
    const LobbyUIAvatarSkinToneSelection* tones = skinToneSelection.Get();
    if (!tones) return;
    // Frame i stands for TONES[i], so the scene's frames must keep that order and not outnumber
    // the tones.
    for (size_t i = 0; i < frames.size(); ++i) SetShown(frames[i], LobbyUIAvatarSkinToneSelection::TONES[i] == tones->SelectedSkinTone());
}

void LobbyUIAvatarSkinTonePanel::OnToneSelected(int toneIndex) {
    if (LobbyUIAvatarSkinToneSelection* tones = skinToneSelection.Get(); tones && ValidTone(toneIndex) && Interactable())
        tones->OnButtonSelected(LobbyUIAvatarSkinToneSelection::TONES[static_cast<size_t>(toneIndex)]);
}

void LobbyUIAvatarSkinTonePanel::OnToneDeselected() {
    // Leaving a tone is passed on even while the panel takes no input, so a try can still be taken
    // off.
    if (LobbyUIAvatarSkinToneSelection* tones = skinToneSelection.Get()) tones->OnButtonDeselected();
}

void LobbyUIAvatarSkinTonePanel::OnTonePressed(int toneIndex) {
    LobbyUIAvatarSkinToneSelection* tones = skinToneSelection.Get();
    if (!tones || !ValidTone(toneIndex) || !Interactable()) return;
    tones->OnButtonPressed(LobbyUIAvatarSkinToneSelection::TONES[static_cast<size_t>(toneIndex)]);
    MarkSelected();
}

void LobbyUIAvatarSkinTonePanel::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    if (LobbyUIAvatarCustomization* root = avatarCustomization.Get()) root->HideSkinToneSelection();
}

} // namespace ZUNT::VR::Morv
