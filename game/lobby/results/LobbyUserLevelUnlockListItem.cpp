/*
 * Fills one row of the level list from its data and drives two scalings: the whole row's along the
 * scroll path, and the complete mark's when it is stamped. OnDataChange rewrites every text, icon
 * and colour it handles, so a row given another level keeps nothing of the last one there. For a
 * stamped row InitAnimation comes first and shrinks the mark to zero, then StartAnimation grows
 * it.
 */
#include "game/lobby/results/LobbyUserLevelUnlockListItem.h"

#include "platform/engine/World.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"

namespace ZUNT::VR::Morv {

void LobbyUserLevelUnlockListItem::OnDataChange() {
    const MasterPlayerLevel* level = data.masterPlayerlevel.get();
    const int needed = level ? level->gradePoint : 0;
    if (Engine::UI::Text* name = levelNumberText.Get()) name->text = level ? level->name.ToString() : std::string();
    if (Engine::UI::Text* text = starCountText.Get()) text->text = std::to_string(needed);
    // Stars beyond the need are cut off: with 20 needed, 35 owned shows 20 and 12 owned shows 12.
    if (Engine::UI::Text* text = ownedStarCountText.Get()) text->text = std::to_string(std::min(needed, data.ownedGrade));
    if (Engine::SceneObject* mark = completeObject.Get()) mark->SetActive(data.isComplete);
    // Icons past the end of the reward list are switched off; rewards past the last icon are not
    // shown.
    for (size_t k = 0; k < unlockImageList.size(); ++k) {
        Engine::UI::Image* icon = unlockImageList[k].Get();
        if (!icon) continue;
        const bool has = k < data.unlockRewardList.size();
        icon->Owner().SetActive(has);
        if (has) icon->sprite = data.unlockRewardList[k].GetIconSprite();
    }
    const Engine::Color& colour = data.isComplete ? completeTextColor : incompleteTextColor;
    for (const auto* ref : {&starCountText, &ownedStarCountText, &starPerText})
        if (Engine::UI::Text* text = ref->Get()) text->color = colour;
}

void LobbyUserLevelUnlockListItem::SetProgress(float value) {
    CommonScrollListItem::SetProgress(value);
    // Full size comes halfway: value 0.5 gives sin(π/2) × 0.001 = 0.001, value 0.25 about 0.0007.
    GetTransform().SetLocalScale(Engine::Vector3(std::sin(value * std::numbers::pi_v<float>) * ROW_SCALE));
}

void LobbyUserLevelUnlockListItem::InitAnimation() {
    if (Engine::SceneObject* mark = completeObject.Get()) mark->GetTransform().SetLocalScale(Engine::Vector3(0.0f));
}

void LobbyUserLevelUnlockListItem::StartAnimation(Callback onFinish) {
    ScaleTweener* stamp = completeScaleTweener.Get();
    Engine::SceneObject* mark = completeObject.Get();
    if (!stamp || !mark) {
        // With no tweener or mark onFinish still runs, at once, so a caller waiting for it goes
        // on.
        if (onFinish) onFinish();
        return;
    }
    // The level has just been reached: its mark shows as it is stamped.
    mark->SetActive(true);
    stamp->SetTarget(&mark->GetTransform());
    stamp->SetFromToValues(Engine::Vector3(0.0f), Engine::Vector3(1.0f));
    stamp->PlayForward(std::move(onFinish));
}

} // namespace ZUNT::VR::Morv
