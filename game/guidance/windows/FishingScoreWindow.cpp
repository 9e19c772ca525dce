/*
 * Shows the local player's place and score in the ceremony, with effect and sounds. Show stores
 * the rank, and Hide uses it later to find the effect it has to stop. The score number is set
 * separately through SetScore, so Show changes just the title, place and unit.
 */
#include "game/guidance/windows/FishingScoreWindow.h"

#include "framework/core/sound/SoundEvent.h"
#include "game/guidance/ceremony/FishingCeremonyRankingBoard.h"
#include "platform/engine/Format.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

// Rank 3 gives "Merit03". If formatting fails, the raw pattern is returned as the name.
std::string FishingScoreWindow::MeritEffectName(int rank) {
    return Engine::TryFormat(MERIT_EFFECT_FORMAT, rank).value_or(std::string(MERIT_EFFECT_FORMAT));
}

void FishingScoreWindow::Show(int shownRank, bool isPointScore, const std::string& title) {
    Owner().SetActive(true);
    if (Engine::UI::Text* t = titleText.Get()) t->text = title;
    if (Engine::UI::Text* t = rankText.Get()) t->text = std::to_string(shownRank);
    if (Engine::UI::Text* t = scoreUnitText.Get())
        t->text = std::string(isPointScore ? FishingCeremonyRankingBoardColumn::POINT_UNIT : FishingCeremonyRankingBoardColumn::LENGTH_UNIT);
    // Stored before the effect starts, so that a later Hide builds the same effect name.
    rank = shownRank;
    if (EffectContainer* effects = effectContainer.Get())
        if (EffectComponent* merit = (*effects)[MeritEffectName(rank)]) merit->PlayEffect();
    Post(POP_SOUND);
    Post(JINGLE_SOUND);
    // Ranks 1 to 3 get the cheer; the lower bound keeps out 0 and negative ranks.
    if (rank >= 1 && rank <= AUDIENCE_RANK) Post(AUDIENCE_SOUND);
}

void FishingScoreWindow::SetScore(int score) {
    if (Engine::UI::Text* t = scoreText.Get()) t->text = std::to_string(score);
}

void FishingScoreWindow::SetScore(float score) {
    if (Engine::UI::Text* t = scoreText.Get()) t->text = Engine::TryFormat("{0:N2}", score).value_or("0.00");
}

void FishingScoreWindow::Hide() {
    // Rank 0 means nothing has been shown yet, so the first Hide at start-up skips the effect
    // lookup and just deactivates the panel. Hiding leaves the rank as it was.
    if (rank != 0)
        if (EffectContainer* effects = effectContainer.Get()) {
            EffectComponent* merit = nullptr;
            if (effects->HasEffect(MeritEffectName(rank), merit) && merit) merit->StopEffectImmediately(false);
        }
    Owner().SetActive(false);
}

void FishingScoreWindow::SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
}

void FishingScoreWindow::Post(std::string_view name) const {
    if (SoundEventContainer* sounds = soundEventContainer.Get())
        if (SoundEvent* sound = (*sounds)[name]) sound->PostEvent();
}

} // namespace ZUNT::VR::Morv
