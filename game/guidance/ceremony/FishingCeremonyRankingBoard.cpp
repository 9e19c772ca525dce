/*
 * Fills the ranking board's columns from the players and shows them place by place. Initialize
 * hides the columns; SetData then picks one by the player's rank, writes name, score, picture and
 * seat colour into it and shows it. Missing texts, images and sounds are skipped silently, while a
 * rank without a column or a seat without a colour is logged as an error. SetData hides nothing,
 * so when ranks change HideAllElement has to run first or an old column stays on show.
 */
#include "game/guidance/ceremony/FishingCeremonyRankingBoard.h"

#include "framework/core/Debug.h"
#include "framework/core/tween/ScaleTweener.h"
#include "game/avatar/Avatar.h"
#include "game/avatar/AvatarManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "platform/engine/Format.h"
#include "platform/render/Texture2D.h"

namespace ZUNT::VR::Morv {

// --- column ---------------------------------------------------------------------------------------

void FishingCeremonyRankingBoardColumn::OnCreate() { TakeBaseColor(); }

// Both colour setters call this before they write to the label, so the scene colour is kept even
// if a column is recoloured before its OnCreate has run. The flag is set even when there is no
// label, and baseColor then stays at its white default.
void FishingCeremonyRankingBoardColumn::TakeBaseColor() {
    if (baseColorTaken) return;
    baseColorTaken = true;
    if (Engine::UI::Image* label = labelImage.Get()) baseColor = label->color;
}

void FishingCeremonyRankingBoardColumn::Show() { Owner().SetActive(true); }

void FishingCeremonyRankingBoardColumn::Hide() { Owner().SetActive(false); }

void FishingCeremonyRankingBoardColumn::SetPlayerName(const std::string& name) {
    if (Engine::UI::Text* text = playerNameText.Get()) text->text = name;
}

void FishingCeremonyRankingBoardColumn::SetPointScore(int score) {
    if (Engine::UI::Text* text = scoreText.Get()) text->text = std::to_string(score);
    if (Engine::UI::Text* unit = scoreUnitText.Get()) unit->text = std::string(POINT_UNIT);
}

void FishingCeremonyRankingBoardColumn::SetLengthScore(float score) {
    // A score of 1234.5 reads "1,234.50"; should the formatting fail, the text is "0.00".
    if (Engine::UI::Text* text = scoreText.Get()) text->text = Engine::TryFormat("{0:N2}", score).value_or("0.00");
    if (Engine::UI::Text* unit = scoreUnitText.Get()) unit->text = std::string(LENGTH_UNIT);
}

// A null texture is stored as well, which clears the picture of an earlier player.
void FishingCeremonyRankingBoardColumn::SetAvatarImage(std::shared_ptr<Engine::Texture> texture) {
    if (Engine::UI::RawImage* image = avatarImage.Get()) image->texture = std::move(texture);
}

void FishingCeremonyRankingBoardColumn::SetBoardColor(const Engine::Color& color) {
    TakeBaseColor();
    if (Engine::UI::Image* label = labelImage.Get()) label->color = color;
}

// False goes back to the scene colour, not to a seat colour set through SetBoardColor, so calling
// this after SetData replaces the seat colour either way.
void FishingCeremonyRankingBoardColumn::SetSelf(bool isSelf) {
    TakeBaseColor();
    if (Engine::UI::Image* label = labelImage.Get()) label->color = isSelf ? SELF_COLOR : baseColor;
}

// --- board ----------------------------------------------------------------------------------------

void FishingCeremonyRankingBoard::Initialize() {
    FishingUIWindow::Initialize();
    HideAllElement();
}

void FishingCeremonyRankingBoard::HideAllElement() {
    for (const auto& column : columns)
        if (FishingCeremonyRankingBoardColumn* c = column.Get()) c->Hide();
}

void FishingCeremonyRankingBoard::CanBillboard(bool canBillboard) {
    if (Billboard* b = billboard.Get()) b->SetEnabled(canBillboard);
}

void FishingCeremonyRankingBoard::ShowRankingObject() {
    if (Engine::SceneObject* ranking = rankingObject.Get()) ranking->SetActive(true);
}

void FishingCeremonyRankingBoard::HideRankingObject() {
    if (Engine::SceneObject* ranking = rankingObject.Get()) ranking->SetActive(false);
}

void FishingCeremonyRankingBoard::SetData(const FishingPlayer& player) {
    const int rank = player.GetRank();
    const int seat = player.Index();
    // Ranks come from the room master's broadcast: a place the board has no column for shows nothing.
    if (rank < 1 || rank > static_cast<int>(columns.size()) || !columns[static_cast<size_t>(rank - 1)]) {
        DEBUG_LOG_ERROR("The ranking board has no column for rank {0} (player {1}); it is not shown", rank, player.Id());
        return;
    }
    FishingCeremonyRankingBoardColumn& column = *columns[static_cast<size_t>(rank - 1)];
    column.SetPlayerName(player.GetEventName());

    const auto& record = player.CompetitionData();
    // A player without a record is listed with 0 pt. Testing the record first also guards the
    // dereferences after it.
    if (!record || record->IsPointScore())
        column.SetPointScore(record ? record->GetPointScore() : 0);
    else
        column.SetLengthScore(record->GetLengthScore());

    Avatar* avatar = AvatarManager::HasInstance() ? AvatarManager::Instance()->GetAvatar(seat) : nullptr;
    column.SetAvatarImage(avatar ? avatar->SnapshotTexture() : nullptr);

    if (seat >= 0 && seat < static_cast<int>(cellBoardColorList.size()))
        column.SetBoardColor(cellBoardColorList[static_cast<size_t>(seat)]);
    else
        DEBUG_LOG_ERROR("The ranking board has no colour for seat {0}; the column keeps its colour", seat);
    column.Show();
}

// Showing ends and hiding starts at the same size, so the board does not jump when it closes. Only
// the first tweener of each list is changed, and one of another type is left as it is.
void FishingCeremonyRankingBoard::SetScale(const Engine::Vector3& scale) {
    // Both tweeners are the board's scale tweeners.
    if (!showTweeners.empty())
        if (auto* show = dynamic_cast<ScaleTweener*>(showTweeners.front().Get())) show->to = scale;
    if (!hideTweeners.empty())
        if (auto* hide = dynamic_cast<ScaleTweener*>(hideTweeners.front().Get())) hide->from = scale;
}

void FishingCeremonyRankingBoard::PlayShowSound() {
    if (SoundEventContainer* sounds = soundEventContainer.Get())
        if (SoundEvent* show = (*sounds)[SHOW_SOUND]) show->PostEvent();
}

} // namespace ZUNT::VR::Morv
