#pragma once

#include <functional>
#include <vector>

#include "framework/core/tween/ScaleTweener.h"
#include "game/foundation/PlayerLevelUtils.h"
#include "game/foundation/ui/CommonScrollListItem.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// One player level of the level list and of the level-up screen: its name,
/// the stars it needs, the stars the player has (never more than needed),
/// a mark on reached levels, and the icons of what it unlocks.
class LobbyUserLevelUnlockListItem : public CommonScrollListItem<UserLevelUnlockInfo> {
public:
    using Callback = std::function<void()>;
    /// The row's resting scale: rows are canvases of a thousand units a metre.
    static constexpr float ROW_SCALE = 0.001f;

    // --- scene data -----------------------------------------------------------
    /// Shows the level's name.
    Engine::Ref<Engine::UI::Text> levelNumberText;
    Engine::Ref<Engine::UI::Text> starCountText;
    Engine::Ref<Engine::UI::Text> ownedStarCountText;
    Engine::Ref<Engine::UI::Text> starPerText;
    Engine::Ref<Engine::SceneObject> completeObject;
    Engine::Ref<ScaleTweener> completeScaleTweener;
    std::vector<Engine::Ref<Engine::UI::Image>> unlockImageList;
    Engine::Color completeTextColor{1.0f, 0.8f, 0.2f, 1.0f};
    Engine::Color incompleteTextColor{1.0f, 1.0f, 1.0f, 1.0f};

    /// Placed by the list, then scaled by sin(progress × π), nothing at both ends of the curve.
    void SetProgress(float value) override;
    /// The complete mark hidden (scale zero) until its stamp.
    void InitAnimation();
    /// The complete mark grows in, then onFinish.
    void StartAnimation(Callback onFinish);

protected:
    void OnDataChange() override;
};

} // namespace ZUNT::VR::Morv
